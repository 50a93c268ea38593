// The music across the levels of a run and at its end, and the camera that
// follows the player by a share of the gap per frame.
#include <cmath>

#include "engine/audio.h"
#include "game/BGMSound.h"
#include "game/CameraMovement.h"
#include "game/GameManager.h"
#include "game/game_classes.h"
#include "levels/SpawnManager.h"
#include "support/game_run.h"
#include "support/world_fixture.h"

using namespace engine;
using testing_support::GameRun;

namespace {

// Every live object named `name`, active or not.
int CountNamed(World& world, const std::string& name) {
    int n = 0;
    for (GameObject* o : world.LiveObjects())
        if (o->name() == name) ++n;
    return n;
}

}  // namespace

TEST(Music, PlaysOnThroughTheReloadOfACompletedLevelWithoutStartingAgain) {
    GameRun run(7);
    ASSERT_TRUE(run.ok()) << run.problem();
    run.Play();
    // The reference follows this one object. A new object of the same name would not keep it true,
    // so it tells survival from replacement.
    ObjectRef music(run.Find("Music"));
    ASSERT_TRUE(music);
    EXPECT_EQ(game::BGMSound::instance.get(), music->GetComponent<game::BGMSound>());
    // Count gives the starts of the sound so far, not what is playing now: it stays 1 through a
    // reload and is 2 once a second run has begun.
    EXPECT_EQ(run.world().audio().Count("bgm"), 1);

    // Restart is called directly, which completes the level without the enemies having to be
    // fought.
    run.FirstWithTag<game::SpawnManager>("SpawnManager")->Restart();  // the level is completed
    run.Steps(1);
    ASSERT_EQ(run.Get<game::GameManager>("GameManager")->level, 2);
    EXPECT_TRUE(music) << "the same music object";
    EXPECT_EQ(CountNamed(run.world(), "Music"), 1) << "the reload's copy removed itself";
    EXPECT_EQ(run.world().audio().Count("bgm"), 1) << "the tune was not started a second time";
    EXPECT_EQ(run.Count("before scene Loaded"), 2) << "the run state's and the music's";
}

TEST(Music, StopsInTheFrameOfTheDeathAndANewRunBringsItsOwn) {
    GameRun run(7);
    run.Play();
    ObjectRef music(run.Find("Music"));
    ASSERT_TRUE(music);
    run.world().SendMessage(*run.world().FindWithTag("Player"), "TakeDamage", 500.0f);
    run.Steps(1);
    ASSERT_TRUE(run.Logged("Player life<0"));
    EXPECT_FALSE(music) << "three seconds before the main menu";
    // Together with the step above this passes the three seconds between the death and the main
    // menu.
    run.Seconds(3.1);
    ASSERT_EQ(run.world().sceneName(), "MainMenu");

    run.Play();
    ObjectRef next(run.Find("Music"));
    ASSERT_TRUE(next);
    // The static instance must point to the new run's object, since the one it held before was
    // destroyed with the first run.
    EXPECT_EQ(game::BGMSound::instance.get(), next->GetComponent<game::BGMSound>());
    EXPECT_EQ(run.world().audio().Count("bgm"), 2);
}

TEST(Music, StopsWhenTheRunStateIsGoneAndAloneRemovesItselfAtOnce) {
    {
        // The inner block ends this run before the small world below is made, because
        // BGMSound::instance is static and both worlds would share it.
        GameRun run(7);
        run.Play();
        ObjectRef music(run.Find("Music"));
        run.Click("PauseButton");
        run.Steps(1);
        run.Click("MainMenuButton");
        run.Steps(1);
        run.Click("LeaveButton");  // the question before the run is thrown away
        // Two steps are needed: the run ends in the first, and the main menu is in place after the
        // second.
        run.Steps(2);
        ASSERT_EQ(run.world().sceneName(), "MainMenu");
        EXPECT_FALSE(music) << "the return to the menu ended the run";
    }
    // A music object in a scene without a run state.
    World w;
    game::RegisterGameClasses();
    testing_support::DataFiles f;
    f.sounds = {R"({"sounds": [{"name": "tune", "loop": true}]})"};
    f.templates = {R"({"templates": [{"name": "Music", "components": [
        {"type": "BGMSound"}, {"type": "SoundSource", "clip": "tune", "loop": true, "playOnAwake": true}]}]})"};
    ASSERT_EQ(testing_support::Load(w, f), "");
    // The sound is set to play on awake, so the object has every reason to stay except the missing
    // run state.
    ObjectRef music(w.Instantiate(w.FindTemplate("Music")));
    testing_support::Steps(w, 1);
    EXPECT_FALSE(music);
}

namespace {

struct CameraWorld {
    World world;
    GameObject* camera = nullptr;
    GameObject* dot = nullptr;

    // `cameraFields` is pasted into the JSON right after the component's type, so it must be empty
    // or begin with a comma.
    explicit CameraWorld(const std::string& cameraFields) {
        game::RegisterGameClasses();
        testing_support::DataFiles f;
        f.templates = {R"({"templates": [
            {"name": "Dot"},
            {"name": "Cam", "components": [{"type": "Camera"}, {"type": "CameraMovement")" + cameraFields + R"(}]}]})"};
        EXPECT_EQ(testing_support::Load(world, f), "");
        dot = world.Instantiate(world.FindTemplate("Dot"), {8, 4, 0}, 0.0f);
        camera = world.Instantiate(world.FindTemplate("Cam"), {0, 0, -10}, 0.0f);
        // The target is an object made at run time, so it is set here and not in the template.
        camera->GetComponent<game::CameraMovement>()->target = ObjectRef(dot);
    }
};

}  // namespace

TEST(Camera, ClosesAnEighthOfTheGapEachFrameAndComesToRestOnThePlayerPlusOffset) {
    CameraWorld w(R"(, "offset": [0, 0, -10])");
    // The dot at (8, 4, 0) plus the offset (0, 0, -10).
    Vec3 desired{8, 4, -10};
    float gap = PlaneDistance(w.camera->position(), desired);
    for (int frame = 0; frame < 5; ++frame) {
        testing_support::Steps(w.world, 1);
        float now = PlaneDistance(w.camera->position(), desired);
        // The gap starts at about 8.94, the root of 8² + 4², and is about 7.83 after one frame,
        // seven eighths of it.
        EXPECT_NEAR(now, gap * 0.875f, 1e-4f) << "frame " << frame;
        EXPECT_FLOAT_EQ(w.camera->position().z, -10.0f);
        // Each frame is measured against the one before it, so small rounding errors do not add up
        // over the loop.
        gap = now;
    }
    testing_support::Steps(w.world, 200);
    EXPECT_NEAR(PlaneDistance(w.camera->position(), desired), 0.0f, 1e-4f);

    // Paused, the camera still follows: the blend counts frames, not seconds.
    w.dot->SetPosition({0, 0, 0});
    w.world.SetTimeScale(0.0f);
    testing_support::Steps(w.world, 1);
    // The camera rests at x = 8 and the dot now lies at 0, so one frame closes an eighth of 8 and
    // leaves 7. A blend that used scaled time would not move at all.
    EXPECT_NEAR(w.camera->position().x, 7.0f, 1e-4f);
}

TEST(Camera, AShareAboveOneJumpsAndWithoutATargetItStands) {
    CameraWorld jump(R"(, "smoothSpeed": 3)");
    testing_support::Steps(jump.world, 1);
    // A share of 3 taken as it stands would carry x from 0 to 24. Held to 1, it lands on the dot,
    // and z becomes 0 because no offset is given.
    EXPECT_EQ(jump.camera->position(), (Vec3{8, 4, 0}));

    CameraWorld still("");
    still.world.Destroy(*still.dot);  // gone at the end of the frame
    testing_support::Steps(still.world, 1);
    // The dot still exists during the step before, so the camera may move in it. The resting
    // position is therefore taken only now.
    const Vec3 left = still.camera->position();
    testing_support::Steps(still.world, 3);
    EXPECT_EQ(still.camera->position(), left);
}
