// What the autopilot sees of a level, as plain data: the player, the
// monsters with what a player learns of each kind (how fast it walks, how
// close it stops, how far its blow reaches, how near it may be let before
// it sets off an attack that no step dodges), the shots in flight, the
// hazards on the ground, the pickups, the walls and the spawn points.
// ReadBotView fills it from the world once a step; the tactics
// (bot_tactics.h) decide from it alone, so tests build one by hand.
//
// Distances of blows, shots and hazards are measured to the player's
// position (the object's own), with the player's body circle and the
// strike points' offsets already folded in, so a tactic only compares a
// player position with a disc or a band.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/math.h"
#include "engine/world.h"
#include "player/Facing.h"

namespace app {

// A monster as the player knows it.
struct SeenMonster {
    uint64_t key = 0;        // the same monster has the same key from step to step
    engine::Vec3 position;
    engine::Vec3 velocity;   // seen over the last step, units per second
    float speed = 0.0f;      // it walks toward the player this fast (0: it stands)
    float stopAt = 0.0f;     // and stops this close to the player
    float reach = 0.0f;      // its blow (or its body in a charge) hurts a player whose position is this close
    float keepOut = 0.0f;    // a player this close sets off an attack that no step dodges (0: none)
    engine::Vec3 hitCentre;  // the centre of its body, where a bullet must pass
    float hitRadius = 0.5f;  // the radius of its body
    bool boss = false;
    bool pushed = true;      // a blow throws it back (a melee strike gains room)
};

// A shot in flight: it hurts a player whose position comes within `radius`.
struct SeenShot {
    engine::Vec3 position;  // where it hurts from: the shot's centre less the player's body offset
    engine::Vec3 velocity;
    float radius = 0.5f;
};

// A hazard on the ground: the band around the segment from `from` to `to`
// (a point when they are equal) between `inner` and `outer` hurts.
struct SeenHazard {
    engine::Vec3 from;
    engine::Vec3 to;
    float inner = 0.0f;
    float outer = 0.0f;
};

enum class PickupKind { Weapon, Ammo, Heal, Speed };

struct SeenPickup {
    engine::Vec3 position;  // where the player stands to touch it (its centre less the body offset)
    float radius = 0.9f;    // the player touches it within this of `position`
    PickupKind kind = PickupKind::Ammo;
    int weaponId = 0;       // weapons: the catalogue's id
    float damage = 0.0f;    // weapons: per hit
    float heal = 0.0f;      // healing items: life restored
};

// A wall's box, already grown by the player's body: the player's position
// never lies inside one.
struct SeenWall {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

struct SeenPlayer {
    engine::Vec3 position;
    float life = 100.0f;
    float speed = 5.0f;           // units per second at full stick
    int weaponId = 0;             // 0: none
    float damage = 0.0f;          // of the weapon in hand
    int ammo = 0;
    bool canMove = true;          // false while an attack holds the player
    game::Facing facing = game::Facing::None;  // the last facing, the one a shotgun or a blade uses
    float fireRate = 0.3f;        // the pistol's cooldown
    float meleeRate = 0.5f;       // a strike's cooldown and hold
    float shotgunRate = 0.75f;
    float shotgunHold = 0.3f;     // how long a shotgun blast holds the player
    float rifleRate = 0.125f;
    float bulletSpeed = 14.0f;
    float bulletRadius = 0.15f;
};

struct BotView {
    double time = 0.0;  // game time, seconds
    SeenPlayer player;
    std::vector<SeenMonster> monsters;
    std::vector<SeenShot> shots;
    std::vector<SeenHazard> hazards;
    std::vector<SeenPickup> pickups;
    std::vector<SeenWall> walls;
    std::vector<engine::Vec3> spawnPoints;
};

// Where the objects stood at the last reading, so that a reading can tell
// how fast each moves.
class MotionMemory {
public:
    // The velocity of the object with this key, now at `position` at game
    // time `time` (zero when first seen or when the time stood still).
    engine::Vec3 Velocity(uint64_t key, const engine::Vec3& position, double time);
    // Forgets the objects not seen since the last call.
    void EndReading();

private:
    struct Seen {
        engine::Vec3 position;
        double time = 0.0;
        bool fresh = true;
    };
    std::map<uint64_t, Seen> seen_;
};

// Reads the world as the player sees it. False when there is no player
// (the main menu, or the seconds after a death).
bool ReadBotView(engine::World& world, MotionMemory& memory, BotView& view);

}  // namespace app
