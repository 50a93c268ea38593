#include "stress_scene.h"

#include <cmath>

#include "engine/input.h"
#include "engine/physics.h"
#include "game/scene_contract.h"
#include "levels/SpawnManager.h"
#include "player/PlayerMovement.h"

namespace bench {

namespace {
// Inside the level scene's walls, where pickups may lie too.
constexpr float kMinX = -23, kMaxX = 38, kMinY = -23, kMaxY = 8;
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
    w.log().lineStream = nullptr;
    w.log().errorStream = nullptr;
    w.log().keepLines = false;
    w.audio().recordPlays = false;
    w.Step();  // the level scene loads and starts

    engine::GameObject* player = w.FindWithTag(game::kTagPlayer);
    engine::GameObject* director = w.FindWithTag(game::kTagSpawnManager);
    auto* pm = player ? player->GetComponent<game::PlayerMovement>() : nullptr;
    auto* sm = director ? director->GetComponent<game::SpawnManager>() : nullptr;
    if (!pm || !sm || sm->_enemies.empty() || !sm->_enemies[0] || !pm->bullet) {
        problem_ = "the level scene lacks the player, the director, an enemy template or the bullet template";
        return;
    }
    auto radiusAndMass = [](const engine::GameObject* t, float& radius, float& mass) {
        if (auto* c = t->GetComponent<engine::CircleCollider>()) radius = c->radius;
        if (auto* b = t->GetComponent<engine::Body>()) mass = b->mass;
    };
    radiusAndMass(sm->_enemies[0].get(), shapes_.enemyRadius, shapes_.enemyMass);
    float bulletMass = 1;
    radiusAndMass(pm->bullet.get(), shapes_.bulletRadius, bulletMass);
    player_ = engine::ObjectRef(player);
    bulletTemplate_ = pm->bullet.object;
    pm->GetItem(1, 0.0f);  // a pistol that pushes but never kills
    pm->ammo = 1 << 30;
    pm->currentLife = 1e9f;

    for (int i = 0; i < enemies; ++i)
        w.Instantiate(sm->_enemies[0].get(), {Uniform(rng_, kMinX, kMaxX), Uniform(rng_, kMinY, kMaxY), 0}, 0);
    for (int i = 0; i < bullets; ++i) AddBullet();
}

void StressScene::AddBullet() {
    engine::GameObject* b = world().Instantiate(bulletTemplate_.get(),
                                                {Uniform(rng_, kMinX, kMaxX), Uniform(rng_, kMinY, kMaxY), 0},
                                                Uniform(rng_, 0, 360));
    bullets_.emplace_back(b);
}

int StressScene::liveBullets() const {
    int n = 0;
    for (const engine::ObjectRef& b : bullets_) n += static_cast<bool>(b);
    return n;
}

void StressScene::BeforeStep() {
    // The player walks in a circle and taps the attack button.
    float t = static_cast<float>(steps_) / 60.0f;
    engine::Input& in = world().input();
    in.SetAxis(game::kAxisHorizontal, std::cos(t));
    in.SetAxis(game::kAxisVertical, std::sin(t));
    in.SetButton(game::kButtonAttack, steps_ % 20 < 10);
}

void StressScene::AfterStep() {
    ++steps_;
    if (auto* pm = player_ ? player_->GetComponent<game::PlayerMovement>() : nullptr) {
        pm->currentLife = 1e9f;
        pm->ammo = 1 << 30;
    }
    size_t j = 0;
    for (size_t i = 0; i < bullets_.size(); ++i)
        if (bullets_[i]) bullets_[j++] = bullets_[i];
    bullets_.resize(j);
    while (static_cast<int>(bullets_.size()) < wantedBullets_) AddBullet();
}

}  // namespace bench
