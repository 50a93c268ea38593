// The penguin knight's game logic (see PenguinKnightBehaviour.h). Its
// numbers are here, at the top; the steps it shares with the other monsters
// are in EnemyCycle.h.
#include "enemies/PenguinKnightBehaviour.h"

#include "enemies/EnemyCycle.h"
#include "enemies/Knockback.h"
#include "enemies/PenguinKnightAnimationController.h"
#include "game/GameManager.h"
#include "game/arena_rules.h"
#include "levels/SpawnManager.h"

namespace game {

using namespace engine;

namespace {
constexpr int kGoldMin = 20;  // gold value: 20 up to 42, 42 excluded
constexpr int kGoldMaxExcluded = 42;
constexpr int kBuffKinds = 2;         // a drop picks one of the first two support items
constexpr double kBuffChance = 0.15;  // chance that a death drops anything
}  // namespace

void PenguinKnightBehaviour::Describe(ClassBuilder<PenguinKnightBehaviour>& c) {
    c.Name("PenguinKnightBehaviour");  // and the fields declared in the header
    c.Operation("TakeDamage", &PenguinKnightBehaviour::TakeDamage);
    c.Operation("TakeDamageLoc", &PenguinKnightBehaviour::TakeDamageLoc);
    c.Operation("GiveDamage", &PenguinKnightBehaviour::GiveDamage);
    c.Check([](const PenguinKnightBehaviour& k) { return cycle::CheckBuffs(k.buffs, kBuffKinds); });
    c.Check([](const PenguinKnightBehaviour& k) { return cycle::CheckStrikePoint(k.attackPos); });
    c.Check(
        [](const PenguinKnightBehaviour& k) { return cycle::CheckBeside<Knockback>(k, "TakeDamageLoc", "Knockback"); });
    c.Check([](const PenguinKnightBehaviour& k) {
        return cycle::CheckBeside<PenguinKnightAnimationController>(k, "Movement", "PenguinKnightAnimationController");
    });
    c.Check([](const PenguinKnightBehaviour& k) { return cycle::CheckMaxLife(k._maxLife); });
    c.Check([](const PenguinKnightBehaviour& k) { return cycle::CheckTemplate(k.deadParticle, "deadParticle"); });
}

void PenguinKnightBehaviour::Awake() {
    life = _maxLife;
    _value = random().Range(kGoldMin, kGoldMaxExcluded);
    knockback_ = gameObject().GetComponent<Knockback>();
    controller_ = gameObject().GetComponent<PenguinKnightAnimationController>();
}

void PenguinKnightBehaviour::Start() {
    target = cycle::FindPlayer(*this);
    spawnManager = cycle::FindDirector(*this);
    gManager = cycle::FindRunState(*this);
}

// The chase step only: the death test runs when damage is taken.
void PenguinKnightBehaviour::Update() { Movement(); }

void PenguinKnightBehaviour::Movement() {
    GameObject* player = target.get();
    if (!player) return;
    Vec3 playerPos = player->position();
    if (CanAttack(_canAttackTimer)) {
        float d = PlaneDistance(gameObject().position(), playerPos);
        if (d >= _followRange)
            cycle::StepTowardInSpace(gameObject(), playerPos, _speed * deltaTime());
        else
            Attack();
    }
    direction = cycle::DirectionTo(gameObject().position(), playerPos);
}

bool PenguinKnightBehaviour::CanAttack(float canAttackTimer) { return rules::IsDue(time(), canAttackTimer); }

void PenguinKnightBehaviour::Attack() {
    log().Line("Attack() started");
    controller_->isAttacking = true;
    _canAttackTimer = static_cast<float>(time() + _attackRate);
}

void PenguinKnightBehaviour::GiveDamage() {
    log().Line("GiveDamage() started");
    cycle::Strike(*this,
                  {.centre = attackPos->position(), .radius = _attackRange, .mask = whatIsPlayer, .amount = _damage});
}

void PenguinKnightBehaviour::TakeDamage(int dmg) {
    life -= static_cast<float>(dmg);
    healthPctChanged_.Raise(life / _maxLife);
    StatusControl();
}

// Blows that reach it after its death steps, before its removal at the end
// of the frame, still lower its life and raise its event, and no more.
void PenguinKnightBehaviour::StatusControl() {
    if (life > 0.0f || deathStepsRun_) return;
    deathStepsRun_ = true;
    Vec3 at = gameObject().position();
    Destroy(&gameObject());
    SpawnBuffs();
    Instantiate(deadParticle.object, at, 0.0f);
    cycle::PayGold(*gManager, _value, cycle::GoldPath::IncreaseGold);
    cycle::ReportDeath(*spawnManager);
}

void PenguinKnightBehaviour::TakeDamageLoc(Vec3 dir) {
    takeDamageDir = cycle::DirectionTo(gameObject().position(), dir);
    knockback_->StartRoutine(knockback_->KnockbackRoutine(takeDamageDir));
}

void PenguinKnightBehaviour::SpawnBuffs() {
    cycle::BuffRoll roll = cycle::RollBuff(random(), kBuffKinds);
    cycle::WriteRoll(*this, roll);
    cycle::DropBuff(*this, buffs, roll, kBuffChance, gameObject().position());
}

}  // namespace game
