// The autopilot's reading of the world (see bot_view.h): what each kind of
// monster, shot and hazard means to a player, worked out from the same
// level data the player learns it from (speeds, reaches, strike points,
// body sizes).
#include "app/bot_view.h"

#include <algorithm>
#include <cmath>
#include <typeindex>

#include "bosses/Boss1EvilSlimeAI.h"
#include "bosses/ChargeAttack.h"
#include "bosses/FrostRuneScript.h"
#include "bosses/FrostSwordAttack.h"
#include "bosses/PenguinWizardAI.h"
#include "economy/Ammo.h"
#include "economy/Items.h"
#include "economy/SupportItems.h"
#include "enemies/Bat.h"
#include "enemies/BatAINew.h"
#include "enemies/EnemyAI.h"
#include "enemies/EnemyBulletv2.h"
#include "enemies/FlameSpiritBehaviour.h"
#include "enemies/Impale.h"
#include "enemies/PenguinKnightBehaviour.h"
#include "enemies/SelfDestruct.h"
#include "enemies/ShroomCrack.h"
#include "enemies/SpiralMovement.h"
#include "enemies/batAI.h"
#include "enemies/enemyBullet.h"
#include "enemies/icegolemAI.h"
#include "enemies/plantyAI.h"
#include "enemies/shroom01AI.h"
#include "enemies/wormAI.h"
#include "enemies/zombieAI.h"
#include "engine/physics.h"
#include "game/game_classes.h"
#include "game/scene_contract.h"
#include "levels/EnemySpawner.h"
#include "player/Bullet.h"
#include "player/PlayerMovement.h"
#include "player/PlayerRifleAttack.h"

namespace app {

using engine::GameObject;
using engine::Vec3;

Vec3 MotionMemory::Velocity(uint64_t key, const Vec3& position, double time) {
    auto [it, added] = seen_.try_emplace(key, Seen{position, time, true});
    Seen& s = it->second;
    Vec3 v;
    if (!added && time > s.time) v = (position - s.position) * static_cast<float>(1.0 / (time - s.time));
    if (added || time > s.time) {
        s.position = position;
        s.time = time;
    }
    s.fresh = true;
    return {v.x, v.y, 0.0f};
}

void MotionMemory::EndReading() {
    for (auto it = seen_.begin(); it != seen_.end();) {
        if (!it->second.fresh) {
            it = seen_.erase(it);
        } else {
            it->second.fresh = false;
            ++it;
        }
    }
}

namespace {

// The component of exactly class T on the object, found by its class's
// description (a pointer compare: the view is read every step, from every
// object).
template <class T>
T* Own(const GameObject& o) {
    static const engine::ClassInfo* info = nullptr;
    if (!info) info = engine::ClassRegistry::Find(std::type_index(typeid(T)));
    for (const auto& c : o.components())
        if (&c->classInfo() == info) return static_cast<T*>(c.get());
    return nullptr;
}

uint64_t KeyOf(const GameObject& o) { return (static_cast<uint64_t>(o.id().generation) << 32) | o.id().index; }

Vec3 Flat(const Vec3& v) { return {v.x, v.y, 0.0f}; }

// A number a behaviour keeps to itself, read as its state dump reads it
// (the spot a spiral flame circles is where it appeared: a player saw it).
float FieldValue(const engine::Component& c, std::string_view name) {
    const engine::FieldInfo* f = c.classInfo().FindField(name);
    if (!f) return 0.0f;
    engine::Json j = f->dump(c);
    return j.is_number() ? j.get<float>() : 0.0f;
}

// The player's body circle: its centre relative to the player, and radius.
struct Body {
    Vec3 offset;
    float radius = 0.45f;
};

Body BodyOf(const GameObject& o, float fallback) {
    Body b{{}, fallback};
    if (auto* c = Own<engine::CircleCollider>(o)) {
        b.offset = engine::RotateZ(Vec3{c->offset.x, c->offset.y, 0}, o.rotation());
        b.radius = c->radius;
    } else if (auto* box = Own<engine::BoxCollider>(o)) {
        b.offset = engine::RotateZ(Vec3{box->offset.x, box->offset.y, 0}, o.rotation());
        b.radius = 0.5f * std::min(box->size.x, box->size.y);
    }
    return b;
}

// How far a strike circle of `radius` around the strike points reaches a
// player whose body sits at `body` from its position: the farthest point
// offset, the circle and the body together.
float StrikeReach(const GameObject& monster, const std::vector<const GameObject*>& points, float radius,
                  const Body& body) {
    float far = 0.0f;
    for (const GameObject* p : points) {
        if (!p) continue;
        Vec3 rel = Flat(p->position() - monster.position()) - Flat(body.offset);
        far = std::max(far, engine::Length(rel));
    }
    return far + radius + body.radius;
}

// The segment along the longer side of a box collider, as a hazard band.
SeenHazard BoxHazard(const GameObject& o, const engine::BoxCollider& box, const Body& player, float extra) {
    float along = 0.5f * std::max(0.0f, std::fabs(box.size.x - box.size.y));
    bool wide = box.size.x >= box.size.y;
    Vec3 axis = engine::RotateZ(wide ? Vec3{1, 0, 0} : Vec3{0, 1, 0}, o.rotation());
    Vec3 centre =
        Flat(o.position() + engine::RotateZ(Vec3{box.offset.x, box.offset.y, 0}, o.rotation()) - player.offset);
    SeenHazard h;
    h.from = centre - axis * along;
    h.to = centre + axis * along;
    h.outer = 0.5f * std::min(box.size.x, box.size.y) + player.radius + extra;
    return h;
}

// The zombie and the golem: they follow up to their follow range and
// strike from one of their strike points.
template <class FollowerKind>
void ReadFollower(const GameObject& o, const FollowerKind& f, const Body& player, SeenMonster& m) {
    std::vector<const GameObject*> points;
    for (const auto& p : f.attackPos)
        points.push_back(p.get());
    m.speed = f._speed;
    m.stopAt = f._followRange;
    m.reach = StrikeReach(o, points, f._attackRange, player);
}

// Every generation of bat: it follows, and from its range it charges
// through the player to as far beyond, biting on the way: the charge is
// seen as it comes.
template <class BatKind>
void ReadBat(const GameObject& o, const BatKind& bat, const Body& player, SeenMonster& m) {
    m.speed = bat._speed;
    m.keepOut = bat._attackRange;
    m.reach = StrikeReach(o, {bat.attackPos.get()}, bat._attackRadius, player);
    m.pushed = false;
}

void ReadMonster(GameObject& o, const Body& player, SeenMonster& m) {
    const Body body = BodyOf(o, 0.5f);
    m.position = Flat(o.position());
    m.hitCentre = Flat(o.position() + body.offset);
    m.hitRadius = body.radius;
    m.reach = body.radius + player.radius;  // bumping is harmless, but a walk into it is blocked
    if (auto* e = Own<game::EnemyAI>(o)) {
        m.speed = e->_speed;
        m.stopAt = e->_attackRange;
        m.reach = StrikeReach(o, {e->attackPos.get()}, e->_attackRange, player);
    } else if (auto* z = Own<game::zombieAI>(o)) {
        ReadFollower(o, *z, player, m);
    } else if (auto* g = Own<game::icegolemAI>(o)) {
        ReadFollower(o, *g, player, m);
        m.pushed = false;
    } else if (auto* p = Own<game::plantyAI>(o)) {
        m.speed = p->_speed;
        m.stopAt = p->_attackRange;
        m.keepOut = p->_attackRange;  // its shot is aimed where the player stands
    } else if (auto* w = Own<game::wormAI>(o)) {
        m.speed = w->_speed;
        m.stopAt = w->_attackRange;
        m.keepOut = w->_attackRange;
    } else if (auto* s = Own<game::shroom01AI>(o)) {
        m.speed = s->_speed;
        m.stopAt = s->attackRange;
        // Once the player has come this close, its crack opens under the
        // player wherever the player has gone: as sure as a blow.
        m.reach = std::max(m.reach, s->attackRange);
    } else if (auto* bat = Own<game::Bat>(o)) {
        ReadBat(o, *bat, player, m);
    } else if (auto* bat1 = Own<game::batAI>(o)) {
        ReadBat(o, *bat1, player, m);
    } else if (auto* bat3 = Own<game::BatAINew>(o)) {
        ReadBat(o, *bat3, player, m);
    } else if (auto* spirit = Own<game::FlameSpiritBehaviour>(o)) {
        if (spirit->doSelfDestruct) {
            // It swells where it stands and bursts.
            const auto* blast = Own<game::SelfDestruct>(o);
            m.reach = (blast ? blast->_attackRange : 2.5f) + player.radius + engine::Length(Flat(player.offset));
        } else {
            m.speed = spirit->_speed;
            m.stopAt = spirit->_followRange;
            m.keepOut = spirit->_followRange;  // closer, it conjures its whirling flame
        }
    } else if (auto* knight = Own<game::PenguinKnightBehaviour>(o)) {
        m.speed = knight->_speed;
        m.stopAt = knight->_followRange;
        m.reach = StrikeReach(o, {knight->attackPos.get()}, knight->_attackRange, player);
    } else if (auto* b = Own<game::Boss1EvilSlimeAI>(o)) {
        (void)b;
        m.boss = true;
        m.pushed = false;
        m.speed = 0.0f;  // it stands, but for its charges, which are seen as they come
        if (auto* c = Own<game::ChargeAttack>(o)) {
            m.reach = StrikeReach(o, {c->_attackPos.get()}, c->_attackRadius, player);
            // Closer than this, a charge arrives before a step takes the
            // player out of its circle.
            constexpr float kChargeSpeed = 8.0f;
            m.keepOut = m.reach * (1.0f + kChargeSpeed / 5.0f);
        }
    } else if (auto* wz = Own<game::PenguinWizardAI>(o)) {
        m.boss = true;
        m.pushed = false;
        m.speed = wz->_speed;
        m.stopAt = wz->_attackRange;
        m.keepOut = wz->_attackRange;  // it casts only at a player this close
    }
}

void ReadShotOrHazard(GameObject& o, const Body& player, MotionMemory& memory, double time, BotView& v) {
    const Body body = BodyOf(o, 0.25f);
    const Vec3 centre = Flat(o.position() + body.offset - player.offset);
    const float hurt = body.radius + player.radius;
    auto flying = [&](float speed, const Vec3& localAxis) {
        SeenShot s;
        s.position = centre;
        s.velocity = engine::RotateZ(localAxis, o.rotation()) * speed;
        s.radius = hurt;
        v.shots.push_back(s);
    };
    if (auto* b = Own<game::enemyBullet>(o)) {
        flying(b->_speed, {-1, 0, 0});
    } else if (auto* b2 = Own<game::EnemyBulletv2>(o)) {
        flying(b2->_speed, {1, 0, 0});
    } else if (auto* sp = Own<game::SpiralMovement>(o)) {
        // It whirls around its centre on a widening circle: the ring it
        // sweeps in the next second hurts.
        Vec3 c = Vec3{FieldValue(*sp, "x"), FieldValue(*sp, "y"), 0} - Flat(player.offset);
        float grows = sp->_circleGrowSpeed * 60.0f;
        v.hazards.push_back({c, c, std::max(0.0f, sp->_circleSize - hurt), sp->_circleSize + grows + hurt});
    } else if (auto* box = Own<engine::BoxCollider>(o);
               box && (Own<game::ShroomCrack>(o) || Own<game::Impale>(o) || Own<game::FrostSwordAttack>(o))) {
        v.hazards.push_back(BoxHazard(o, *box, player, 0.1f));
    } else {
        // Anything else on the shots' layer is taken for a shot that flies
        // on as it was seen moving.
        SeenShot s;
        s.position = centre;
        s.velocity = memory.Velocity(KeyOf(o), centre, time);
        s.radius = hurt;
        v.shots.push_back(s);
    }
}

}  // namespace

bool ReadBotView(engine::World& w, MotionMemory& memory, BotView& v) {
    v = BotView{};
    v.time = w.time();
    GameObject* player = w.FindWithTag(game::kTagPlayer);
    auto* pm = player ? Own<game::PlayerMovement>(*player) : nullptr;
    if (!pm) {
        memory.EndReading();
        return false;
    }
    const Body body = BodyOf(*player, 0.45f);
    SeenPlayer& me = v.player;
    me.position = Flat(player->position());
    me.life = pm->currentLife;
    me.speed = pm->_speed;
    me.weaponId = pm->hasItem;
    me.damage = pm->PlayerDamage();
    me.ammo = pm->ammo;
    me.canMove = pm->_canMove;
    me.facing = game::FacingOf(Vec3{pm->_lastX, pm->_lastY, 0});
    me.fireRate = pm->_fireRate;
    me.meleeRate = pm->_meleeRate;
    if (auto* rifle = Own<game::PlayerRifleAttack>(*player)) me.rifleRate = rifle->_attackRate;
    if (auto* bullet = pm->bullet.Get<game::Bullet>()) me.bulletSpeed = bullet->_speed;
    if (const GameObject* b = pm->bullet.get()) me.bulletRadius = BodyOf(*b, 0.15f).radius;

    const int enemyShotLayer = w.LayerIndex("EnemyShot");
    const int wallLayer = w.LayerIndex("Wall");
    for (GameObject* o : w.LiveObjects()) {
        if (!o->activeInHierarchy() || o->destroyRequested()) continue;
        if (o->CompareTag(game::kTagEnemy)) {
            SeenMonster m;
            ReadMonster(*o, body, m);
            m.key = KeyOf(*o);
            m.velocity = memory.Velocity(m.key, m.position, v.time);
            v.monsters.push_back(m);
        } else if (o->layer() == enemyShotLayer && enemyShotLayer >= 0) {
            ReadShotOrHazard(*o, body, memory, v.time, v);
        } else if (auto* rune = Own<game::FrostRuneScript>(*o)) {
            // The spike rises where the rune glows: as wide as the spike, and a little more.
            const GameObject* spike = rune->frostImpale.get();
            const auto* box = spike ? Own<engine::BoxCollider>(*spike) : nullptr;
            Vec3 c = Flat(o->position() - body.offset);
            float r = box ? 0.5f * std::max(box->size.x, box->size.y) + std::fabs(box->offset.y) : 0.75f;
            v.hazards.push_back({c, c, 0.0f, r + body.radius + 0.3f});
        } else if (o->CompareTag(game::kTagItem) || o->CompareTag(game::kTagBuff)) {
            const Body pb = BodyOf(*o, 0.5f);
            SeenPickup p;
            p.position = Flat(o->position() + pb.offset - body.offset);
            p.radius = pb.radius + body.radius;
            if (auto* item = Own<game::Items>(*o)) {
                p.kind = PickupKind::Weapon;
                p.weaponId = item->_itemID;
                p.damage = item->_damage;
            } else if (Own<game::Ammo>(*o)) {
                p.kind = PickupKind::Ammo;
            } else if (auto* buff = Own<game::SupportItems>(*o)) {
                if (buff->supItemID == 1) {
                    p.kind = PickupKind::Heal;
                    p.heal = buff->healValue;
                } else if (buff->supItemID == 2) {
                    p.kind = PickupKind::Speed;
                } else {
                    continue;  // an item nobody takes
                }
            } else {
                continue;
            }
            v.pickups.push_back(p);
        } else if (o->layer() == wallLayer && wallLayer >= 0) {
            if (auto* box = Own<engine::BoxCollider>(*o); box && !box->isTrigger) {
                Vec3 c = Flat(o->position() + engine::RotateZ(Vec3{box->offset.x, box->offset.y, 0}, o->rotation()));
                float hx = 0.5f * box->size.x + body.radius, hy = 0.5f * box->size.y + body.radius;
                // Walls stand square; the box grown by the body keeps the
                // player's position out of it.
                v.walls.push_back({c.x - hx - body.offset.x, c.y - hy - body.offset.y, c.x + hx - body.offset.x,
                                   c.y + hy - body.offset.y});
            }
        } else if (Own<game::EnemySpawner>(*o)) {
            v.spawnPoints.push_back(Flat(o->position()));
        }
    }
    memory.EndReading();
    return true;
}

}  // namespace app
