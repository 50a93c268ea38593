// The penguin wizard boss (see PenguinWizardAI.h). Its numbers are here, at
// the top; the spells' objects are its templates.
#include "bosses/PenguinWizardAI.h"

#include "bosses/BossSteps.h"
#include "enemies/EnemyCycle.h"
#include "engine/log.h"
#include "game/GameManager.h"
#include "game/arena_rules.h"
#include "levels/SpawnManager.h"

namespace game {

using namespace engine;

namespace {
// The spell draw: up to 0.2 a shield, up to 0.5 a bolt, up to 0.7 a sword,
// above a spike.
constexpr float kShieldUpTo = 0.2f;
constexpr float kBoltUpTo = 0.5f;
constexpr float kSwordUpTo = 0.7f;
constexpr float kShieldPoints = 50.0f;  // added by every shield cast
constexpr float kFlash = 0.2f;          // seconds of red after a hit
}  // namespace

void PenguinWizardAI::Describe(ClassBuilder<PenguinWizardAI>& c) {
    c.Name("PenguinWizardAI");  // and the fields declared in the header
    c.Operation("TakeDamage", &PenguinWizardAI::TakeDamage);
    c.Operation("TakeDamageLoc", &PenguinWizardAI::TakeDamageLoc);
    c.Operation("DoAttack", &PenguinWizardAI::DoAttack);
    c.Operation("AnimationFinisher", &PenguinWizardAI::AnimationFinisher);
    c.Operation("FrostShield", &PenguinWizardAI::FrostShield);
    c.Operation("FrostBolt", &PenguinWizardAI::FrostBolt);
    c.Operation("FrostSword", &PenguinWizardAI::FrostSword);
    c.Operation("FrostSpike", &PenguinWizardAI::FrostSpike);
    // The divisor of the life and shield fractions that the bar shows.
    c.Check([](const PenguinWizardAI& b) -> std::string { return b._maxLife > 0.0f ? "" : "_maxLife: must be above 0"; });
    c.Check([](const PenguinWizardAI& b) -> std::string {
        if (!b.frostShield) return "frostShield: needs the shield object";
        if (!b.frostBolt) return "frostBolt: needs the bolt's template";
        if (!b.frostRune) return "frostRune: needs the rune's template";
        if (!b.frostSword) return "frostSword: needs the sword's template";
        return b.particle ? "" : "particle: needs the death effect";
    });
}

void PenguinWizardAI::Start() {
    spawner = cycle::FindDirector(*this);
    life = _maxLife;
    gManager = cycle::FindRunState(*this);
    target = cycle::FindPlayer(*this);
    anim = gameObject().GetComponent<Animator>();
    RaiseShield();
    OnHealtPctChanged.Raise(life / _maxLife);
    _audio = gameObject().GetComponent<SoundSource>();
}

void PenguinWizardAI::Update() {
    Movement();
    StatusCheck();
}

void PenguinWizardAI::Movement() {
    GameObject* player = target.get();
    if (!player) return;
    Vec3 playerPos = player->position();
    float d = PlaneDistance(playerPos, gameObject().position());
    if (d > _attackRange) {
        if (canMove) cycle::StepTowardInSpace(gameObject(), playerPos, _speed * deltaTime());
    } else if (!isCasting) {
        Attack();
    }
    directionNorm = cycle::DirectionTo(gameObject().position(), playerPos);
    cycle::Face(*anim, directionNorm);
}

void PenguinWizardAI::Attack() {
    if (!rules::IsLater(time(), canAttack)) return;
    isCasting = true;
    int spell = ChooseAttackType();
    // One shield at a time: a shield drawn while one is up is a bolt.
    _attackID = isShieldEnabled && spell == kShield ? kBolt : spell;
    anim->SetBool("isAttacking", true);
    canMove = false;
    canAttack = static_cast<float>(time()) + _attackRate;
}

int PenguinWizardAI::ChooseAttackType() {
    float r = random().Value();
    if (r <= kShieldUpTo) return kShield;
    if (r <= kBoltUpTo) return kBolt;
    if (r <= kSwordUpTo) return kSword;
    return kSpike;
}

void PenguinWizardAI::DoAttack() {
    if (doAttackStart) return;
    doAttackStart = true;
    _audio->PlayOneShot(cast);
    switch (_attackID) {
        case kShield: FrostShield(); break;
        case kBolt: FrostBolt(); break;
        case kSword: FrostSword(); break;
        default: FrostSpike(); break;
    }
}

void PenguinWizardAI::AnimationFinisher() {
    anim->SetBool("isAttacking", false);
    isCasting = false;
    doAttackStart = false;
    canMove = true;
}

void PenguinWizardAI::FrostShield() {
    log().Line("FROSTSHIELD enabled!");
    frostShield->SetActive(true);
    isShieldEnabled = true;
    _shield += kShieldPoints;
    RaiseShield();
    StartRoutine(FrostShieldTimer());
}

void PenguinWizardAI::FrostBolt() {
    log().Line("FROSTBOLT enabled!");
    Instantiate(frostBolt.object, gameObject().position(), rules::AimDegrees(directionNorm));
}

void PenguinWizardAI::FrostSword() {
    log().Line("FROSTSWORD enabled!");
    Instantiate(frostSword.object, gameObject().position() + offset, rules::AimDegrees(directionNorm));
}

// A player who died during the cast leaves no spot for the rune: none is made.
void PenguinWizardAI::FrostSpike() {
    log().Line("FROSTSPIKE enabled!");
    if (GameObject* player = target.get()) Instantiate(frostRune.object, player->position(), 0.0f);
}

// Every shield cast starts its own; each ends whatever shield is up when it
// runs out.
Routine PenguinWizardAI::FrostShieldTimer() {
    co_await WaitForSeconds(_shieldTime);
    frostShield->SetActive(false);
    _shield = 0.0f;
    isShieldEnabled = false;
    RaiseShield();
}

void PenguinWizardAI::RaiseShield() {
    OnShieldPctChanged.Raise(_shield / _maxLife);
    OnShieldTextChanged.Raise(_shield);
}

// A hit that the shield takes whole plays no sound and shows no flash.
// After a break the shield keeps its remainder (0 or below) until a timer
// sets it to 0; a shield cast in between adds its 50 to it.
void PenguinWizardAI::TakeDamage(int dmg) {
    if (isShieldEnabled) {
        _shield -= static_cast<float>(dmg);
        if (_shield <= 0.0f) {
            _audio->PlayOneShot(hit);
            isShieldEnabled = false;
            life += _shield;
            frostShield->SetActive(false);
            StartRoutine(cycle::DamageFlash(*this, kFlash));
        }
        RaiseShield();
    } else {
        _audio->PlayOneShot(hit);
        life -= static_cast<float>(dmg);
        StartRoutine(cycle::DamageFlash(*this, kFlash));
    }
    OnHealtPctChanged.Raise(life / _maxLife);
}

void PenguinWizardAI::TakeDamageLoc(Vec3 /*dir*/) {}

void PenguinWizardAI::StatusCheck() {
    if (life <= 0.0f) boss::Fall(*this, *spawner, dead, particle);
}

}  // namespace game
