// The first-run hints on the real level data: "drag to move" as the first
// level begins until the player moves, "tap to attack" once armed until an
// attack, the swap hint while an armed player stands on a weapon pickup
// until "Change" takes it; each at most its time, one at a time, and once
// ever: the player's preferences remember it, also in the next run of the
// game.
#include "engine/input.h"
#include "engine/preferences.h"
#include "economy/Items.h"
#include "game/FirstRunHints.h"
#include "game/game_classes.h"
#include "game/player_prefs.h"
#include "game/scene_contract.h"
#include "player/PlayerMovement.h"
#include "support/game_run.h"

using namespace engine;
using testing_support::GameRun;

namespace {

bool Shown(GameRun& run, const char* hint) { return run.Find(hint) != nullptr; }

game::PlayerMovement& Player(GameRun& run) { return *run.FirstWithTag<game::PlayerMovement>(game::kTagPlayer); }

}  // namespace

TEST(FirstRunHints, EachShowsUntilItsActionIsDoneAndIsRemembered) {
    GameRun run(7);
    ASSERT_TRUE(run.ok()) << run.problem();
    run.Play();
    const Preferences& prefs = run.world().preferences();
    EXPECT_TRUE(Shown(run, "MoveHint"));
    EXPECT_FALSE(Shown(run, "AttackHint"));
    run.Seconds(1.0);
    EXPECT_TRUE(Shown(run, "MoveHint")) << "until the player moves";
    EXPECT_FALSE(prefs.Flag(game::kPrefHintMove));

    run.input().SetAxis(game::kAxisHorizontal, 0.5f);
    run.Steps(1);
    run.input().SetAxis(game::kAxisHorizontal, 0.0f);
    EXPECT_FALSE(Shown(run, "MoveHint"));
    EXPECT_TRUE(prefs.Flag(game::kPrefHintMove));

    run.Seconds(0.5);
    EXPECT_FALSE(Shown(run, "AttackHint")) << "no weapon yet";
    Player(run).GetItem(2, 20.0f);
    run.Steps(1);
    EXPECT_TRUE(Shown(run, "AttackHint"));
    run.input().SetButton(game::kButtonAttack, true);
    run.Steps(1);
    run.input().SetButton(game::kButtonAttack, false);
    EXPECT_FALSE(Shown(run, "AttackHint"));
    EXPECT_TRUE(prefs.Flag(game::kPrefHintAttack));

    // Armed, onto the weapon pickup the level placed beside the player.
    GameObject* pickup = nullptr;
    for (GameObject* o : run.world().FindAllWithTag(game::kTagItem))
        if (o->GetComponent<game::Items>()) pickup = o;
    ASSERT_NE(pickup, nullptr);
    run.Steps(1);
    EXPECT_FALSE(Shown(run, "SwapHint"));
    Player(run).gameObject().SetPosition(pickup->position());
    run.Steps(2);
    ASSERT_TRUE(pickup->GetComponent<game::Items>()->isPickable);
    EXPECT_TRUE(Shown(run, "SwapHint"));
    run.input().SetButton(game::kButtonChange, true);
    run.Steps(1);
    run.input().SetButton(game::kButtonChange, false);
    EXPECT_FALSE(Shown(run, "SwapHint"));
    EXPECT_TRUE(prefs.Flag(game::kPrefHintSwap));

    // The next run shows none of them.
    run.LeaveRun();
    run.Click(game::kPlayButtonName);
    run.Steps(2);
    Player(run).GetItem(1, 10.0f);
    run.Seconds(1.0);
    for (const char* hint : {"MoveHint", "AttackHint", "SwapHint"}) EXPECT_FALSE(Shown(run, hint)) << hint;
}

TEST(FirstRunHints, AHintLeftAloneGoesAfterItsTimeAndOneWhoseMomentPassesStaysAWhile) {
    GameRun run(7);
    run.Play();
    auto* hints = run.Get<game::FirstRunHints>("HUD");
    ASSERT_NE(hints, nullptr);
    run.Seconds(hints->showFor - 0.1);
    EXPECT_TRUE(Shown(run, "MoveHint"));
    run.Seconds(0.2);
    EXPECT_FALSE(Shown(run, "MoveHint")) << "shown its time: it counts as seen";
    EXPECT_TRUE(run.world().preferences().Flag(game::kPrefHintMove));

    // The swap hint while the player only passes over the pickup.
    run.world().preferences().SetFlag(game::kPrefHintAttack, true);
    Player(run).GetItem(1, 10.0f);
    GameObject* pickup = nullptr;
    for (GameObject* o : run.world().FindAllWithTag(game::kTagItem))
        if (o->GetComponent<game::Items>()) pickup = o;
    ASSERT_NE(pickup, nullptr);
    const Vec3 away = Player(run).gameObject().position();
    Player(run).gameObject().SetPosition(pickup->position());
    run.Steps(2);
    ASSERT_TRUE(Shown(run, "SwapHint"));
    Player(run).gameObject().SetPosition(away);
    run.Steps(2);
    ASSERT_FALSE(pickup->GetComponent<game::Items>()->isPickable);
    run.Seconds(hints->minShow - 0.2);
    EXPECT_TRUE(Shown(run, "SwapHint")) << "long enough to be read";
    run.Seconds(0.3);
    EXPECT_FALSE(Shown(run, "SwapHint"));
    EXPECT_TRUE(run.world().preferences().Flag(game::kPrefHintSwap));
}

TEST(FirstRunHints, SeenInOneRunOfTheGameTheyStayAwayInTheNext) {
    const std::string dir = testing_support::FreshFolder("first_run_hints_kept");
    {
        GameRun run(7);
        run.UsePrefs(dir);
        run.Play();
        ASSERT_TRUE(Shown(run, "MoveHint"));
        run.input().SetAxis(game::kAxisVertical, -1.0f);
        run.Steps(1);
    }
    GameRun next(7);
    next.UsePrefs(dir);
    next.Play();
    next.Seconds(1.0);
    EXPECT_FALSE(Shown(next, "MoveHint"));
    Player(next).GetItem(1, 10.0f);
    next.Steps(1);
    EXPECT_TRUE(Shown(next, "AttackHint")) << "not seen yet";
}

TEST(FirstRunHints, TheFirstWeaponWalkedOverAsksForAnAttackNotASwap) {
    // Unarmed, the player takes a weapon by walking onto it: in that step the
    // pickup still stands under the player, but nothing is left to swap.
    GameRun run(7);
    run.world().preferences().SetFlag(game::kPrefHintMove, true);
    run.Play();
    GameObject* pickup = nullptr;
    for (GameObject* o : run.world().FindAllWithTag(game::kTagItem))
        if (o->GetComponent<game::Items>()) pickup = o;
    ASSERT_NE(pickup, nullptr);
    ASSERT_EQ(Player(run).hasItem, 0);
    Player(run).gameObject().SetPosition(pickup->position());
    run.Steps(3);
    ASSERT_NE(Player(run).hasItem, 0) << "taken by walking onto it";
    EXPECT_FALSE(Shown(run, "SwapHint"));
    EXPECT_FALSE(run.world().preferences().Flag(game::kPrefHintSwap)) << "still to come";
    EXPECT_TRUE(Shown(run, "AttackHint"));
}
