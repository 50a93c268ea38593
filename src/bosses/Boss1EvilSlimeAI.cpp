// The evil slime boss (see Boss1EvilSlimeAI.h). Its numbers are here, at
// the top; the charge and the summon are its two pieces.
#include "bosses/Boss1EvilSlimeAI.h"

#include "bosses/BossSteps.h"
#include "bosses/ChargeAttack.h"
#include "bosses/SummonSlimeAttack.h"
#include "enemies/EnemyBulletv2.h"
#include "enemies/EnemyCycle.h"
#include "game/arena_rules.h"
#include "levels/SpawnManager.h"

namespace game {

using namespace engine;

namespace {
constexpr float kSummonBelow = 0.1f;   // a draw below this summons
constexpr float kChargeBelow = 0.4f;   // from there up to this charges; the rest is ranged
constexpr float kPause = 1.0f;         // seconds between attacks
constexpr float kShotDamage = 5.0f;    // written into the shot template at set-up
constexpr float kFanDegrees = 20.0f;   // the side shots, either side of the aim
constexpr float kSpitTime = 1.0f;      // the spit's animation
constexpr float kRangedCooldown = 3.0f;
constexpr float kFlash = 0.5f;         // seconds of red after a hit
}  // namespace

void Boss1EvilSlimeAI::Describe(ClassBuilder<Boss1EvilSlimeAI>& c) {
    c.Name("Boss1EvilSlimeAI");  // and the fields declared in the header
    c.Operation("TakeDamage", &Boss1EvilSlimeAI::TakeDamage);
    c.Operation("TakeDamageLoc", &Boss1EvilSlimeAI::TakeDamageLoc);
    c.Operation("ChooseAttackType", &Boss1EvilSlimeAI::ChooseAttackType);
    c.Operation("AttackSyncRoutineStarter", &Boss1EvilSlimeAI::AttackSyncRoutineStarter);
    // The divisor of the life fraction that the bar shows.
    c.Check([](const Boss1EvilSlimeAI& b) -> std::string { return b._maxLife > 0.0f ? "" : "_maxLife: must be above 0"; });
    c.Check([](const Boss1EvilSlimeAI& b) -> std::string {
        return b.bullet && b.bullet.Get<EnemyBulletv2>() ? "" : "bullet: needs a shot template with an EnemyBulletv2";
    });
    c.Check([](const Boss1EvilSlimeAI& b) -> std::string { return b.particle ? "" : "particle: needs the death effect"; });
    c.Check([](const Boss1EvilSlimeAI& b) -> std::string {
        const GameObject& o = b.gameObject();
        return o.GetComponent<ChargeAttack>() && o.GetComponent<SummonSlimeAttack>()
                   ? ""
                   : "pieces: needs a ChargeAttack and a SummonSlimeAttack beside it on its own object";
    });
}

void Boss1EvilSlimeAI::Awake() {
    charge_ = gameObject().GetComponent<ChargeAttack>();
    summon_ = gameObject().GetComponent<SummonSlimeAttack>();
}

void Boss1EvilSlimeAI::Start() {
    life = _maxLife;
    target = cycle::FindPlayer(*this);
    _anim = gameObject().GetComponent<Animator>();
    ChooseAttackType(0);
    AttackSyncRoutineStarter();  // no attack in the first second
    bullet.Edit<EnemyBulletv2>().damage = kShotDamage;
    spawner = cycle::FindDirector(*this);
    OnHealtPctChanged.Raise(life / _maxLife);
    _audio = gameObject().GetComponent<SoundSource>();
}

void Boss1EvilSlimeAI::Update() {
    AttackBehaviour();
    StatusCheck();
}

void Boss1EvilSlimeAI::ChooseAttackType(int /*debug*/) {
    float r = random().Value();
    if (r < kSummonBelow) _attackType = kSummon;
    else if (r < kChargeBelow) _attackType = kCharge;
    else _attackType = kRanged;
}

void Boss1EvilSlimeAI::AttackSyncRoutineStarter() { StartRoutine(AttackSyncronizer()); }

Routine Boss1EvilSlimeAI::AttackSyncronizer() {
    isWaiting = true;
    log().Line("Is waiting:" + FormatBool(isWaiting));
    co_await WaitForSeconds(kPause);
    isWaiting = false;
    log().Line("Is waiting:" + FormatBool(isWaiting));
}

void Boss1EvilSlimeAI::AttackBehaviour() {
    GameObject* player = target.get();
    if (!isWaiting && player) {
        switch (_attackType) {
            case kSummon:
                // Once per draw: the piece stays enabled until its routine
                // has drawn the next attack and started the pause. Not
                // blocked by _isAttacking, so it may follow a ranged attack
                // at once.
                if (!summon_->enabled()) {
                    summon_->attackTarget = player->position();
                    summon_->SetEnabled(true);
                    summon_->SummonAttackRoutineStarter();
                }
                break;
            case kRanged:
                if (!_isAttacking) {
                    _isAttacking = true;
                    RangedAttack();
                    StartRoutine(RangedAttackCD());
                    ChooseAttackType(0);
                }
                break;
            case kCharge:
                if (!charge_->isAttacking && !_isAttacking) {
                    _isAttacking = true;
                    log().Line("Boss attacking");
                    _anim->SetBool("isWalking", true);
                    charge_->attackTarget = player->position();
                    charge_->SetEnabled(true);
                    charge_->StartRoutine(charge_->ChargeAttacker());
                }
                break;
            default:
                break;
        }
    }
    if (player) {
        directionNorm = cycle::DirectionTo(gameObject().position(), player->position());
        cycle::Face(*_anim, directionNorm);
    }
}

// Three shots from its own spot: along the aim, then 20 degrees to either side.
void Boss1EvilSlimeAI::RangedAttack() {
    _anim->SetBool("isAttacking", true);
    float a = rules::AimDegrees(directionNorm);
    Vec3 at = gameObject().position();
    for (float turn : {0.0f, kFanDegrees, -kFanDegrees}) Instantiate(bullet.object, at, a + turn);
    StartRoutine(RangedAnimSync());
}

Routine Boss1EvilSlimeAI::RangedAnimSync() {
    co_await WaitForSeconds(kSpitTime);
    _anim->SetBool("isAttacking", false);
}

// Blocks the next charge or ranged attack for 3 s, then the pause.
Routine Boss1EvilSlimeAI::RangedAttackCD() {
    co_await WaitForSeconds(kRangedCooldown);
    _anim->SetBool("isAttacking", false);
    _isAttacking = false;
    AttackSyncRoutineStarter();
}

void Boss1EvilSlimeAI::TakeDamage(float dmg) {
    life -= dmg;
    OnHealtPctChanged.Raise(life / _maxLife);
    _audio->PlayOneShot(hit);
    StartRoutine(cycle::DamageFlash(*this, kFlash));
}

void Boss1EvilSlimeAI::TakeDamageLoc(Vec3 /*dir*/) {}

// The destruction waits for the end of the frame, and the object gets no
// further frame: the fall happens once.
void Boss1EvilSlimeAI::StatusCheck() {
    if (life <= 0.0f) boss::Fall(*this, *spawner, dead, particle);
}

}  // namespace game
