// The shared steps of the enemy cycle (see EnemyCycle.h).
#include "enemies/EnemyCycle.h"

#include <cmath>
#include <optional>

#include "engine/log.h"
#include "engine/sprite.h"
#include "game/GameManager.h"
#include "game/arena_rules.h"
#include "game/scene_contract.h"
#include "levels/SpawnManager.h"

namespace game::cycle {

using namespace engine;

// Steps that the monster and shot classes call from their own set-up, frame, hit and death code.
// Nothing is stored here: what must last between calls, such as the next bite time or the pushing
// flag, belongs to the caller and comes in by reference. Damage travels as messages, sent by a
// strike circle or a shot's contact. A death reports to the director, pays gold, then rolls for a
// drop and hands that roll to the drop step. The checks test level data and return an empty string
// when it passes, otherwise the complaint.
ObjectRef FindPlayer(const Behaviour& self) { return self.FindWithTag(kTagPlayer); }

// The reference comes back empty both when no object carries the tag and when that object lacks
// the component.
Ref<SpawnManager> FindDirector(const Behaviour& self) {
    GameObject* o = self.FindWithTag(kTagSpawnManager).get();
    return Ref<SpawnManager>(o ? o->GetComponent<SpawnManager>() : nullptr);
}

Ref<GameManager> FindRunState(const Behaviour& self) {
    GameObject* o = self.FindWithTag(kTagGameController).get();
    return Ref<GameManager>(o ? o->GetComponent<GameManager>() : nullptr);
}

Vec3 DirectionTo(const Vec3& from, const Vec3& to) { return Normalized(to - from); }

void StepToward(GameObject& self, const Vec3& to, float maxStep) {
    self.SetPosition(PlaneStep(self.position(), to, maxStep));
}

void StepTowardInSpace(GameObject& self, const Vec3& to, float maxStep) {
    self.SetPosition(MoveTowards(self.position(), to, maxStep));
}

void Face(Animator& anim, const Vec3& direction, FacingAxes axes) {
    anim.SetFloat("dirX", direction.x);
    if (axes == FacingAxes::XY) anim.SetFloat("dirY", direction.y);
}

void Hurt(Behaviour& attacker, const ObjectRef& target, float amount) {
    attacker.SendMessage(target, kMsgTakeDamage, amount);
    // Sends the attacker's position, not a direction; the receiver works out the direction from
    // its own place.
    if (target) attacker.SendMessage(target, kMsgTakeDamageLoc, attacker.gameObject().position());
}

// True means a collider was found in the circle, not that its object reacted to the message. At
// most one collider is struck per call.
bool Strike(Behaviour& attacker, const Blow& blow) {
    Collider* hit = attacker.world().physics().OverlapCircle(Vec2{blow.centre.x, blow.centre.y}, blow.radius, blow.mask);
    if (!hit) return false;
    // Held by handle: the first message may end the target.
    ObjectRef target(&hit->gameObject());
    if (blow.withLocation)
        Hurt(attacker, target, blow.amount);
    else
        attacker.SendMessage(target, kMsgTakeDamage, blow.amount);
    return true;
}

// Only a hit starts the cooldown, so a bite that misses is tried again on the next call. A hit at
// time 10 with rate 3 stores 13 in canAttack.
bool StrikeOnCooldown(Behaviour& attacker, const Blow& blow, float& canAttack, float rate) {
    if (!rules::IsLater(attacker.time(), canAttack)) return false;
    if (!Strike(attacker, blow)) return false;
    canAttack = static_cast<float>(attacker.time() + rate);
    return true;
}

bool RemoveOutsideArena(Behaviour& shot) {
    if (!rules::OutsideArena(shot.gameObject().position())) return false;
    shot.Destroy(&shot.gameObject());
    return true;
}

bool ShotHit(Behaviour& shot, const Contact& contact, float amount) {
    if (!contact.CompareTag(kTagPlayer)) return false;
    Hurt(shot, contact.other, amount);
    shot.Destroy(&shot.gameObject());
    return true;
}

void Tint(GameObject& self, const Color& color) {
    Sprite* sprite = self.GetComponent<Sprite>();
    if (!sprite) RaiseFault("no Sprite to tint on \"" + self.name() + "\"");
    sprite->color = color;
}

// damageDir points toward the source, hence the minus: direction (1, 0) with strength 10 gives the
// impulse (-10, 0).
void PushAway(Body& body, const Vec3& damageDir, float strength) {
    Vec3 impulse = damageDir * -strength;
    body.AddImpulse(Vec2{impulse.x, impulse.y});
}

// body, damageDir and push are taken by value, so a later hit cannot change them during the wait.
// self and pushing are references and must outlive the routine.
Routine Knockback(Behaviour& self, Ref<Body> body, Vec3 damageDir, Push push, bool& pushing) {
    Tint(self.gameObject(), Color::Red());
    // A kinematic body does not respond to impulses, so this must come before the push.
    if (push.dynamicWhilePushed) body->SetKinematic(false);
    // While this flag is down, the slime's status step zeroes its velocity every frame, which
    // would cancel the push.
    pushing = true;
    PushAway(*body, damageDir, push.strength);
    co_await WaitForSeconds(push.seconds);
    if (push.dynamicWhilePushed) body->SetKinematic(true);
    body->SetVelocity({});
    pushing = false;
    // Ends on white, not on a remembered earlier colour.
    Tint(self.gameObject(), Color::White());
}

Routine DamageFlash(Behaviour& self, float seconds) {
    Tint(self.gameObject(), Color::Red());
    co_await WaitForSeconds(seconds);
    Tint(self.gameObject(), Color::White());
}

bool StopOnEnemyContact(Behaviour& self, Body& own, const Contact& contact, ContactLine line) {
    if (!contact.CompareTag(kTagEnemy)) return false;
    own.SetVelocity({});
    if (line == ContactLine::Written) self.log().Line("Collision vector3 zero");
    contact.otherBody->SetVelocity({});
    return true;
}

void PlayAtPoint(Behaviour& self, const SoundRef& clip, const Vec3& at) { self.world().audio().PlayClipAtPoint(clip, at); }

void LowerEnemyCounter(SpawnManager& director) { director.enemyCounter -= 1; }

// The count falls first, so EnemyCheck already sees the total without this monster.
void ReportDeath(SpawnManager& director) {
    LowerEnemyCounter(director);
    director.EnemyCheck();
}

void PayGold(GameManager& runState, int value, GoldPath path) {
    if (path == GoldPath::Field)
        runState.gold += value;
    else
        runState.IncreaseGold(value);
}

// Both numbers are drawn even when nothing will drop, index first, so each call takes the same
// draws from the generator. With kinds 2 the index is 0 or 1.
BuffRoll RollBuff(Random& random, int kinds) {
    BuffRoll r;
    r.index = random.Range(0, kinds);
    r.roll = random.Value();
    return r;
}

void WriteRoll(Behaviour& self, const BuffRoll& roll) { self.log().Line("Chance: " + FormatFloat(roll.roll)); }

bool DropBuff(Behaviour& self, const std::vector<TemplateRef>& buffs, const BuffRoll& roll, double chance,
              const Vec3& at) {
    // The comparison is strict: with chance 0.1 a roll of 0.05 drops an item and a roll of 0.5
    // does not.
    if (!(static_cast<double>(roll.roll) < chance)) return false;
    self.Instantiate(At(buffs, roll.index).object, at, 0.0f);
    return true;
}

std::string CheckBuffs(const std::vector<TemplateRef>& buffs, int kinds) {
    if (buffs.size() < static_cast<size_t>(kinds))
        return "buffs: needs at least " + std::to_string(kinds) + " support-item templates, has " +
               std::to_string(buffs.size());
    // Only the first `kinds` elements can be drawn, so later ones may be empty.
    for (int i = 0; i < kinds; ++i)
        if (!buffs[static_cast<size_t>(i)]) return "buffs: element " + std::to_string(i) + " names no template";
    return "";
}

// Life is divided by this value for the health fraction, so zero is refused; NaN fails the
// comparison too.
std::string CheckMaxLife(float maxLife) { return maxLife > 0.0f ? "" : "_maxLife: must be above 0"; }

std::string CheckTemplate(const TemplateRef& t, const char* field) {
    return t ? "" : std::string(field) + ": needs a template";
}

std::string CheckStrikePoint(const ObjectRef& point) { return point ? "" : "attackPos: needs the strike point"; }

namespace {

// Every clip an animator state can show.
std::vector<const AnimationClip*> ClipsOf(const AnimatorState& state) {
    std::vector<const AnimationClip*> out;
    if (state.clip) out.push_back(state.clip);
    // Directional clips are added without a null test, so the caller has to skip empty entries.
    for (const DirectionalClip& d : state.clips) out.push_back(d.clip);
    for (const auto& [set, clips] : state.sets)
        for (const DirectionalClip& d : clips) out.push_back(d.clip);
    return out;
}

// The strike-point index an animation event passes, as the operation
// receives it (a float is rounded), or none.
std::optional<long long> IndexArgument(const Arg& a) {
    if (const int* i = std::get_if<int>(&a)) return *i;
    if (const float* f = std::get_if<float>(&a)) return std::llround(*f);
    return std::nullopt;
}

}  // namespace

std::string CheckStrikePoints(const Behaviour& self, const std::vector<ObjectRef>& points, std::string_view operation) {
    if (points.empty()) return "attackPos: needs at least one strike point";
    for (size_t i = 0; i < points.size(); ++i)
        if (!points[i]) return "attackPos: element " + std::to_string(i) + " names no object";
    const Animator* anim = self.gameObject().GetComponent<Animator>();
    // Without an animator or controller there are no clip events to compare, so the points alone
    // decide.
    if (!anim || !anim->controller) return "";
    for (const AnimatorState& state : anim->controller.controller->states)
        for (const AnimationClip* clip : ClipsOf(state)) {
            if (!clip) continue;
            for (const AnimationEvent& e : clip->events) {
                if (e.operation != operation) continue;
                std::optional<long long> index = IndexArgument(e.argument);
                // The empty case is tested first because the other tests read the index. With 2
                // points, 0 and 1 pass, while 2, -1 or a missing number is reported.
                if (!index || *index < 0 || static_cast<size_t>(*index) >= points.size())
                    return "attackPos: the clip \"" + clip->name + "\" strikes at point " +
                           (index ? std::to_string(*index) : std::string("(none)")) + " of " +
                           std::to_string(points.size());
            }
        }
    return "";
}

}  // namespace game::cycle
