// Animators: transitions on parameters, choices by direction, events once
// per pass of their clip (with their argument), frozen at time scale 0.
#include "engine/animation.h"
#include "engine/sprite.h"

#include "support/world_fixture.h"

using namespace engine;
using namespace testing_support;

namespace {

const char* kSprites = "palette\nk #000000\n\nframe e\nk\n\nframe w\nk\n\nframe n\nk\n\nframe s\nk\n\nframe hit\nk\n";

const char* kAnimations = R"({
  "clips": [
    {"name": "walk_e", "length": 0.5, "frames": ["e"]},
    {"name": "walk_w", "length": 0.5, "frames": ["w"]},
    {"name": "walk_n", "length": 0.5, "frames": ["n"]},
    {"name": "walk_s", "length": 0.5, "frames": ["s"]},
    {"name": "strike", "length": 0.6, "loop": false, "frames": ["hit"],
     "events": [{"time": 0.35, "call": "Hit", "arg": 10}]},
    {"name": "pulse", "length": 0.25, "frames": ["hit"], "events": [{"time": 0.0, "call": "Ping"}]}
  ],
  "controllers": [
    {"name": "Walker",
     "parameters": [{"name": "dirX", "type": "float"}, {"name": "dirY", "type": "float"},
                    {"name": "isAttacking", "type": "bool"}],
     "entry": "walk",
     "states": [
       {"name": "walk", "choose": {"x": "dirX", "y": "dirY", "clips": [
          {"at": [1, 0], "clip": "walk_e"}, {"at": [-1, 0], "clip": "walk_w"},
          {"at": [0, 1], "clip": "walk_n"}, {"at": [0, -1], "clip": "walk_s"}]}},
       {"name": "attack", "clip": "strike"}
     ],
     "transitions": [
       {"from": "any", "to": "attack", "when": [{"param": "isAttacking", "is": true}]},
       {"from": "attack", "to": "walk", "when": [{"param": "isAttacking", "is": false}]}
     ]},
    {"name": "Pulser", "states": [{"name": "p", "clip": "pulse"}]}
  ]
})";

struct Animated : ::testing::Test {
    World w;
    GameObject* o = nullptr;
    Animator* anim = nullptr;
    Recorder* rec = nullptr;

    void Make(const char* controller) {
        DataFiles f;
        f.sprites = {kSprites};
        f.animations = {kAnimations};
        f.templates = {std::string(R"({"templates": [{"name": "Thing", "components": [
            {"type": "Sprite"}, {"type": "Animator", "controller": ")") + controller +
                       R"("}, {"type": "Recorder", "label": "T"}]}]})"};
        ASSERT_EQ(Load(w, f), "");
        o = w.Instantiate(w.FindTemplate("Thing"));
        anim = o->GetComponent<Animator>();
        rec = o->GetComponent<Recorder>();
        Journal().clear();
    }
};

}  // namespace

TEST_F(Animated, TransitionOnABoolAndBackAndTheEventFiresOncePerPass) {
    Make("Walker");
    EXPECT_EQ(anim->stateName(), "walk");
    anim->SetBool("isAttacking", true);
    Steps(w, 60);  // one second: the non-looping strike plays once
    EXPECT_EQ(anim->stateName(), "attack");
    EXPECT_EQ(rec->hits, 10) << "the blow at 0.35 s, with its argument, once";
    anim->SetBool("isAttacking", false);
    w.Step();
    EXPECT_EQ(anim->stateName(), "walk");
    anim->SetBool("isAttacking", true);
    Steps(w, 30);
    EXPECT_EQ(rec->hits, 20) << "a new pass of the clip strikes again";
}

TEST_F(Animated, ADirectionChoiceFollowsItsParameters) {
    Make("Walker");
    struct Case {
        float x, y;
        const char* frame;
    };
    const Case cases[] = {{1, 0, "e"}, {-0.9f, 0.2f, "w"}, {0.1f, 1, "n"}, {0, -1, "s"}, {0, 0, "s"}};
    for (const Case& c : cases) {
        anim->SetFloat("dirX", c.x);
        anim->SetFloat("dirY", c.y);
        w.Step();
        EXPECT_EQ(o->GetComponent<Sprite>()->frame(), c.frame) << c.x << "," << c.y << " (zero keeps the last facing)";
    }
}

TEST_F(Animated, LoopingEventFiresForEveryPassCrossed) {
    Make("Pulser");
    Steps(w, 60);  // 1 s of a 0.25 s loop with an event at its start: 0, .25, .5, .75, 1.0
    int pings = 0;
    for (const std::string& s : Journal()) pings += s == "T.Ping";
    EXPECT_EQ(pings, 5);
}

TEST_F(Animated, NothingAdvancesAtTimeScaleZero) {
    Make("Walker");
    anim->SetBool("isAttacking", true);
    w.SetTimeScale(0.0f);
    Steps(w, 120);
    EXPECT_EQ(rec->hits, 0);
    EXPECT_EQ(anim->stateName(), "walk") << "not even a transition while frozen";
    w.SetTimeScale(1.0f);
    Steps(w, 30);
    EXPECT_EQ(rec->hits, 10);
}

TEST_F(Animated, UnknownParameterIsReportedNotFatal) {
    Make("Walker");
    anim->SetBool("isJumping", true);
    anim->SetBool("isJumping", true);
    EXPECT_EQ(w.log().errors().size(), 1u);
    EXPECT_EQ(w.assets().FindClip("strike")->length, 0.6f);
}
