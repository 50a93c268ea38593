// Attack repeat on the real level data: a held attack button presses again
// at the first step at which the weapon in hand would act, so each weapon
// keeps its own cooldown; an empty gun is not pressed at all; the rifle,
// which fires while held, fires as it does without it; off (the default)
// a held button is one press. The presses it adds are in a recording, and
// the recording plays the run again with the setting off.
#include <vector>

#include <gtest/gtest.h>

#include "app/input_recorder.h"
#include "app/input_script.h"
#include "engine/input.h"
#include "engine/state_dump.h"
#include "game/player_prefs.h"
#include "game/scene_contract.h"
#include "player/PlayerMovement.h"
#include "support/game_run.h"

using game::PlayerMovement;
using testing_support::GameRun;

namespace {

struct Held {
    std::vector<int> acted;  // the steps at which the weapon struck or fired
    int presses = 0;         // the steps at which "Attack" went down
};

// Holds "Attack" for `seconds` with weapon `id` and `ammo` rounds, watching
// the rounds (guns) or the strikes (melee) and the presses.
Held Hold(bool repeat, int id, int ammo, double seconds) {
    GameRun run(7);
    run.world().preferences().SetFlag(game::kPrefAttackRepeat, repeat);
    run.Play();
    auto* player = run.FirstWithTag<PlayerMovement>(game::kTagPlayer);
    EXPECT_NE(player, nullptr);
    if (!player) return {};
    player->GetItem(id, 10.0f);
    player->ammo = ammo;
    run.Steps(1);

    // A recorder outside the attack repeat sees every press it adds.
    app::InputRecorder recorder(*run.world().input().source(), {}, {game::kButtonAttack});
    run.world().input().SetSource(&recorder);
    run.input().SetButton(game::kButtonAttack, true);
    Held h;
    const bool gun = id == 1 || id == 4 || id == 6;
    for (int step = 0; step < static_cast<int>(seconds * 60); ++step) {
        const int rounds = player->ammo;
        const bool striking = !player->_canMeleeSync;
        run.Steps(1);
        if (gun ? player->ammo < rounds : (!striking && !player->_canMeleeSync)) h.acted.push_back(step);
    }
    for (const app::ScriptEvent& e : recorder.events()) h.presses += e.kind == app::ScriptEvent::Kind::Down;
    run.world().input().SetSource(nullptr);
    return h;
}

}  // namespace

TEST(AttackRepeat, AHeldButtonPressesAgainAtTheFirstStepTheWeaponAllows) {
    struct Case {
        const char* weapon;
        int id;
        double cooldown;  // seconds, of the player's level data and the weapon catalogue
    };
    const Case cases[] = {
        {"pistol", 1, 0.3}, {"shotgun", 4, 0.75}, {"sword", 2, 0.5}, {"axe", 3, 0.5}, {"spear", 5, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        Held off = Hold(false, c.id, 300, 3.0);
        EXPECT_EQ(off.acted.size(), 1u) << "without it a held button is one press";
        EXPECT_EQ(off.presses, 1);

        Held on = Hold(true, c.id, 300, 3.0);
        ASSERT_GE(on.acted.size(), 3u);
        EXPECT_EQ(on.acted.front(), 0) << "the first press is the thumb's own";
        EXPECT_EQ(static_cast<int>(on.acted.size()), on.presses) << "every press acts: none is wasted";
        for (size_t i = 1; i < on.acted.size(); ++i) {
            const int gap = on.acted[i] - on.acted[i - 1];
            EXPECT_GT(gap / 60.0, c.cooldown) << "never before the cooldown is over";
            // The pistol and shotgun at the first step later than the stamp;
            // melee one step after its strike routine has let go.
            EXPECT_LE(gap / 60.0, c.cooldown + 2.5 / 60.0) << "and at the first step after it";
            EXPECT_EQ(gap, on.acted[1] - on.acted[0]) << "evenly";
        }
    }
}

TEST(AttackRepeat, AnEmptyGunIsNotPressedAndTheRifleFiresAsItDoesWithout) {
    for (int id : {1, 4}) {
        SCOPED_TRACE(id == 1 ? "pistol" : "shotgun");
        Held empty = Hold(true, id, id == 1 ? 0 : 2, 2.0);
        EXPECT_TRUE(empty.acted.empty());
        EXPECT_EQ(empty.presses, 1) << "the thumb's own press, and no more";
    }
    Held dry = Hold(true, 4, 7, 3.0);
    EXPECT_EQ(dry.acted.size(), 2u) << "two shotgun shots of three rounds; one round is no shot";
    EXPECT_EQ(dry.presses, 2) << "the thumb's press and the one for the second shot";

    Held rifleOff = Hold(false, 6, 300, 2.0);
    Held rifleOn = Hold(true, 6, 300, 2.0);
    EXPECT_GE(rifleOn.acted.size(), 15u) << "eight rounds a second while held";
    EXPECT_EQ(rifleOn.acted, rifleOff.acted);
    EXPECT_EQ(rifleOn.presses, 1);
}

TEST(AttackRepeat, ARecordingHoldsItsPressesAndPlaysTheRunAgainWithoutIt) {
    // A run with attack repeat, recorded as --record does (outside it).
    std::vector<app::ScriptEvent> recorded;
    engine::Json dumpOn;
    {
        GameRun run(11);
        run.world().preferences().SetFlag(game::kPrefAttackRepeat, true);
        app::InputRecorder recorder(*run.world().input().source(), {game::kAxisHorizontal, game::kAxisVertical},
                                    {game::kButtonAttack, game::kButtonChange});
        run.world().input().SetSource(&recorder);
        run.Play();
        run.FirstWithTag<PlayerMovement>(game::kTagPlayer)->GetItem(1, 10.0f);
        run.FirstWithTag<PlayerMovement>(game::kTagPlayer)->ammo = 50;
        run.input().SetButton(game::kButtonAttack, true);
        run.Seconds(2.0);
        run.input().SetButton(game::kButtonAttack, false);
        run.Steps(1);
        recorded = recorder.events();
        dumpOn = engine::DumpWorld(run.world());
        run.world().input().SetSource(nullptr);
    }
    int downs = 0;
    for (const app::ScriptEvent& e : recorded) downs += e.kind == app::ScriptEvent::Kind::Down;
    EXPECT_GE(downs, 6) << "a \"down\" for every press again";

    // Played again with the setting off: the same run, step for step.
    GameRun replay(11);
    app::ScriptedInput script(recorded);
    app::AttackRepeat repeat(script, replay.world());
    replay.world().input().SetSource(&repeat);
    replay.Play();  // pressed by the test, not by a source: not in the recording
    replay.FirstWithTag<PlayerMovement>(game::kTagPlayer)->GetItem(1, 10.0f);
    replay.FirstWithTag<PlayerMovement>(game::kTagPlayer)->ammo = 50;
    replay.Steps(static_cast<int>(dumpOn["frame"].get<uint64_t>()) - 3);
    ASSERT_EQ(replay.world().frame(), dumpOn["frame"].get<uint64_t>());
    EXPECT_EQ(engine::DumpWorld(replay.world()), dumpOn);
    replay.world().input().SetSource(nullptr);
}

TEST(InputScript, ADownWhileDownPressesTheButtonAgain) {
    std::vector<app::ScriptEvent> events;
    ASSERT_EQ(app::ParseInputScript(engine::ParseDocument(R"([
        {"at": 0.0, "down": "Attack"}, {"at": 0.05, "down": "Attack"}, {"at": 0.1, "up": "Attack"}])",
                                                          "s.json"),
                                    app::ScriptNames{{"Horizontal", "Vertical"}, {"Attack", "Change"}, {}}, events),
              "");
    app::ScriptedInput script(events);
    engine::Input input;
    input.SetSource(&script);
    std::vector<int> downs;
    for (int frame = 0; frame < 10; ++frame) {
        input.BeginStep(static_cast<uint64_t>(frame), frame / 60.0);
        if (input.GetButtonDown("Attack")) downs.push_back(frame);
        EXPECT_EQ(input.GetButton("Attack"), frame < 6) << frame << ": held throughout, the press again too";
        input.EndStep();
    }
    EXPECT_EQ(downs, (std::vector<int>{0, 3}));
}
