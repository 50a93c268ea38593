// The slime's cycle: set-up, chase, attack pacing, strike, status, death,
// drop, damage and knockback (see EnemyAI.h). Its numbers are here, at the
// top; the steps it shares with the other monsters are in EnemyCycle.h.
#include "enemies/EnemyAI.h"

#include "enemies/EnemyCycle.h"
#include "game/GameManager.h"
#include "levels/SpawnManager.h"

namespace game {

using namespace engine;

namespace {
constexpr float kStrikeDamage = 10.0f;  // every blow, whatever `damage` says
constexpr float kAttackPace = 1.0f;     // seconds from one attack's start to the next
// An impulse of 10 away from the damage source, 0.2 s of push and red tint.
constexpr cycle::Push kKnockback{.strength = 10.0f, .seconds = 0.2f};
constexpr int kGoldMin = 8;  // gold value: 8 up to 21, 21 excluded
constexpr int kGoldMaxExcluded = 21;
constexpr int kBuffKinds = 2;         // a drop picks one of the first two support items
constexpr double kBuffChance = 0.15;  // chance that a death drops anything
}  // namespace

void EnemyAI::Describe(ClassBuilder<EnemyAI>& c) {
    c.Name("EnemyAI");  // and the fields declared in the header
    c.Operation("TakeDamage", &EnemyAI::TakeDamage);
    c.Operation("TakeDamageLoc", &EnemyAI::TakeDamageLoc);
    c.Operation("GiveDamage", &EnemyAI::GiveDamage);
    c.Check([](const EnemyAI& e) { return cycle::CheckBuffs(e.buffs, kBuffKinds); });
    c.Check([](const EnemyAI& e) { return cycle::CheckStrikePoint(e.attackPos); });
    c.Check([](const EnemyAI& e) { return cycle::CheckMaxLife(e._maxLife); });
}

// S1–S7.
void EnemyAI::Start() {
    life = _maxLife;
    anim = gameObject().GetComponent<Animator>();
    target = cycle::FindPlayer(*this);
    body = gameObject().GetComponent<Body>();
    spawner = cycle::FindDirector(*this);
    value = random().Range(kGoldMin, kGoldMaxExcluded);
    gameManager = cycle::FindRunState(*this);
    _audio = gameObject().GetComponent<SoundSource>();
}

void EnemyAI::Update() {
    FollowMovement();
    StatusControl();
}

// C1–C5. The reach is measured to the player plus `offset`, but the walk
// goes to the player itself.
void EnemyAI::FollowMovement() {
    GameObject* player = target.get();
    if (!player) return;
    Vec3 playerPos = player->position();
    float d = PlaneDistance(gameObject().position(), playerPos + offset);
    if (d > _attackRange) {
        cycle::StepToward(gameObject(), playerPos, _speed * deltaTime());
    } else if (_canAttack) {
        anim->SetBool("isAttacking", true);
        StartRoutine(AttackRoutine());
    }
    direction = cycle::DirectionTo(gameObject().position(), playerPos);
    cycle::Face(*anim, direction);
}

// A1–A3: only paces the attacks; the blow comes from the animation.
Routine EnemyAI::AttackRoutine() {
    _canAttack = false;
    co_await WaitForSeconds(kAttackPace);
    anim->SetBool("isAttacking", false);
    _canAttack = true;
}

// G1–G3.
void EnemyAI::GiveDamage() {
    cycle::Blow blow;
    blow.centre = attackPos->position();
    blow.radius = _attackRange;
    blow.mask = whatIsPlayer;
    blow.amount = kStrikeDamage;
    cycle::Strike(*this, blow);
}

// T1–T2.
void EnemyAI::StatusControl() {
    if (life <= 0.0f) DeathSequence();
    if (!_knockbackStatus) body->SetVelocity({});
}

// D1–D7. The destruction waits for the end of the frame, so the rest still
// runs, and the object gets no further frame: the sequence runs once.
void EnemyAI::DeathSequence() {
    Vec3 at = gameObject().position();
    cycle::PlayAtPoint(*this, dead, at);
    Destroy(&gameObject());
    cycle::ReportDeath(*spawner);
    cycle::PayGold(*gameManager, value, cycle::GoldPath::Field);
    SpawnBuffs();
    Instantiate(splash.object, at, 0.0f);
}

// B1–B3.
void EnemyAI::SpawnBuffs() {
    cycle::BuffRoll roll = cycle::RollBuff(random(), kBuffKinds);
    cycle::DropBuff(*this, buffs, roll, kBuffChance, gameObject().position());
}

// H1–H3.
void EnemyAI::TakeDamage(int dmg) {
    life -= static_cast<float>(dmg);
    OnHealtPctChanged.Raise(life / _maxLife);
    _audio->PlayOneShot(hit);
}

// L1–L2.
void EnemyAI::TakeDamageLoc(Vec3 dir) {
    DamageDirection(dir);
    StartRoutine(Knockback());
}

void EnemyAI::DamageDirection(Vec3 lc) { damageDir = cycle::DirectionTo(gameObject().position(), lc); }

// K1–K5. Every hit runs its own; the first to end stops the push of a
// later one too.
Routine EnemyAI::Knockback() { return cycle::Knockback(*this, body, damageDir, kKnockback, _knockbackStatus); }

// E1.
void EnemyAI::OnCollisionEnter(const Contact& contact) {
    cycle::StopOnEnemyContact(*this, *body, contact, cycle::ContactLine::Written);
}

}  // namespace game
