// The small bar over a monster: a world-space image whose filled share shows
// the monster's life as a fraction of its maximum. It learns of changes only
// through the monster's health event, to which it subscribes when created.
//
// One behaviour serves every kind: the bars differ only in the kind of
// monster they look for, so each bar name is this template registered once
// with its kind, one line in enemies_classes.cpp:
//
//   engine::ClassRegistry::Register<EnemyHealthbar<EnemyAI, "EnemyHealthbar">>();
#pragma once

#include <algorithm>
#include <cstddef>

#include "engine/class_info.h"
#include "engine/ui.h"
#include "game/HealthEvent.h"

namespace game {

// A bar's class name, given where the bar is registered.
template <size_t N>
struct BarName {
    char text[N];
    constexpr BarName(const char (&name)[N]) { std::copy_n(name, N, text); }  // NOLINT: a literal converts
};

// The health event that a bar subscribes to: the monster's own
// OnHealtPctChanged. A kind that offers its event through an interface
// overloads this for the interface (a bar for it is then registered the
// same way, with the interface as its kind).
template <class Enemy>
HealthEvent& HealthEventOf(Enemy& enemy) {
    return enemy.OnHealtPctChanged;
}

template <class Enemy, BarName Name>
class EnemyHealthbar : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<EnemyHealthbar>& c) {
        c.Name(Name.text);
        c.Check([](const EnemyHealthbar& b) -> std::string {
            return b._foreground ? "" : "_foreground: needs the bar image";
        });
    }

    FIELDS_OF(EnemyHealthbar);
    DECLARE_FIELD(engine::Ref<engine::Image>, _foreground);  // the coloured part of the bar

    // The handler on the monster's OnHealtPctChanged: the fill follows the
    // health fraction; the image clamps it, so a killing blow shows empty.
    void HandleHealthChanged(float pct) { _foreground->SetFill(pct); }

    // Finds the monster of its kind on its own object or the nearest parent
    // that has one and subscribes; without one the bar never changes.
    void Awake() override {
        Enemy* enemy = gameObject().template GetComponentInParent<Enemy>();
        if (!enemy) return;
        // The handler holds the bar by handle: it does nothing once the bar is gone.
        engine::Ref<EnemyHealthbar> self(this);
        HealthEventOf(*enemy).Add([self](float pct) {
            if (EnemyHealthbar* bar = self.get()) bar->HandleHealthChanged(pct);
        });
    }
};

}  // namespace game
