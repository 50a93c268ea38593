// The first-run hints (see FirstRunHints.h).
#include "game/FirstRunHints.h"

#include "economy/Items.h"
#include "engine/input.h"
#include "engine/preferences.h"
#include "engine/world.h"
#include "game/GameManager.h"
#include "game/player_prefs.h"
#include "game/scene_contract.h"
#include "player/PlayerMovement.h"

namespace game {

using namespace engine;

namespace {

// Every value but move and attack falls to the swap's key, kNone too, so callers must pass a real
// hint.
const char* PrefOf(int hint) {
    switch (hint) {
        case FirstRunHints::kMove: return kPrefHintMove;
        case FirstRunHints::kAttack: return kPrefHintAttack;
        default: return kPrefHintSwap;
    }
}

}  // namespace

void FirstRunHints::Describe(ClassBuilder<FirstRunHints>& c) {
    c.Name("FirstRunHints");
    c.Field("moveHint", &FirstRunHints::moveHint);
    c.Field("attackHint", &FirstRunHints::attackHint);
    c.Field("swapHint", &FirstRunHints::swapHint);
    c.Field("showFor", &FirstRunHints::showFor);
    c.Field("minShow", &FirstRunHints::minShow);
    c.Field("player", &FirstRunHints::player);
    c.Field("showing", &FirstRunHints::showing);
    c.Field("shownSince", &FirstRunHints::shownSince);
    c.Check([](const FirstRunHints& h) -> std::string {
        if (!h.moveHint || !h.attackHint || !h.swapHint) return "moveHint, attackHint, swapHint: need the three hints";
        // Written as a negated range so that a NaN in either number is refused as well.
        if (!(h.minShow >= 0.0f && h.minShow <= h.showFor)) return "minShow: must lie in 0..showFor";
        return "";
    });
}

// The player is looked up once; if none is found, Update shows no hints.
void FirstRunHints::Start() {
    ObjectRef p = FindWithTag(kTagPlayer);
    if (p) player = Ref<PlayerMovement>(p->GetComponent<PlayerMovement>());
}

// Like PrefOf, it takes any other value for the swap, so it must not be called with kNone.
ObjectRef& FirstRunHints::HintObject(int hint) {
    return hint == kMove ? moveHint : hint == kAttack ? attackHint : swapHint;
}

bool FirstRunHints::Due(int hint) const {
    if (!player) return false;
    switch (hint) {
        case kMove: return true;
        case kAttack: return player->hasItem != 0;
        case kSwap:
            // Checked first, so an unarmed player costs no scan of the items.
            if (player->hasItem == 0) return false;
            for (const ObjectRef& item : FindAllWithTag(kTagItem)) {
                const Items* weapon = item->GetComponent<Items>();
                if (weapon && weapon->isPickable) return true;
            }
            return false;
        default: return false;
    }
}

// Moving counts for as long as an axis is held, while attack and swap count only in the step the
// button goes down.
bool FirstRunHints::Done(int hint) const {
    switch (hint) {
        case kMove:
            return input().GetAxisRaw(kAxisHorizontal) != 0.0f || input().GetAxisRaw(kAxisVertical) != 0.0f;
        case kAttack: return input().GetButtonDown(kButtonAttack);
        case kSwap: return input().GetButtonDown(kButtonChange);
        default: return false;
    }
}

void FirstRunHints::End() {
    HintObject(showing)->SetActive(false);
    world().preferences().SetFlag(PrefOf(showing), true);
    // Cleared last, because the two lines above use it to find the hint's object and its
    // preference.
    showing = kNone;
}

void FirstRunHints::Update() {
    // Nothing new while paused or once the run is over; a hint on the
    // screen then waits (the clock stands still) or goes unseen.
    if (world().timeScale() <= 0.0f) return;
    // A player who has seen every hint costs nothing more a frame (no
    // lookups, no scan of the pickups).
    const Preferences& prefs = world().preferences();
    // Leaves early only with no hint on the screen, so one that is showing can still be ended
    // below.
    if (showing == kNone && prefs.Flag(PrefOf(kMove)) && prefs.Flag(PrefOf(kAttack)) && prefs.Flag(PrefOf(kSwap)))
        return;
    ObjectRef runState = Find(kNameGameManager);
    const GameManager* run = runState ? runState->GetComponent<GameManager>() : nullptr;
    if (!player || (run && run->isGameEnded)) {
        // Hidden without setting its preference, so a hint cut short by the end of the run can
        // appear again in a later one.
        if (showing != kNone) HintObject(showing)->SetActive(false);
        showing = kNone;
        return;
    }
    if (showing != kNone) {
        auto shown = static_cast<float>(time()) - shownSince;
        // With the defaults, a player who leaves the pickup after 1 second sees the swap hint
        // until 2, and one who stays sees it until 8. Doing the action ends it at once, even
        // before minShow.
        if (Done(showing) || shown >= showFor || (shown >= minShow && !Due(showing))) End();
        return;
    }
    // The swap first: it lasts only while the player stands on the pickup.
    for (int hint : {kSwap, kMove, kAttack}) {
        // The move hint is due whenever there is a player, so the attack hint gets its turn only
        // once the move hint has been remembered.
        if (prefs.Flag(PrefOf(hint)) || !Due(hint)) continue;
        showing = hint;
        shownSince = static_cast<float>(time());
        HintObject(hint)->SetActive(true);
        return;
    }
}

}  // namespace game
