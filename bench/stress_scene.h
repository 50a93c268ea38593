// The stress scene: the level scene "Game01" from the real level data, with
// N slimes (the director's first enemy template) chasing the player, who
// walks in a circle and fires the pistol, and M player bullets (the player's
// bullet template) in flight, kept at M by putting new ones in as old ones
// leave. The player cannot die and the bullets do no damage, so the scene
// stays the same size for as long as it runs.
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
    int liveBullets() const;
    // The shapes and masses of the monster and bullet templates, for the
    // raw Box2D baseline.
    RawShape shapes() const { return shapes_; }

private:
    void AddBullet();

    app::Session session_;
    std::string problem_;
    engine::ObjectRef player_;
    engine::ObjectRef bulletTemplate_;
    std::vector<engine::ObjectRef> bullets_;
    int wantedBullets_ = 0;
    RawShape shapes_;
    unsigned rng_ = 12345;
    int steps_ = 0;
};

}  // namespace bench
