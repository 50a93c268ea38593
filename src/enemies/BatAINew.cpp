// The third generation of bats (see BatAINew.h). Its numbers are here, at
// the top; the steps it shares with the other monsters are in EnemyCycle.h.
#include "enemies/BatAINew.h"

#include "enemies/EnemyCycle.h"
#include "game/GameManager.h"
#include "levels/SpawnManager.h"

namespace game {

using namespace engine;

namespace {
constexpr float kBite = 5.0f;         // every bite, whatever `damage` says
constexpr float kChargeSpeed = 6.0f;  // units per second toward the charge point
constexpr int kGoldMin = 8;           // gold value: 8 up to 21, 21 excluded
constexpr int kGoldMaxExcluded = 21;
constexpr int kBuffKinds = 2;        // a drop picks one of the first two support items
constexpr double kBuffChance = 0.1;  // chance that a death drops anything

// One unit longer, away from zero (zero counts as positive).
float Lengthened(float v) { return v < 0.0f ? v - 1.0f : v + 1.0f; }
}  // namespace

void BatAINew::Describe(ClassBuilder<BatAINew>& c) {
    c.Name("BatAINew");  // and the fields declared in the header
    c.Operation("TakeDamage", &BatAINew::TakeDamage);
    c.Operation("TakeDamageLoc", &BatAINew::TakeDamageLoc);
    c.Check([](const BatAINew& b) { return cycle::CheckBuffs(b.buffs, kBuffKinds); });
    c.Check([](const BatAINew& b) { return cycle::CheckStrikePoint(b.attackPos); });
    c.Check([](const BatAINew& b) { return cycle::CheckMaxLife(b._maxLife); });
}

void BatAINew::Start() {
    life = _maxLife;
    target = cycle::FindPlayer(*this);
    spawner = cycle::FindDirector(*this);
    gameManager = cycle::FindRunState(*this);
    anim = gameObject().GetComponent<Animator>();
    body = gameObject().GetComponent<Body>();
    _audio = gameObject().GetComponent<SoundSource>();
    value = random().Range(kGoldMin, kGoldMaxExcluded);
}

void BatAINew::Update() {
    if (!gameManager->isGameEnded) ChaseStep();
    StatusStep();
}

void BatAINew::ChaseStep() {
    GameObject* player = target.get();
    if (!player) return;
    Vec3 playerPos = player->position();
    float d = PlaneDistance(gameObject().position(), playerPos + offset);
    if (d > _attackRange) {
        log().Line(gameObject().name() + " is following");
        if (!isAttacking) {
            cycle::StepToward(gameObject(), playerPos, _speed * deltaTime());
            Vec3 b = gameObject().position();
            direction = playerPos - b;
            temp = playerPos;
            line.x = Lengthened(playerPos.x - b.x);
            line.y = Lengthened(playerPos.y - b.y);
            atkPos = temp + line;
        }
        // Otherwise a cycle still runs out of range: it hangs where it is.
    } else {
        log().Line(gameObject().name() + " is in attack range");
        if (isAttacking) {
            cycle::StepToward(gameObject(), atkPos, kChargeSpeed * deltaTime());
            Bite();
        } else {
            StartRoutine(AttackRoutine());
        }
    }
    directionNorm = cycle::DirectionTo(gameObject().position(), playerPos);
    cycle::Face(*anim, directionNorm);
    anim->SetBool("isAttacking", isAttacking);  // the attack clip shows while a cycle runs
}

Routine BatAINew::AttackRoutine() {
    isAttacking = true;
    log().Line("isattacking true");
    co_await WaitForSeconds(_attackRate);
    isAttacking = false;
    log().Line("isattacking false");
}

void BatAINew::Bite() {
    cycle::StrikeOnCooldown(
        *this, {.centre = attackPos->position(), .radius = _attackRadius, .mask = whatIsPlayer, .amount = kBite},
        _canAttack, _attackRate);
}

void BatAINew::TakeDamage(float dmg) {
    life -= dmg;
    OnHealtPctChanged.Raise(life / _maxLife);
}

void BatAINew::TakeDamageLoc(Vec3 dir) { DamageDirection(dir); }

void BatAINew::DamageDirection(Vec3 lc) { damageDir = cycle::DirectionTo(gameObject().position(), lc); }

// Its death, in the usual order: the sound, the removal (at the end of the
// frame), the director's count and check, the gold, the drop, the effect.
void BatAINew::StatusStep() {
    if (life > 0.0f) return;
    Vec3 at = gameObject().position();
    cycle::PlayAtPoint(*this, dead, at);
    Destroy(&gameObject());
    cycle::ReportDeath(*spawner);
    cycle::PayGold(*gameManager, value, cycle::GoldPath::Field);
    SpawnBuffs();
    Instantiate(particle.object, at, 0.0f);
}

void BatAINew::SpawnBuffs() {
    cycle::BuffRoll roll = cycle::RollBuff(random(), kBuffKinds);
    cycle::DropBuff(*this, buffs, roll, kBuffChance, gameObject().position());
}

void BatAINew::OnCollisionEnter(const Contact& contact) {
    cycle::StopOnEnemyContact(*this, *body, contact, cycle::ContactLine::Written);
}

}  // namespace game
