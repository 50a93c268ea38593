// The rifle's automatic fire.
#include "player/PlayerRifleAttack.h"

#include "engine/input.h"
#include "engine/random.h"
#include "game/GameManager.h"
#include "game/scene_contract.h"
#include "player/Cooldown.h"
#include "player/Facing.h"
#include "player/PlayerMovement.h"

namespace game {

using namespace engine;

namespace {
// While weapon 6 is in hand and the button is held, each Update that finds the cooldown over and a
// round left spawns one bullet and starts ShotRoutine. The two share the player's _canMove and the
// animator's "isAttacking": Update sets them for the shot, and the routine resets them shortly
// before the next shot is due. Start has to run first, because Update dereferences the player_ it
// looks up.
constexpr int kRifle = 6;
// The spread is a whole number of degrees from -8 to 7.
constexpr int kSpreadMin = -8;
constexpr int kSpreadEnd = 8;  // excluded
// The player may move for this long at the end of every interval.
constexpr float kMoveWindow = 0.02f;

// Only south has an origin of the rifle's own; the other directions use the general shot origins.
ShotOrigin RifleOrigin(Facing f) {
    switch (f) {
        case Facing::West: return kShotWest;
        case Facing::East: return kShotEast;
        case Facing::South: return kRifleShotSouth;
        default: return kShotNorth;  // north, and before any stick input
    }
}
}  // namespace

void PlayerRifleAttack::Describe(ClassBuilder<PlayerRifleAttack>& c) {
    c.Name("PlayerRifleAttack");
    c.Field("_attackRate", &PlayerRifleAttack::_attackRate);
    c.Field("_canAttackTimer", &PlayerRifleAttack::_canAttackTimer);
    c.Field("bullet", &PlayerRifleAttack::bullet);
    c.Field("anim", &PlayerRifleAttack::anim);
    c.Field("gameManager", &PlayerRifleAttack::gameManager);
    c.Field("lastDir", &PlayerRifleAttack::lastDir);
    c.Check([](const PlayerRifleAttack& r) -> std::string {
        // ShotRoutine waits _attackRate minus 0.02, so a smaller rate would give a negative wait.
        // Writing the test as a negated "greater than" also rejects NaN.
        if (!(r._attackRate > kMoveWindow)) return "_attackRate: must be above 0.02 seconds";
        if (!r.bullet) return "bullet: needs the bullet template";
        return "";
    });
}

bool PlayerRifleAttack::CanAttack(float canAttackTimer) const { return IsLater(time(), canAttackTimer); }

void PlayerRifleAttack::Start() {
    player_ = gameObject().GetComponent<PlayerMovement>();
    anim = gameObject().GetComponent<Animator>();
    if (ObjectRef gm = FindWithTag(kTagGameController)) gameManager = gm->GetComponent<GameManager>();
    // A press held through the level load must not fire.
    if (input().GetButton(kButtonAttack)) input().ReleaseButton(kButtonAttack);
}

void PlayerRifleAttack::Update() {
    PlayerMovement& p = *player_;
    lastDir = p._lastHeading;
    if (p.hasItem != kRifle || !input().GetButton(kButtonAttack)) return;
    if (!CanAttack(_canAttackTimer) || p.ammo < 1) return;

    int spread = random().Range(kSpreadMin, kSpreadEnd);
    if (Animator* a = anim.get()) a->SetBool("isAttacking", true);
    ShotOrigin origin = RifleOrigin(FacingOf(lastDir));
    // The spread turns the bullet only, not its starting point: a rotation of 90 with a spread of
    // -8 gives 82.
    Instantiate(bullet.object, gameObject().position() + origin.offset, origin.rotation + static_cast<float>(spread));
    StartRoutine(ShotRoutine());
    p._canMove = false;
    p.ammo -= 1;
    gameManager->GetPlayerAmmo();
    // With a rate of 0.1, a shot at 10.0 sets this to 10.1, while the routine frees the player at
    // about 10.08.
    _canAttackTimer = static_cast<float>(time() + _attackRate);
}

Routine PlayerRifleAttack::ShotRoutine() {
    co_await WaitForSeconds(_attackRate - kMoveWindow);
    if (Animator* a = anim.get()) a->SetBool("isAttacking", false);
    player_->_canMove = true;
}

}  // namespace game
