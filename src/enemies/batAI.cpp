// The first generation of bats (see batAI.h). Its numbers are here, at the
// top; the steps it shares with the other monsters are in EnemyCycle.h.
#include "enemies/batAI.h"

#include "enemies/EnemyCycle.h"
#include "game/GameManager.h"
#include "game/scene_contract.h"
#include "levels/SpawnManager.h"

namespace game {

using namespace engine;

namespace {
constexpr float kBite = 5.0f;         // every bite and every touch, whatever `damage` says
constexpr float kChargeSpeed = 8.0f;  // units per second toward the charge point
constexpr float kChargeReach = 2.0f;  // the charge point lies this many gaps from where it followed
constexpr int kGoldMin = 8;           // gold value: 8 up to 21, 21 excluded
constexpr int kGoldMaxExcluded = 21;
}  // namespace

void batAI::Describe(ClassBuilder<batAI>& c) {
    c.Name("batAI");  // and the fields declared in the header
    c.Operation("TakeDamage", &batAI::TakeDamage);
    c.Check([](const batAI& b) { return cycle::CheckStrikePoint(b.attackPos); });
    c.Check([](const batAI& b) { return cycle::CheckMaxLife(b._maxLife); });
}

void batAI::Start() {
    life = _maxLife;
    target = cycle::FindPlayer(*this);
    spawner = cycle::FindDirector(*this);
    gameManager = cycle::FindRunState(*this);
    anim = gameObject().GetComponent<Animator>();
    isAttacking = false;
    value = random().Range(kGoldMin, kGoldMaxExcluded);
}

void batAI::Update() {
    ChaseStep();
    StatusStep();
}

void batAI::ChaseStep() {
    GameObject* player = target.get();
    if (!player) return;
    Vec3 playerPos = player->position();
    float d = PlaneDistance(gameObject().position(), playerPos + offset);
    if (d <= _attackRange) {
        // One more routine on every frame of this branch.
        isAttacking = true;
        StartRoutine(AttackCoordinator());
        cycle::StepToward(gameObject(), temp + direction * kChargeReach, kChargeSpeed * deltaTime());
        Bite();
    } else if (!isAttacking) {
        cycle::StepToward(gameObject(), playerPos, _speed * deltaTime());
        temp = playerPos;
        direction = playerPos - gameObject().position();
    }
    // Otherwise a cycle still runs out of range: it hangs where it is.
    directionNorm = cycle::DirectionTo(gameObject().position(), playerPos);
    cycle::Face(*anim, directionNorm);
    anim->SetBool("isAttacking", isAttacking);  // the attack clip shows while a cycle runs
}

Routine batAI::AttackCoordinator() {
    co_await WaitForSeconds(_attackRate);
    isAttacking = false;
}

// Its bite sends the damage alone, no "TakeDamageLoc".
void batAI::Bite() {
    cycle::StrikeOnCooldown(*this,
                            {.centre = attackPos->position(),
                             .radius = _attackRadius,
                             .mask = whatIsPlayer,
                             .amount = kBite,
                             .withLocation = false},
                            _canAttack, _attackRate);
}

void batAI::OnTriggerEnter(const Contact& contact) {
    if (contact.CompareTag(kTagPlayer)) SendMessage(contact.other, kMsgTakeDamage, kBite);
}

void batAI::TakeDamage(int dmg) {
    life -= static_cast<float>(dmg);
    OnHealtPctChanged.Raise(life / _maxLife);
}

// Its death: removal (at the end of the frame), the director's count and
// check, the gold, the effect; no sound and no drop.
void batAI::StatusStep() {
    if (life > 0.0f) return;
    Vec3 at = gameObject().position();
    Destroy(&gameObject());
    cycle::ReportDeath(*spawner);
    cycle::PayGold(*gameManager, value, cycle::GoldPath::IncreaseGold);
    Instantiate(particle.object, at, 0.0f);
}

}  // namespace game
