// The bosses' shared steps (see BossSteps.h).
#include "bosses/BossSteps.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "enemies/EnemyCycle.h"
#include "engine/log.h"
#include "levels/SpawnManager.h"

namespace game::boss {

using namespace engine;

// Holds the closing sequence of a boss fight and the number formatting for the bars. The text
// functions keep no state, while Fall writes to the director and depends on its order: the
// position is read before the object is destroyed, and the count and budget are settled before
// EnemyCheck runs.
void Fall(Behaviour& self, SpawnManager& director, const SoundRef& dead, const TemplateRef& particle) {
    Vec3 at = self.gameObject().position();
    director.bossRIPLocation = at;
    cycle::PlayAtPoint(self, dead, at);
    self.Destroy(&self.gameObject());
    cycle::LowerEnemyCounter(director);
    director.enemiesToSpawn = 0;
    director.EnemyCheck();
    self.Instantiate(particle.object, at, 0.0f);
}

std::string LifePercentText(float pct) {
    float percent = pct * 100.0f;
    // Whole hundredths, rounded half away from zero.
    double cents = std::round(static_cast<double>(percent) * 100.0);
    std::string text = "%";
    // Infinity and NaN have no digits to split, and converting them to int below would be
    // undefined.
    if (!std::isfinite(cents)) return text.append(FormatFloat(percent));
    // Tested after rounding, so -0.00001 becomes -0.0, which is not below zero, and prints "%.00"
    // without a minus.
    bool negative = cents < 0.0;
    double whole = std::floor(std::fabs(cents) / 100.0);
    // For pct -0.06, cents is -600, whole 6 and hundredths 0, giving "%-6.00".
    int hundredths = static_cast<int>(std::fabs(cents) - whole * 100.0);
    if (negative) text += "-";
    if (whole >= 1.0) {
        char buf[64];
        auto res = std::to_chars(buf, buf + sizeof buf, whole, std::chars_format::fixed, 0);
        text.append(buf, res.ptr);
    }
    text += ".";
    text += static_cast<char>('0' + hundredths / 10);
    text += static_cast<char>('0' + hundredths % 10);
    return text;
}

std::string ShieldText(float value) {
    // Written as a negation so that NaN also yields the empty text.
    if (!(value > 0.0f)) return "";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return "Shield:" + std::string(buf, res.ptr);
}

}  // namespace game::boss
