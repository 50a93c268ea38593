/*
 * Opens the level scene headless, silences its spawning, copies the templates' physics values into
 * setup_ and fills the scene with monsters and shots. Each step then runs BeforeStep, which sets
 * the input, the world's step, and AfterStep, which restores the player's life and ammunition and
 * brings the number of shots back to wantedBullets_. If problem_ is not empty, construction
 * stopped early and the scene must not be stepped.
 */
#include "stress_scene.h"

#include <box2d/box2d.h>

#include "enemies/EnemyAI.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "game/scene_contract.h"
#include "levels/ItemSpawner.h"
#include "levels/SpawnManager.h"
#include "player/Bullet.h"
#include "player/PlayerMovement.h"

namespace bench {

namespace {

// The collision filter that the engine gives a collider on `layer`.
void FilterOf(engine::World& w, int layer, uint16_t& category, uint16_t& mask) {
    // Each layer is one bit of Box2D's 16-bit filter: layer 3 gives category 8, and colliding with
    // layers 0 and 3 gives mask 9. A layer outside 0 to 15 gets category 0.
    category = static_cast<uint16_t>(layer >= 0 && layer < 16 ? 1u << layer : 0u);
    mask = 0;
    for (int other = 0; other < 16; ++other)
        if (w.physics().LayersCollide(layer, other)) mask = static_cast<uint16_t>(mask | (1u << other));
}

// The circle of an object's (or a template's) collider, body and layer.
RawCircle CircleOf(engine::World& w, const engine::GameObject& o) {
    // What the object lacks keeps RawCircle's default: radius 0.5 without a circle collider, mass
    // 1 without a body.
    RawCircle c;
    if (auto* col = o.GetComponent<engine::CircleCollider>()) {
        c.radius = col->radius;
        c.offsetX = col->offset.x;
        c.offsetY = col->offset.y;
        c.sensor = col->isTrigger;
    }
    if (auto* b = o.GetComponent<engine::Body>()) c.mass = b->mass;
    FilterOf(w, o.layer(), c.category, c.mask);
    return c;
}

}  // namespace

StressScene::StressScene(int enemies, int bullets, uint64_t seed) : wantedBullets_(bullets) {
    app::Options o;
    o.headless = true;
    o.dataDir = ARENA_SOURCE_DATA;
    o.seed = seed;
    o.scene = game::kSceneLevel;
    int code = 0;
    problem_ = app::OpenSession(o, nullptr, session_, code);
    if (!problem_.empty()) return;
    engine::World& w = world();
    // Log output, kept log lines and recorded sounds are switched off, so that they add nothing to
    // the measured steps.
    w.log().lineStream = nullptr;
    w.log().errorStream = nullptr;
    w.log().keepLines = false;
    w.audio().recordPlays = false;
    w.Step();  // the level scene loads and starts

    // These lookups need the step above, which brings the level's objects in. The checks below let
    // ReadSetup and StopTheDirector use the components without testing them again.
    engine::GameObject* player = w.FindWithTag(game::kTagPlayer);
    engine::GameObject* director = w.FindWithTag(game::kTagSpawnManager);
    auto* pm = player ? player->GetComponent<game::PlayerMovement>() : nullptr;
    auto* sm = director ? director->GetComponent<game::SpawnManager>() : nullptr;
    if (!pm || !sm || sm->_enemies.empty() || !sm->_enemies[0] || !pm->bullet ||
        !sm->_enemies[0].get()->GetComponent<game::EnemyAI>() ||
        !pm->bullet.get()->GetComponent<game::Bullet>()) {
        problem_ = "the level scene lacks the player, the director, an enemy template or the bullet template";
        return;
    }
    StopTheDirector(*director);
    // Read before the monsters and shots go in, while the player still stands where the level put
    // it.
    ReadSetup(*sm->_enemies[0].get(), *pm->bullet.get(), *player);
    player_ = engine::ObjectRef(player);
    bulletTemplate_ = pm->bullet.object;
    pm->GetItem(1, 0.0f);  // a pistol that pushes but never kills
    // Large enough not to run out within a step; AfterStep sets both values again after each one.
    pm->ammo = 1 << 30;
    pm->currentLife = 1e9f;

    // The same draws in the same order as the raw baseline's.
    for (int i = 0; i < enemies; ++i) {
        float x = Uniform(rng_, kPlaceMinX, kPlaceMaxX);
        float y = Uniform(rng_, kPlaceMinY, kPlaceMaxY);
        w.Instantiate(sm->_enemies[0].get(), {x, y, 0}, 0);
    }
    for (int i = 0; i < bullets; ++i) AddBullet();
    // AddBullet does not count what it adds, so its callers keep ownBullets_ up to date.
    ownBullets_ = bullets;
}

void StressScene::StopTheDirector(engine::GameObject& director) {
    // No monsters, weapons or ammunition come: the scene holds only what
    // the benchmark puts in.
    auto* sm = director.GetComponent<game::SpawnManager>();
    // Cancels the pending start call, stops the routines already running and sets the stop flags,
    // so that spawning is shut off at each of these stages.
    sm->CancelInvoke(game::kCallStartSpawners);
    sm->StopAllRoutines();
    sm->stop = true;
    sm->stopWeaponSpawn = true;
    if (auto* items = director.GetComponent<game::ItemSpawner>()) {
        items->StopAllRoutines();
        items->_stop = true;
    }
    for (engine::GameObject* item : world().FindAllWithTag(game::kTagItem)) {
        // Deactivated as well as destroyed, as an object can still be listed while its destruction
        // is only requested.
        item->SetActive(false);
        world().Destroy(*item);
    }
}

// Fills setup_ for the raw baseline. The arena rectangle is not read from the level and keeps
// RawSetup's defaults.
void StressScene::ReadSetup(const engine::GameObject& enemy, const engine::GameObject& bullet,
                            engine::GameObject& player) {
    engine::World& w = world();
    setup_.enemy = CircleOf(w, enemy);
    setup_.bullet = CircleOf(w, bullet);
    setup_.player = CircleOf(w, player);
    const auto* ai = enemy.GetComponent<game::EnemyAI>();
    setup_.enemySpeed = ai->_speed;
    setup_.enemyReach = ai->_attackRange;
    setup_.bulletSpeed = bullet.GetComponent<game::Bullet>()->_speed;
    setup_.playerSpeed = player.GetComponent<game::PlayerMovement>()->_speed;
    engine::Vec3 at = player.position();
    setup_.playerX = at.x;
    setup_.playerY = at.y;
    // The walls: every solid box that no body carries.
    for (engine::GameObject* o : w.LiveObjects()) {
        auto* box = o->GetComponent<engine::BoxCollider>();
        // Triggers block nothing, boxes with a body are not static walls, and inactive objects
        // take no part.
        if (!box || box->isTrigger || box->attachedBody() || !o->activeInHierarchy()) continue;
        RawBox b;
        engine::Vec3 p = o->position();
        b.x = p.x + box->offset.x;
        b.y = p.y + box->offset.y;
        // Box2D takes half sizes: a box at x = 10 with offset 0.5 and width 4 becomes centre 10.5,
        // half width 2.
        b.halfWidth = box->size.x * 0.5f;
        b.halfHeight = box->size.y * 0.5f;
        FilterOf(w, o->layer(), b.category, b.mask);
        setup_.walls.push_back(b);
    }
}

// Draws x, y and angle in the order of RawBox2D::Place, or the two scenes would start differently.
// Appending keeps bullets_ oldest first, which the trimming in AfterStep relies on.
void StressScene::AddBullet() {
    float x = Uniform(rng_, kPlaceMinX, kPlaceMaxX);
    float y = Uniform(rng_, kPlaceMinY, kPlaceMaxY);
    float degrees = Uniform(rng_, 0, 360);
    engine::GameObject* b = world().Instantiate(bulletTemplate_.get(), {x, y, 0}, degrees);
    bullets_.emplace_back(b);
}

int StressScene::contactCount() { return world().physics().b2().GetContactCount(); }
int StressScene::bodyCount() { return world().physics().b2().GetBodyCount(); }

void StressScene::BeforeStep() {
    // The player walks in a circle and taps the attack button.
    StickAt stick = PlayerStick(steps_);
    engine::Input& in = world().input();
    in.SetAxis(game::kAxisHorizontal, stick.x);
    in.SetAxis(game::kAxisVertical, stick.y);
    // Down for ten steps and up for ten, so a new press comes every 20 steps: 0 to 9 down, 10 to
    // 19 up.
    in.SetButton(game::kButtonAttack, steps_ % 20 < 10);
}

void StressScene::AfterStep() {
    // Advances the clock that BeforeStep reads; without this call the stick would stand still.
    ++steps_;
    if (auto* pm = player_ ? player_->GetComponent<game::PlayerMovement>() : nullptr) {
        pm->currentLife = 1e9f;
        pm->ammo = 1 << 30;
    }
    // Closes the gaps in place and keeps the order: A, gone, C becomes A, C. As j never passes i,
    // no entry is overwritten before it is read.
    size_t j = 0;
    for (size_t i = 0; i < bullets_.size(); ++i)
        if (bullets_[i] && !bullets_[i]->destroyRequested()) bullets_[j++] = bullets_[i];
    bullets_.resize(j);
    // The player's shots are copies of the same template.
    int inFlight = 0;
    const std::string& name = bulletTemplate_->name();
    for (engine::GameObject* o : world().LiveObjects())
        inFlight += o->name() == name && o->activeInHierarchy() && !o->destroyRequested();
    ownBullets_ = static_cast<int>(bullets_.size());
    // The count by name covers both kinds, so the rest are the player's: 503 in flight with 498
    // own leaves 5.
    playerBullets_ = inFlight - ownBullets_;
    // The oldest of the scene's own give way to the player's new ones.
    size_t drop = 0;
    // With 500 wanted and 498 + 5 in flight, the three oldest go. If the player's shots alone
    // exceed the target, the loop ends when bullets_ is used up and the total stays above it.
    while (ownBullets_ + playerBullets_ > wantedBullets_ && drop < bullets_.size()) {
        engine::GameObject& old = *bullets_[drop++];
        old.SetActive(false);
        world().Destroy(old);
        --ownBullets_;
    }
    // Erased in one go after the loop, so that the indices in drop stay valid while it runs.
    bullets_.erase(bullets_.begin(), bullets_.begin() + static_cast<long>(drop));
    while (ownBullets_ + playerBullets_ < wantedBullets_) {
        AddBullet();
        ++ownBullets_;
    }
}

}  // namespace bench
