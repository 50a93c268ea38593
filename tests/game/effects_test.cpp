// Effect lifetimes: an effect removed by its animation's last event, and
// one removed half a second of game time after it first runs.
#include "game/FXDestroy.h"
#include "game/ParticleDestroy.h"
#include "game/game_classes.h"
#include "support/world_fixture.h"

using namespace engine;
using namespace testing_support;

TEST(Effects, FXDestroyGoesAtTheEndOfItsClipAndParticleDestroyAfterHalfASecond) {
    World w;
    game::RegisterGameClasses();
    DataFiles f;
    f.sprites = {"palette\nk #000000\n\nframe puff\nk\n"};
    f.animations = {R"({"clips": [{"name": "puff", "length": 0.4, "loop": false, "frames": ["puff"],
                        "events": [{"time": 0.4, "call": "DestroySequence"}]}],
                        "controllers": [{"name": "Puff", "states": [{"name": "p", "clip": "puff"}]}]})"};
    f.templates = {R"({"templates": [
        {"name": "Splash", "components": [{"type": "Sprite"}, {"type": "Animator", "controller": "Puff"}, {"type": "FXDestroy"}]},
        {"name": "Sparkle", "components": [{"type": "ParticleDestroy"}]}
    ]})"};
    ASSERT_EQ(Load(w, f), "");
    ObjectRef splash(w.Instantiate(w.FindTemplate("Splash")));
    ObjectRef sparkle(w.Instantiate(w.FindTemplate("Sparkle")));
    Steps(w, 23);
    EXPECT_TRUE(splash);
    Steps(w, 1);  // 0.4 s: the last event
    EXPECT_FALSE(splash);
    w.SetTimeScale(0.0f);
    Steps(w, 60);
    EXPECT_TRUE(sparkle) << "paused time does not count";
    w.SetTimeScale(1.0f);
    Steps(w, 6);  // t = 0.5: it started at the first step (t = 1/60)
    EXPECT_TRUE(sparkle);
    Steps(w, 1);  // 0.5 s after its start
    EXPECT_FALSE(sparkle);
}
