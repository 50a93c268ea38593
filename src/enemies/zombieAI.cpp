// The zombie's cycle (see zombieAI.h). Its numbers are here, at the top; the
// steps it shares with the other monsters are in EnemyCycle.h.
#include "enemies/zombieAI.h"

#include "enemies/EnemyCycle.h"
#include "game/GameManager.h"
#include "levels/SpawnManager.h"

namespace game {

using namespace engine;

namespace {
constexpr float kStrikeDamage = 10.0f;  // every blow
// An impulse of 10 away from the damage source, 0.2 s of push and red tint.
constexpr cycle::Push kKnockback{.strength = 10.0f, .seconds = 0.2f};
constexpr int kGoldMin = 8;  // gold value: 8 up to 21, 21 excluded
constexpr int kGoldMaxExcluded = 21;
constexpr int kBuffKinds = 2;         // a drop picks one of the first two support items
constexpr double kBuffChance = 0.15;  // chance that a death drops anything
}  // namespace

void zombieAI::Describe(ClassBuilder<zombieAI>& c) {
    c.Name("zombieAI");  // and the fields declared in the header
    c.Operation("TakeDamage", &zombieAI::TakeDamage);
    c.Operation("TakeDamageLoc", &zombieAI::TakeDamageLoc);
    c.Operation("GiveDamage", &zombieAI::GiveDamage);
    c.Check([](const zombieAI& e) { return cycle::CheckBuffs(e.buffs, kBuffKinds); });
    c.Check([](const zombieAI& e) { return cycle::CheckStrikePoints(e, e.attackPos, "GiveDamage"); });
    c.Check([](const zombieAI& e) { return cycle::CheckMaxLife(e._maxLife); });
}

// S1–S7, and both leaves to act.
void zombieAI::Start() {
    life = _maxLife;
    anim = gameObject().GetComponent<Animator>();
    target = cycle::FindPlayer(*this);
    body = gameObject().GetComponent<Body>();
    spawner = cycle::FindDirector(*this);
    value = random().Range(kGoldMin, kGoldMaxExcluded);
    gameManager = cycle::FindRunState(*this);
    _audio = gameObject().GetComponent<SoundSource>();
    canAttack = true;
    canMove = true;
}

void zombieAI::Update() {
    FollowMovement();
    StatusControl();
}

// The reach is `_followRange` to the player itself; within it the zombie
// starts an attack when it may, and the attack routine holds it still.
void zombieAI::FollowMovement() {
    GameObject* player = target.get();
    if (!player) return;
    Vec3 playerPos = player->position();
    float d = PlaneDistance(gameObject().position(), playerPos);
    if (d > _followRange) {
        if (canMove) cycle::StepToward(gameObject(), playerPos, _speed * deltaTime());
    } else if (canAttack) {
        StartRoutine(AttackRoutine());
    }
    direction = cycle::DirectionTo(gameObject().position(), playerPos);
    cycle::Face(*anim, direction);
}

// Stands for the whole attack; the blow comes from the animation.
Routine zombieAI::AttackRoutine() {
    canMove = false;
    anim->SetBool("isAttacking", true);
    canAttack = false;
    co_await WaitForSeconds(attackRate);
    canAttack = true;
    anim->SetBool("isAttacking", false);
    canMove = true;
}

void zombieAI::GiveDamage(int direction) {
    cycle::Blow blow;
    blow.centre = At(attackPos, direction)->position();
    blow.radius = _attackRange;
    blow.mask = whatIsPlayer;
    blow.amount = kStrikeDamage;
    cycle::Strike(*this, blow);
}

// T1–T2.
void zombieAI::StatusControl() {
    if (life <= 0.0f) DeathSequence();
    if (!_knockbackStatus) body->SetVelocity({});
}

// D1–D7, the gold through the run state's IncreaseGold.
void zombieAI::DeathSequence() {
    Vec3 at = gameObject().position();
    cycle::PlayAtPoint(*this, dead, at);
    Destroy(&gameObject());
    cycle::ReportDeath(*spawner);
    cycle::PayGold(*gameManager, value, cycle::GoldPath::IncreaseGold);
    SpawnBuffs();
    Instantiate(particle.object, at, 0.0f);
}

// B1–B3.
void zombieAI::SpawnBuffs() {
    cycle::BuffRoll roll = cycle::RollBuff(random(), kBuffKinds);
    cycle::DropBuff(*this, buffs, roll, kBuffChance, gameObject().position());
}

// H1–H3.
void zombieAI::TakeDamage(int dmg) {
    life -= static_cast<float>(dmg);
    OnHealtPctChanged.Raise(life / _maxLife);
    _audio->PlayOneShot(hit);
}

// L1–L2.
void zombieAI::TakeDamageLoc(Vec3 dir) {
    DamageDirection(dir);
    StartRoutine(Knockback());
}

void zombieAI::DamageDirection(Vec3 lc) { damageDir = cycle::DirectionTo(gameObject().position(), lc); }

// K1–K5.
Routine zombieAI::Knockback() { return cycle::Knockback(*this, body, damageDir, kKnockback, _knockbackStatus); }

// E1.
void zombieAI::OnCollisionEnter(const Contact& contact) {
    cycle::StopOnEnemyContact(*this, *body, contact, cycle::ContactLine::Written);
}

}  // namespace game
