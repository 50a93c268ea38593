// The ice golem's cycle (see icegolemAI.h): the zombie's steps without the
// body, the knockback and the contact stop, and with a damage flash. Its
// numbers are here, at the top; the shared steps are in EnemyCycle.h.
#include "enemies/icegolemAI.h"

#include "enemies/EnemyCycle.h"
#include "game/GameManager.h"
#include "levels/SpawnManager.h"

namespace game {

using namespace engine;

namespace {
constexpr float kStrikeDamage = 15.0f;  // every blow
constexpr float kFlashSeconds = 0.2f;   // red after a hit
constexpr int kGoldMin = 8;             // gold value: 8 up to 21, 21 excluded
constexpr int kGoldMaxExcluded = 21;
constexpr int kBuffKinds = 2;         // a drop picks one of the first two support items
constexpr double kBuffChance = 0.15;  // chance that a death drops anything
}  // namespace

void icegolemAI::Describe(ClassBuilder<icegolemAI>& c) {
    c.Name("icegolemAI");  // and the fields declared in the header
    c.Operation("TakeDamage", &icegolemAI::TakeDamage);
    c.Operation("TakeDamageLoc", &icegolemAI::TakeDamageLoc);
    c.Operation("GiveDamage", &icegolemAI::GiveDamage);
    c.Check([](const icegolemAI& e) { return cycle::CheckBuffs(e.buffs, kBuffKinds); });
    c.Check([](const icegolemAI& e) { return cycle::CheckStrikePoints(e, e.attackPos, "GiveDamage"); });
    c.Check([](const icegolemAI& e) { return cycle::CheckMaxLife(e._maxLife); });
}

// S1–S7 without the body (S4), and both leaves to act.
void icegolemAI::Start() {
    life = _maxLife;
    anim = gameObject().GetComponent<Animator>();
    target = cycle::FindPlayer(*this);
    spawner = cycle::FindDirector(*this);
    value = random().Range(kGoldMin, kGoldMaxExcluded);
    gameManager = cycle::FindRunState(*this);
    _audio = gameObject().GetComponent<SoundSource>();
    canAttack = true;
    canMove = true;
}

void icegolemAI::Update() {
    FollowMovement();
    StatusControl();
}

// As the zombie's: `_followRange` to the player itself; the attack routine
// holds it still.
void icegolemAI::FollowMovement() {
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
Routine icegolemAI::AttackRoutine() {
    canMove = false;
    anim->SetBool("isAttacking", true);
    canAttack = false;
    co_await WaitForSeconds(attackRate);
    canAttack = true;
    anim->SetBool("isAttacking", false);
    canMove = true;
}

void icegolemAI::GiveDamage(int direction) {
    cycle::Blow blow;
    blow.centre = At(attackPos, direction)->position();
    blow.radius = _attackRange;
    blow.mask = whatIsPlayer;
    blow.amount = kStrikeDamage;
    cycle::Strike(*this, blow);
}

// T1 only: the golem leaves its velocity to the physics.
void icegolemAI::StatusControl() {
    if (life <= 0.0f) DeathSequence();
}

// D1–D7, the gold through the run state's IncreaseGold.
void icegolemAI::DeathSequence() {
    Vec3 at = gameObject().position();
    cycle::PlayAtPoint(*this, dead, at);
    Destroy(&gameObject());
    cycle::ReportDeath(*spawner);
    cycle::PayGold(*gameManager, value, cycle::GoldPath::IncreaseGold);
    SpawnBuffs();
    Instantiate(particle.object, at, 0.0f);
}

// B1–B3.
void icegolemAI::SpawnBuffs() {
    cycle::BuffRoll roll = cycle::RollBuff(random(), kBuffKinds);
    cycle::DropBuff(*this, buffs, roll, kBuffChance, gameObject().position());
}

// H1–H3, with the flash started between the health event and the sound.
void icegolemAI::TakeDamage(int dmg) {
    life -= static_cast<float>(dmg);
    OnHealtPctChanged.Raise(life / _maxLife);
    StartRoutine(DamageTakenIndicator());
    _audio->PlayOneShot(hit);
}

void icegolemAI::TakeDamageLoc(Vec3) {}

// Every hit runs its own; the first to end turns it white.
Routine icegolemAI::DamageTakenIndicator() { return cycle::DamageFlash(*this, kFlashSeconds); }

}  // namespace game
