// The player's life bar on the HUD: a slider from 0 to 100 and a text
// beside it ("72.5/100"), both showing the run state's copy of the life.
#pragma once

#include <string>

#include "engine/class_info.h"
#include "engine/ui.h"

namespace game {

class GameManager;

class HealthbarPlayer : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<HealthbarPlayer>& c);

    // Fields in declaration order.
    engine::Ref<engine::Slider> healthBar;  // its own slider, taken when it is created
    float currentLife = 0.0f;               // the life shown last
    engine::ObjectRef gManager;             // the run-state object, found by the name "GameManager"
    engine::Ref<engine::Text> healthText;   // level data: the text beside the bar

    void Awake() override;
    void Start() override;
    void Update() override;

    // "100/100", "72.5/100": the life in plain decimals, no trailing zeros.
    static std::string LifeText(float life);

private:
    engine::Ref<GameManager> RunState();
    engine::Ref<GameManager> runState_;  // gManager's run state, found once
    float shownLife_ = 0.0f;             // the life the text shows
    bool shown_ = false;
};

}  // namespace game
