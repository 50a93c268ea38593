// The shroom's cycle (see shroom01AI.h). Its numbers are here, at the top;
// the steps it shares with the other monsters are in EnemyCycle.h.
#include "enemies/shroom01AI.h"

#include "enemies/EnemyCycle.h"
#include "enemies/ShroomCrack.h"
#include "game/GameManager.h"
#include "levels/SpawnManager.h"

namespace game {

using namespace engine;

namespace {
constexpr float kCrackDamage = 10.0f;  // written into the crack template
// An impulse of 10 away from the damage source, 0.2 s of push and red tint.
constexpr cycle::Push kKnockback{.strength = 10.0f, .seconds = 0.2f};
constexpr int kGoldMin = 8;  // gold value: 8 up to 21, 21 excluded
constexpr int kGoldMaxExcluded = 21;
constexpr int kBuffKinds = 2;         // a drop picks one of the first two support items
constexpr double kBuffChance = 0.15;  // chance that a death drops anything
}  // namespace

void shroom01AI::Describe(ClassBuilder<shroom01AI>& c) {
    c.Name("shroom01AI");  // and the fields declared in the header
    c.Operation("TakeDamage", &shroom01AI::TakeDamage);
    c.Operation("TakeDamageLoc", &shroom01AI::TakeDamageLoc);
    c.Operation("Attack", &shroom01AI::Attack);
    c.Operation("ChangeAttackAnim", &shroom01AI::ChangeAttackAnim);
    c.Check([](const shroom01AI& e) { return cycle::CheckBuffs(e.buffs, kBuffKinds); });
    c.Check([](const shroom01AI& e) { return cycle::CheckCarries<ShroomCrack>(e.crack, "crack", "ShroomCrack"); });
    c.Check([](const shroom01AI& e) { return cycle::CheckMaxLife(e._maxLife); });
}

// S1–S7, then the crack's damage.
void shroom01AI::Start() {
    life = _maxLife;
    anim = gameObject().GetComponent<Animator>();
    target = cycle::FindPlayer(*this);
    body = gameObject().GetComponent<Body>();
    spawner = cycle::FindDirector(*this);
    value = random().Range(kGoldMin, kGoldMaxExcluded);
    gameManager = cycle::FindRunState(*this);
    _audio = gameObject().GetComponent<SoundSource>();
    crack.Edit<ShroomCrack>().Damage(kCrackDamage);
}

void shroom01AI::Update() {
    Movement();
    StatusControl();
}

// The reach is tested only between attacks: an attack, once started, runs
// its course wherever the player goes. It keeps facing the player throughout.
void shroom01AI::Movement() {
    GameObject* player = target.get();
    if (!player) return;
    Vec3 playerPos = player->position();
    if (!isAttacking) {
        float d = PlaneDistance(gameObject().position(), playerPos);
        if (d > attackRange)
            cycle::StepToward(gameObject(), playerPos, _speed * deltaTime());
        else
            StartRoutine(AttackSequence());
    }
    directionNorm = cycle::DirectionTo(gameObject().position(), playerPos);
    cycle::Face(*anim, directionNorm);
}

// One attack at a time; the crack comes from the animation.
Routine shroom01AI::AttackSequence() {
    anim->SetBool("isAttacking", true);
    isAttacking = true;
    co_await WaitForSeconds(attackRate);
    isAttacking = false;
    anim->SetBool("isAttacking", false);
}

void shroom01AI::Attack() {
    GameObject* player = target.get();
    if (!player) return;
    Instantiate(crack.object, player->position() - attackOffset, 0.0f);
}

void shroom01AI::ChangeAttackAnim() { anim->SetBool("isAttacking", false); }

// T1–T2.
void shroom01AI::StatusControl() {
    if (life <= 0.0f) DeathSequence();
    if (!_knockbackStatus) body->SetVelocity({});
}

// D1–D7, the gold through the run state's IncreaseGold.
void shroom01AI::DeathSequence() {
    Vec3 at = gameObject().position();
    cycle::PlayAtPoint(*this, dead, at);
    Destroy(&gameObject());
    cycle::ReportDeath(*spawner);
    cycle::PayGold(*gameManager, value, cycle::GoldPath::IncreaseGold);
    SpawnBuffs();
    Instantiate(splash.object, at, 0.0f);
}

// B1–B3.
void shroom01AI::SpawnBuffs() {
    cycle::BuffRoll roll = cycle::RollBuff(random(), kBuffKinds);
    cycle::DropBuff(*this, buffs, roll, kBuffChance, gameObject().position());
}

// H1–H3.
void shroom01AI::TakeDamage(int dmg) {
    life -= static_cast<float>(dmg);
    OnHealtPctChanged.Raise(life / _maxLife);
    _audio->PlayOneShot(hit);
}

// L1–L2.
void shroom01AI::TakeDamageLoc(Vec3 dir) {
    DamageDirection(dir);
    StartRoutine(Knockback());
}

void shroom01AI::DamageDirection(Vec3 lc) { damageDir = cycle::DirectionTo(gameObject().position(), lc); }

// K1–K5.
Routine shroom01AI::Knockback() { return cycle::Knockback(*this, body, damageDir, kKnockback, _knockbackStatus); }

// E1.
void shroom01AI::OnCollisionEnter(const Contact& contact) {
    cycle::StopOnEnemyContact(*this, *body, contact, cycle::ContactLine::Written);
}

}  // namespace game
