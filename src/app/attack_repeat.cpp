// The held attack button pressed again when the weapon allows (see attack_repeat.h).
#include "app/attack_repeat.h"

#include "engine/world.h"
#include "game/player_prefs.h"
#include "game/scene_contract.h"
#include "player/PlayerMovement.h"

namespace app {

void AttackRepeat::Feed(engine::Input& input, uint64_t frame, double unscaledTime) {
    inner_.Feed(input, frame, unscaledTime);
    if (!world_.preferences().Flag(game::kPrefAttackRepeat) || world_.timeScale() <= 0.0f) return;
    // Held by the source now and in the last step as the game saw it: a
    // fresh press goes down by itself, and one the game let go of (a press
    // held through a level load) waits for the thumb to lift.
    if (!input.HeldBySource(game::kButtonAttack) || !input.GetButton(game::kButtonAttack)) return;
    engine::GameObject* o = world_.FindWithTag(game::kTagPlayer);
    auto* player = o ? o->GetComponent<game::PlayerMovement>() : nullptr;
    // The step's game time is already the one its frame steps will read.
    if (player && player->AttackWouldAct(world_.time())) input.PressAgain(game::kButtonAttack);
}

}  // namespace app
