// An ammunition pickup on the arena floor (tag "Item"): 8 to 15 rounds,
// drawn when it first runs, added to the player's and the run state's
// ammunition when the player touches it. There is no upper limit.
#pragma once

#include "engine/class_info.h"
#include "engine/physics.h"

namespace game {

class GameManager;

class Ammo : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<Ammo>& c);

    // Fields in declaration order.
    int _ammoValue = 0;                    // rounds in this pickup, drawn from 8 to 15 when first run
    engine::Ref<GameManager> gameManager;  // the run state, found by the name "GameManager" when first run

    void Start() override;
    void OnTriggerEnter(const engine::Contact& other) override;

private:
    bool taken_ = false;  // handed over already: the pickup goes at the end of the frame
};

}  // namespace game
