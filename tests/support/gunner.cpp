/*
 * Decides for one step where a test player moves or shoots. NearestWithTag can pick the target,
 * AimAt turns both positions and the player's facing into an Aim, and Trigger passes it to the
 * input, remembering its last press between steps.
 */
#include "support/gunner.h"

#include <cmath>

#include "engine/input.h"

namespace testing_support {

using engine::GameObject;
using engine::Vec3;

Aim AimAt(const game::PlayerMovement& player, const Vec3& e) {
    Aim aim;
    Vec3 p = player.gameObject().position();
    // Enemy at y 1.0, player at 1.3: 0.8 - 0.75 = 0.05, under 0.3, so they share a row.
    float rowGap = (e.y - 0.2f) - (p.y - 0.55f);
    float columnGap = e.x - p.x;
    float wantX = 0.0f, wantY = 0.0f;
    if (std::fabs(rowGap) < 0.3f) wantX = e.x > p.x ? 1.0f : -1.0f;
    else if (std::fabs(columnGap) < 0.3f) wantY = e.y > p.y ? 1.0f : -1.0f;
    if (wantX != 0.0f || wantY != 0.0f) {
        if (player._lastX == wantX && player._lastY == wantY) aim.fire = true;  // facing it: stand and shoot
        else aim.h = wantX, aim.v = wantY;                                      // one step to turn
    } else if (std::fabs(rowGap) <= std::fabs(columnGap)) {
        // The smaller gap is closed first.
        aim.v = rowGap > 0.0f ? 1.0f : -1.0f;
    } else {
        aim.h = columnGap > 0.0f ? 1.0f : -1.0f;
    }
    return aim;
}

GameObject* NearestWithTag(engine::World& world, const char* tag, const Vec3& from) {
    GameObject* best = nullptr;
    for (GameObject* o : world.FindAllWithTag(tag))
        if (!best || engine::PlaneDistance(o->position(), from) < engine::PlaneDistance(best->position(), from))
            best = o;
    return best;
}

void Trigger::Apply(engine::Input& input, const Aim& aim) {
    input.SetAxis("Horizontal", aim.h);
    input.SetAxis("Vertical", aim.v);
    // A step without fire resets this, so the next shot presses at once.
    pressed_ = aim.fire && !pressed_;
    input.SetButton("Attack", pressed_);
}

}  // namespace testing_support
