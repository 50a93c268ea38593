// The second generation of bats (see Bat.h). Its numbers are here, at the
// top; the steps it shares with the other monsters are in EnemyCycle.h.
#include "enemies/Bat.h"

#include "enemies/EnemyCycle.h"
#include "game/GameManager.h"
#include "levels/SpawnManager.h"

namespace game {

using namespace engine;

namespace {
constexpr float kBite = 5.0f;  // every bite, whatever `_damage` says
constexpr int kGoldMin = 6;    // gold value: 6 up to 16, 16 excluded
constexpr int kGoldMaxExcluded = 16;
constexpr int kBuffKinds = 2;        // a drop picks one of the first two support items
constexpr double kBuffChance = 0.1;  // chance that a death drops anything
}  // namespace

void Bat::Describe(ClassBuilder<Bat>& c) {
    c.Name("Bat");  // and the fields declared in the header
    c.Operation("TakeDamage", &Bat::TakeDamage);
    c.Operation("TakeDamageLoc", &Bat::TakeDamageLoc);
    c.Check([](const Bat& b) { return cycle::CheckBuffs(b.buffs, kBuffKinds); });
    c.Check([](const Bat& b) { return cycle::CheckStrikePoint(b.attackPos); });
    c.Check([](const Bat& b) { return cycle::CheckMaxLife(b._maxLife); });
}

void Bat::Start() {
    life = _maxLife;
    target = cycle::FindPlayer(*this);
    spawner = cycle::FindDirector(*this);
    gameManager = cycle::FindRunState(*this);
    anim = gameObject().GetComponent<Animator>();
    body = gameObject().GetComponent<Body>();
    _audio = gameObject().GetComponent<SoundSource>();
    value = random().Range(kGoldMin, kGoldMaxExcluded);
}

void Bat::Update() {
    ChaseStep();
    StatusStep();
}

void Bat::ChaseStep() {
    GameObject* player = target.get();
    if (!player) return;
    Vec3 playerPos = player->position();
    float d = PlaneDistance(gameObject().position(), playerPos);
    if (d <= _attackRange || (isAttacking && !isAttackDone)) {
        ChargeStep();
    } else if (!isAttacking) {
        cycle::StepToward(gameObject(), playerPos, _speed * deltaTime());
        lockedLoc = target;
    }
    // Otherwise it is out of range at its charge point: it waits for the
    // cycle's end.
    directionNorm = cycle::DirectionTo(gameObject().position(), playerPos);
    cycle::Face(*anim, directionNorm);
    anim->SetBool("isAttacking", isAttacking);  // the attack clip shows while a cycle runs
}

void Bat::ChargeStep() {
    if (!isAttacking) {
        isAttacking = true;
        FindChargeLoc();
        StartRoutine(AttackSequence());
    }
    if (isAttackDone) return;
    cycle::StepToward(gameObject(), Vec3(chargeLoc.x, chargeLoc.y), _attackSpeed * deltaTime());
    Bite();
    Vec3 p = gameObject().position();
    if (chargeLoc.x - offset.x <= p.x && p.x <= chargeLoc.x + offset.x && chargeLoc.y - offset.y <= p.y &&
        p.y <= chargeLoc.y + offset.y)
        isAttackDone = true;
}

// The player's position reflected through it to the far side. A bat that
// has never followed has no locked player yet: the player is `target`.
void Bat::FindChargeLoc() {
    const ObjectRef& locked = lockedLoc ? lockedLoc : target;
    Vec3 p = locked->position();
    Vec3 b = gameObject().position();
    chargeLoc = {2.0f * p.x - b.x, 2.0f * p.y - b.y};
}

// A charge that has not arrived when the cycle ends is dropped.
Routine Bat::AttackSequence() {
    co_await WaitForSeconds(_attackRate);
    isAttacking = false;
    isAttackDone = false;
    _canAttack = 0.0f;
}

void Bat::Bite() {
    cycle::StrikeOnCooldown(
        *this, {.centre = attackPos->position(), .radius = _attackRadius, .mask = whatIsPlayer, .amount = kBite},
        _canAttack, _attackRate);
}

void Bat::TakeDamage(float dmg) {
    life -= dmg;
    OnHealtPctChanged.Raise(life / _maxLife);
}

void Bat::TakeDamageLoc(Vec3) {}

// Its death, in its own order: the sound, the gold, the removal (at the end
// of the frame), the director's count and check, the drop, the effect.
void Bat::StatusStep() {
    if (life > 0.0f) return;
    Vec3 at = gameObject().position();
    cycle::PlayAtPoint(*this, dead, at);
    cycle::PayGold(*gameManager, value, cycle::GoldPath::Field);
    Destroy(&gameObject());
    cycle::ReportDeath(*spawner);
    SpawnBuffs();
    Instantiate(particle.object, at, 0.0f);
}

void Bat::SpawnBuffs() {
    cycle::BuffRoll roll = cycle::RollBuff(random(), kBuffKinds);
    cycle::DropBuff(*this, buffs, roll, kBuffChance, gameObject().position());
}

void Bat::OnCollisionEnter(const Contact& contact) {
    cycle::StopOnEnemyContact(*this, *body, contact, cycle::ContactLine::Written);
}

}  // namespace game
