// The stress scene: the level scene "Game01" from the real level data, with
// N slimes (the director's first enemy template) chasing the player, who
// walks in a circle and fires the pistol, and M player bullets (the player's
// bullet template) in flight. The scene keeps its size: the director spawns
// nothing (its spawn calls and pickup routines are stopped and its first
// pickups removed), the player cannot die, the bullets do no damage, and
// the shots in flight, the player's own included, are kept at M by putting
// new ones in as others leave or hit.
#pragma once

#include <memory>
#include <vector>

#include "app/session.h"
#include "raw_box2d.h"

namespace bench {

class StressScene {
public:
    StressScene(int enemies, int bullets, uint64_t seed = 1);
    // "" when the scene could be built, else why not.
    const std::string& problem() const { return problem_; }

    // One step: the input of the step, the world's step (what is timed),
    // then the scene's upkeep.
    void BeforeStep();
    void AfterStep();
    void Step() {
        BeforeStep();
        world().Step();
        AfterStep();
    }
    engine::World& world() { return *session_.world; }
    // Shots in flight: the scene's own and the player's.
    int liveBullets() const { return ownBullets_ + playerBullets_; }
    int contactCount();
    int bodyCount();
    // The bodies, shapes, speeds and filters of the templates, for the raw
    // Box2D baseline.
    const RawSetup& rawSetup() const { return setup_; }

private:
    void AddBullet();
    void ReadSetup(const engine::GameObject& enemy, const engine::GameObject& bullet, engine::GameObject& player);
    void StopTheDirector(engine::GameObject& director);

    app::Session session_;
    std::string problem_;
    engine::ObjectRef player_;
    engine::ObjectRef bulletTemplate_;
    std::vector<engine::ObjectRef> bullets_;  // the scene's own, oldest first
    int wantedBullets_ = 0;
    int ownBullets_ = 0, playerBullets_ = 0;
    RawSetup setup_;
    unsigned rng_ = kPlacementSeed;
    int steps_ = 0;
};

}  // namespace bench
