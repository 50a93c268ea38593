// The flame spirit's game logic (see FlameSpiritBehaviour.h). Its numbers
// are here, at the top; the steps it shares with the other monsters are in
// EnemyCycle.h.
#include "enemies/FlameSpiritBehaviour.h"

#include "enemies/EnemyCycle.h"
#include "enemies/Knockback.h"
#include "game/arena_rules.h"

namespace game {

using namespace engine;

namespace {
constexpr int kGoldMin = 15;  // gold value: 15 up to 36, 36 excluded
constexpr int kGoldMaxExcluded = 36;
constexpr int kBuffKinds = 2;         // a drop picks one of the first two support items
constexpr double kBuffChance = 0.15;  // chance that a death drops anything
}  // namespace

void FlameSpiritBehaviour::Describe(ClassBuilder<FlameSpiritBehaviour>& c) {
    c.Name("FlameSpiritBehaviour");  // and the fields declared in the header
    c.Operation("TakeDamage", &FlameSpiritBehaviour::TakeDamage);
    c.Operation("TakeDamageLoc", &FlameSpiritBehaviour::TakeDamageLoc);
    c.Operation("Attack", &FlameSpiritBehaviour::Attack);
    c.Check([](const FlameSpiritBehaviour& s) { return cycle::CheckBuffs(s.buffs, kBuffKinds); });
    c.Check([](const FlameSpiritBehaviour& s) { return cycle::CheckTemplate(s.flame, "flame"); });
    c.Check(
        [](const FlameSpiritBehaviour& s) { return cycle::CheckBeside<Knockback>(s, "TakeDamageLoc", "Knockback"); });
    c.Check([](const FlameSpiritBehaviour& s) { return cycle::CheckMaxLife(s._maxLife); });
}

// Drawn when created, before SelfDestruct (after it on the object) copies it.
void FlameSpiritBehaviour::Awake() {
    _value = random().Range(kGoldMin, kGoldMaxExcluded);
    knockback_ = gameObject().GetComponent<Knockback>();
}

// It looks up neither the director nor the run state: SelfDestruct does.
void FlameSpiritBehaviour::Start() {
    life = _maxLife;
    target = cycle::FindPlayer(*this);
}

void FlameSpiritBehaviour::Update() {
    Movement();
    if (life <= 0.0f) doSelfDestruct = true;
}

void FlameSpiritBehaviour::Movement() {
    GameObject* player = target.get();
    if (!player || doSelfDestruct) return;
    Vec3 playerPos = player->position();
    if (CanAttack(_canAttackTimer)) {
        float d = PlaneDistance(gameObject().position(), playerPos);
        if (d > _followRange)
            cycle::StepToward(gameObject(), playerPos, _speed * deltaTime());
        else
            DoAttack();
    }
    // Otherwise it waits for its timer where it is.
    moveDirection = cycle::DirectionTo(gameObject().position(), playerPos);
}

void FlameSpiritBehaviour::DoAttack() {
    doAttackAnim = true;
    _canAttackTimer = static_cast<float>(time() + _attackRate);
}

bool FlameSpiritBehaviour::CanAttack(float canAttackTimer) { return rules::IsDue(time(), canAttackTimer); }

void FlameSpiritBehaviour::Attack() { Instantiate(flame.object, gameObject().position(), 0.0f); }

void FlameSpiritBehaviour::TakeDamage(int dmg) {
    life -= static_cast<float>(dmg);
    healthPctChanged_.Raise(life / _maxLife);
    if (life <= 0.0f) doSelfDestruct = true;
}

void FlameSpiritBehaviour::StatusControl() {
    if (life <= 0.0f) doSelfDestruct = true;
}

void FlameSpiritBehaviour::TakeDamageLoc(Vec3 dir) {
    takeDamageDir = cycle::DirectionTo(gameObject().position(), dir);
    knockback_->StartKnockbackRoutine(takeDamageDir);
}

void FlameSpiritBehaviour::SpawnBuffs() {
    cycle::BuffRoll roll = cycle::RollBuff(random(), kBuffKinds);
    cycle::WriteRoll(*this, roll);
    cycle::DropBuff(*this, buffs, roll, kBuffChance, gameObject().position());
}

}  // namespace game
