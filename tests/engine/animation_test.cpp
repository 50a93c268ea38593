// Animators: transitions on parameters and at a clip's end, choices by
// direction, events once per pass of their clip (with their argument),
// frozen at time scale 0.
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
    {"name": "pulse", "length": 0.25, "frames": ["hit"], "events": [{"time": 0.0, "call": "Ping"}]},
    {"name": "spin", "length": 0.35, "frames": ["e", "n", "w", "s"]},
    {"name": "spin_once", "length": 0.35, "loop": false, "frames": ["e", "n", "w", "s"]}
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
    {"name": "Pulser", "states": [{"name": "p", "clip": "pulse"}]},
    {"name": "Spinner", "parameters": [{"name": "once", "type": "bool"}], "entry": "spin",
     "states": [{"name": "spin", "clip": "spin"}, {"name": "once", "clip": "spin_once"}],
     "transitions": [{"from": "spin", "to": "once", "when": [{"param": "once", "is": true}]}]},
    {"name": "Striker",
     "parameters": [{"name": "done", "type": "bool"}, {"name": "again", "type": "bool"}],
     "entry": "strike",
     "states": [{"name": "strike", "clip": "strike"}, {"name": "rest", "clip": "walk_s"},
                {"name": "pulse", "clip": "pulse"}],
     "transitions": [
       {"from": "strike", "to": "rest", "atEnd": true, "when": [{"param": "done", "is": true}]},
       {"from": "rest", "to": "pulse", "atEnd": true},
       {"from": "pulse", "to": "strike", "when": [{"param": "again", "is": true}]}
     ]}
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

// A transition that waits for its clip's end goes on the step that reaches
// the end, or, when its condition comes later, on the step after it comes;
// a value set and set back before the step changes nothing.
TEST_F(Animated, TransitionsAtTheEndOfAClipWaitForTheEndAndForTheirCondition) {
    Make("Striker");
    Steps(w, 60);  // well past the strike's 0.6 s
    EXPECT_EQ(anim->stateName(), "strike") << "at the end, but not yet done";
    anim->SetBool("done", true);
    anim->SetBool("done", false);
    w.Step();
    EXPECT_EQ(anim->stateName(), "strike");
    anim->SetBool("done", true);
    w.Step();
    EXPECT_EQ(anim->stateName(), "rest");
    Steps(w, 29);  // rest's clip lasts 0.5 s: its 30th step reaches the end
    EXPECT_EQ(anim->stateName(), "rest");
    w.Step();
    EXPECT_EQ(anim->stateName(), "pulse") << "the end, seen by the next step's transitions";
    EXPECT_EQ(o->GetComponent<Sprite>()->frame(), "hit");
    anim->SetBool("again", true);
    w.Step();
    EXPECT_EQ(anim->stateName(), "strike") << "the end seen in an earlier state does not carry over";
    anim->SetBool("done", true);
    Steps(w, 35);  // the strike's 36th step reaches its end of 0.6 s
    EXPECT_EQ(anim->stateName(), "strike");
    w.Step();
    EXPECT_EQ(anim->stateName(), "rest") << "nothing changed but the clip's end";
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

// The sprite is given a frame only when the frame changes; it still shows,
// after every step, the frame that the clip's time names: through the
// passes of a looping clip, into a clip that plays once, and on its last
// frame after its end.
TEST_F(Animated, TheSpriteShowsTheClipsFrameAfterEveryStep) {
    Make("Spinner");
    Sprite& sprite = *o->GetComponent<Sprite>();
    std::vector<std::string> seen;
    for (int i = 0; i < 150; ++i) {
        if (i == 100) anim->SetBool("once", true);
        w.Step();
        ASSERT_EQ(sprite.frame(), anim->currentFrame()) << "step " << i << ", " << anim->stateTime() << " s";
        if (seen.empty() || seen.back() != sprite.frame()) seen.push_back(sprite.frame());
    }
    EXPECT_EQ(anim->stateName(), "once");
    EXPECT_EQ(sprite.frame(), "s") << "a clip that plays once ends on its last frame";
    EXPECT_GE(seen.size(), 4u * 4u) << "the loop went round at least four times";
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
