// The first-run hints beside the on-screen controls (the window draws each
// next to its control; see data/controls.json): "drag to move" as the
// first level begins, "tap to attack" once the player is armed, and the
// swap hint while the player stands on a weapon pickup with a weapon in
// hand. One at a time, each once ever: it shows until its action is done
// (a move, an attack, a swap), or at most `showFor` seconds, and stays at
// least `minShow` seconds when what it is about passes (the player walks
// off the pickup); then the player's preferences remember it.
#pragma once

#include "engine/class_info.h"

namespace game {

class PlayerMovement;

class FirstRunHints : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<FirstRunHints>& c);

    enum Hint { kNone = 0, kMove = 1, kAttack = 2, kSwap = 3 };

    // Fields in declaration order.
    engine::ObjectRef moveHint;    // level data: the hints, hidden until due
    engine::ObjectRef attackHint;
    engine::ObjectRef swapHint;
    float showFor = 8.0f;          // level data: seconds a hint shows at most
    float minShow = 2.0f;          // level data: and at least, unless its action is done
    engine::Ref<PlayerMovement> player;  // found by the tag "Player" when first run
    int showing = kNone;           // the hint on the screen
    float shownSince = 0.0f;       // game time it appeared

    void Start() override;
    void Update() override;

private:
    bool Due(int hint) const;   // what the hint is about holds now
    bool Done(int hint) const;  // its action was done in this step
    engine::ObjectRef& HintObject(int hint);
    void End();
};

}  // namespace game
