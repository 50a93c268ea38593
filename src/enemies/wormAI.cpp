// The worm's cycle (see wormAI.h): the planty's steps, with its own damage
// in the shots, the shot made at the worm itself and the facing by x only.
// Its numbers are here, at the top; the shared steps are in EnemyCycle.h.
#include "enemies/wormAI.h"

#include "enemies/EnemyCycle.h"
#include "enemies/enemyBullet.h"
#include "game/GameManager.h"
#include "game/arena_rules.h"
#include "levels/SpawnManager.h"

namespace game {

using namespace engine;

namespace {
constexpr float kAimDelay = 0.6f;  // seconds from the fire attempt to the shot
// An impulse of 10 away from the damage source, 0.2 s of push and red tint;
// the kinematic body is the physics' only for the push.
constexpr cycle::Push kKnockback{.strength = 10.0f, .seconds = 0.2f, .dynamicWhilePushed = true};
constexpr int kGoldMin = 8;  // gold value: 8 up to 21, 21 excluded
constexpr int kGoldMaxExcluded = 21;
constexpr int kBuffKinds = 2;         // a drop picks one of the first two support items
constexpr double kBuffChance = 0.15;  // chance that a death drops anything
}  // namespace

void wormAI::Describe(ClassBuilder<wormAI>& c) {
    c.Name("wormAI");  // and the fields declared in the header
    c.Operation("TakeDamage", &wormAI::TakeDamage);
    c.Operation("TakeDamageLoc", &wormAI::TakeDamageLoc);
    c.Check([](const wormAI& e) { return cycle::CheckBuffs(e.buffs, kBuffKinds); });
    c.Check([](const wormAI& e) { return cycle::CheckCarries<enemyBullet>(e.bullet, "bullet", "enemyBullet"); });
    c.Check([](const wormAI& e) { return cycle::CheckMaxLife(e._maxLife); });
}

// S1–S7, then its own damage for every shot made from now on.
void wormAI::Start() {
    life = _maxLife;
    anim = gameObject().GetComponent<Animator>();
    target = cycle::FindPlayer(*this);
    body = gameObject().GetComponent<Body>();
    spawner = cycle::FindDirector(*this);
    value = random().Range(kGoldMin, kGoldMaxExcluded);
    gameManager = cycle::FindRunState(*this);
    _audio = gameObject().GetComponent<SoundSource>();
    bullet.Edit<enemyBullet>().damage = damage;
}

// Once the run has ended the worm neither crawls, fires nor turns.
void wormAI::Update() {
    if (!gameManager->isGameEnded) FollowMovement();
    StatusControl();
}

// The reach is measured to the player plus `offset`, but the crawl goes to
// the player itself. In reach (its edge included) it tries to fire; out of
// it, it crawls unless a shot is under way. It turns east or west only.
void wormAI::FollowMovement() {
    Vec3 playerPos = target->position();
    float d = PlaneDistance(gameObject().position(), playerPos + offset);
    if (d <= _attackRange)
        Attack();
    else if (!isAttacking)
        cycle::StepToward(gameObject(), playerPos, _speed * deltaTime());
    directionNorm = cycle::DirectionTo(gameObject().position(), playerPos);
    cycle::Face(*anim, directionNorm, cycle::FacingAxes::XOnly);
}

// The fire attempt: on game time, so the timer runs on while it crawls and
// stands still while the game is paused. The timer starts at 0: the first
// attempt fires.
void wormAI::Attack() {
    if (!rules::IsLater(time(), _canAttack)) return;
    isAttacking = true;
    StartRoutine(AttackAnim());
    _canAttack = static_cast<float>(time() + _fireRate);
}

// The shot, aimed when it is made: its left (the way it flies) toward the
// player as the last chase step saw it.
Routine wormAI::AttackAnim() {
    anim->SetBool("isAttacking", true);
    co_await WaitForSeconds(kAimDelay);
    Instantiate(bullet.object, gameObject().position(), rules::AimDegrees(-directionNorm));
    anim->SetBool("isAttacking", false);
    isAttacking = false;
}

// T1–T2.
void wormAI::StatusControl() {
    if (life <= 0.0f) DeathSequence();
    if (!_knockbackStatus) body->SetVelocity({});
}

// D1–D7, the gold through the run state's IncreaseGold.
void wormAI::DeathSequence() {
    Vec3 at = gameObject().position();
    cycle::PlayAtPoint(*this, dead, at);
    Destroy(&gameObject());
    cycle::ReportDeath(*spawner);
    cycle::PayGold(*gameManager, value, cycle::GoldPath::IncreaseGold);
    SpawnBuffs();
    Instantiate(particle.object, at, 0.0f);
}

// B1–B3, with the roll written to the log before it decides.
void wormAI::SpawnBuffs() {
    cycle::BuffRoll roll = cycle::RollBuff(random(), kBuffKinds);
    cycle::WriteRoll(*this, roll);
    cycle::DropBuff(*this, buffs, roll, kBuffChance, gameObject().position());
}

// H1–H3.
void wormAI::TakeDamage(int dmg) {
    life -= static_cast<float>(dmg);
    OnHealtPctChanged.Raise(life / _maxLife);
    _audio->PlayOneShot(hit);
}

// L1–L2.
void wormAI::TakeDamageLoc(Vec3 dir) {
    DamageDirection(dir);
    StartRoutine(Knockback());
}

void wormAI::DamageDirection(Vec3 lc) { damageDir = cycle::DirectionTo(gameObject().position(), lc); }

// Non-kinematic for the push only; every hit runs its own, and the first to
// end takes the body back and stops it.
Routine wormAI::Knockback() { return cycle::Knockback(*this, body, damageDir, kKnockback, _knockbackStatus); }

// E1.
void wormAI::OnCollisionEnter(const Contact& contact) {
    cycle::StopOnEnemyContact(*this, *body, contact, cycle::ContactLine::Written);
}

}  // namespace game
