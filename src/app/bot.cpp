// The autopilot (see bot.h).
#include "app/bot.h"

#include <cmath>

#include "game/game_classes.h"
#include "game/scene_contract.h"

namespace app {

using engine::Vec3;
using game::Facing;

namespace {

constexpr uint64_t kStepsBetweenMenuPresses = 30;
constexpr float kStickFine = 0.05f;  // turns the player and barely moves it
constexpr double kStep = 1.0 / 60.0;

void SetStick(engine::Input& input, const Vec3& stick) {
    input.SetAxis(game::kAxisHorizontal, stick.x);
    input.SetAxis(game::kAxisVertical, stick.y);
}

}  // namespace

void Bot::Feed(engine::Input& input, uint64_t frame, double) {
    input.SetButton(game::kButtonAttack, false);
    input.SetButton(game::kButtonChange, false);
    SetStick(input, {});

    if (engine::GameObject* play = world_.Find(game::kPlayButtonName)) {
        if (frame - lastPress_ > kStepsBetweenMenuPresses) {
            input.Click(play->name());
            lastPress_ = frame;
        }
        return;
    }
    const bool seen = ReadBotView(world_, memory_, view_);
    // After a boss level: the life lying about first, then the trader.
    bool lifeAbout = false;
    for (const SeenPickup& p : view_.pickups)
        if (p.kind == PickupKind::Heal && PickupWish(view_.player, p) > 0.0f) lifeAbout = true;
    if (!(seen && lifeAbout) && shop_.Feed(world_, input, frame)) {
        attackHeld_ = changeHeld_ = false;
        return;
    }
    if (!seen) return;
    PlayLevel(input);
}

void Bot::PlayLevel(engine::Input& input) {
    const BotView& v = view_;
    const bool bladeReady = IsMelee(v.player.weaponId) && v.time - lastShot_ > v.player.meleeRate + 0.45;
    Plan plan = ChoosePlan(v, lastTargetKey_, bladeReady);
    if (plan.kind == Plan::Kind::Fight) lastTargetKey_ = v.monsters[static_cast<size_t>(plan.target)].key;

    // A step is weighed every other frame, as quick as a thumb; the shots
    // are aimed every frame.
    Vec3 stick = lastStick_;
    if (world_.frame() % 2 == 0 || plan.kind != lastPlan_) stick = ChooseStick(v, plan, lastStick_);
    lastStick_ = stick;
    lastPlan_ = plan.kind;

    bool change = false;
    if (plan.kind == Plan::Kind::Fetch && plan.change && !changeHeld_) {
        const SeenPickup& p = v.pickups[static_cast<size_t>(plan.pickup)];
        change = engine::PlaneDistance(v.player.position, p.position) < p.radius - 0.1f;
    }
    changeHeld_ = change;
    input.SetButton(game::kButtonChange, change);

    Attack(input, v, plan, stick);
    SetStick(input, stick);
}

void Bot::Attack(engine::Input& input, const BotView& v, const Plan& plan, Vec3& stick) {
    const SeenPlayer& me = v.player;
    const int weapon = me.weaponId;
    auto face = [&](Facing f) {
        // A small stick turns the player the right way; keep the step's
        // stick when it already faces so.
        if (game::FacingOfStick(stick.x, stick.y) != f) stick = FacingDirection(f) * kStickFine;
    };
    auto press = [&] {
        input.SetButton(game::kButtonAttack, true);
        lastShot_ = v.time;
    };
    attackHeld_ = false;
    if (weapon == 0 || me.ammo < RoundsPerAttack(weapon)) return;

    if (weapon == 1) {
        // The pistol fires along this step's facing: turn and fire at once.
        if (v.time - lastShot_ < me.fireRate + kStep * 1.5) return;
        Facing f = ChooseShotFacing(v, plan);
        if (f == Facing::None) return;
        face(f);
        press();
    } else if (weapon == 4 || weapon == 6) {
        // The shotgun and the rifle fire along the last facing and hold the
        // player: turn first, fire on the next step, only when standing is safe.
        Facing f = ChooseShotFacing(v, plan);
        if (f == Facing::None) return;
        const float hold = weapon == 4 ? me.shotgunHold : me.rifleRate;
        if (!SafeToHold(v, hold + 0.1f)) return;
        face(f);
        if (me.facing != f) return;
        if (weapon == 4) {
            if (v.time - lastShot_ < me.shotgunRate + kStep * 1.5) return;
            press();
        } else {
            input.SetButton(game::kButtonAttack, true);
            attackHeld_ = true;
        }
    } else if (IsMelee(weapon)) {
        if (v.time - lastShot_ < me.meleeRate + kStep * 1.5) return;
        Facing f = ChooseStrikeFacing(v, plan);
        if (f == Facing::None) return;
        face(f);
        if (me.facing != f) return;
        press();
    }
}

}  // namespace app
