// Weapon and ammunition pickups on the real level data, laid under the
// player of level 1: taken on touch without a weapon, with "Change" with
// one, not at all once the player has stepped off, both of two that lie
// on top of each other; rounds added to the player, the run and the HUD.
#include "economy/Ammo.h"
#include "economy/Items.h"
#include "engine/ui.h"
#include "game/GameManager.h"
#include "player/PlayerMovement.h"
#include "support/game_run.h"

using namespace engine;
using game::Items;
using testing_support::GameRun;

namespace {

// A started run of level 1 with its player and run state. The two pointers are plain and hold only
// as long as those objects live, so a test that changes the scene must fetch them again.
struct Level {
    GameRun run{7};
    game::PlayerMovement* player = nullptr;
    game::GameManager* gm = nullptr;

    Level() {
        // ASSERT macros cannot be used in a constructor, so a failed start is only reported here
        // and the first test checks the pointers itself.
        EXPECT_TRUE(run.ok()) << run.problem();
        run.Play();
        player = run.FirstWithTag<game::PlayerMovement>("Player");
        gm = run.Get<game::GameManager>("GameManager");
    }
    // A copy of the pickup template `name` under the player.
    ObjectRef Lay(const std::string& name) {
        Vec3 at = player->gameObject().position();
        // The reference lets a test ask whether the pickup still exists after the step that may
        // have taken it.
        return ObjectRef(run.world().Instantiate(run.world().FindTemplate(name), at, 0.0f));
    }
    // The button is down for exactly one step. The release is set without stepping, so the game
    // sees it in the next step a test runs.
    void TapChange() {
        run.input().SetButton("Change", true);
        run.Steps(1);
        run.input().SetButton("Change", false);
    }
};

}  // namespace

TEST(PickupsWeapon, WithoutAWeaponTheTouchTakesItAndTheRunStateRecordsIt) {
    Level l;
    ASSERT_TRUE(l.player && l.gm);
    ASSERT_EQ(l.player->hasItem, 0);
    ObjectRef sword = l.Lay("SwordPickup");
    l.run.Steps(1);
    EXPECT_FALSE(sword) << "taken on the touch";
    EXPECT_TRUE(l.run.Logged("Collided:SwordPickup"));
    EXPECT_EQ(l.player->hasItem, 2);
    EXPECT_EQ(l.player->PlayerDamage(), 25.0f);
    EXPECT_EQ(l.gm->hasItemID, 2);
    EXPECT_EQ(l.gm->playerDamage, 25.0f);
    EXPECT_TRUE(l.gm->itemIsMelee);
}

TEST(PickupsWeapon, WithAWeaponInHandChangeTakesTheOneUnderThePlayer) {
    Level l;
    // The player is armed directly, without a pickup, so that the one laid next has to wait for
    // the button.
    l.player->GetItem(1, 20.0f);
    ObjectRef axe = l.Lay("AxePickup");
    // Half a second of contact shows that touching alone, however long, does not swap the weapon.
    l.run.Steps(30);
    ASSERT_TRUE(axe) << "waits for the button";
    EXPECT_TRUE(axe->GetComponent<Items>()->isPickable);
    EXPECT_EQ(l.player->hasItem, 1);

    l.TapChange();
    EXPECT_FALSE(axe);
    EXPECT_EQ(l.player->hasItem, 3);
    EXPECT_EQ(l.gm->hasItemID, 3);
    EXPECT_EQ(l.gm->playerDamage, 35.0f);
}

TEST(PickupsWeapon, SteppingOffLeavesItLyingAndChangeThenTakesNothing) {
    Level l;
    l.player->GetItem(2, 25.0f);
    ObjectRef rifle = l.Lay("RiflePickup");
    l.run.Steps(2);
    ASSERT_TRUE(rifle->GetComponent<Items>()->isPickable);
    // The player is moved 4 units away in one go. The steps that follow let the end of the touch
    // reach the pickup and clear isPickable.
    l.player->gameObject().SetPosition(l.player->gameObject().position() + Vec3{0, 4, 0});
    l.run.Steps(2);
    EXPECT_FALSE(rifle->GetComponent<Items>()->isPickable);
    l.TapChange();
    // One more step than the tap itself, so that a pickup taken a frame late would be noticed as
    // well.
    l.run.Steps(1);
    EXPECT_TRUE(rifle);
    EXPECT_EQ(l.player->hasItem, 2);
}

TEST(PickupsWeapon, ChangeOnTwoOverlappingPickupsTakesBothAndKeepsTheLaterOne) {
    Level l;
    l.player->GetItem(2, 25.0f);
    ObjectRef pistol = l.Lay("PistolPickup");
    ObjectRef shotgun = l.Lay("ShotgunPickup");
    l.run.Steps(2);
    // A single tap serves both pickups: the first one handled does not use up the press. The
    // pistol is item 1, so the 4 below is the shotgun's.
    l.TapChange();
    EXPECT_FALSE(pistol);
    EXPECT_FALSE(shotgun);
    EXPECT_EQ(l.player->hasItem, 4) << "the one handled last is the weapon in hand";
    EXPECT_EQ(l.gm->hasItemID, 4);
    EXPECT_FALSE(l.gm->itemIsMelee);
}

TEST(PickupsWeapon, WalkingUnarmedOntoTwoAtOnceTakesOneAndLeavesTheOtherForChange) {
    Level l;
    ObjectRef pistol = l.Lay("PistolPickup");
    ObjectRef spear = l.Lay("SpearPickup");
    l.run.Steps(1);
    // Compared as bools, the two differ only if exactly one pickup is left. Which one is taken
    // first is left open.
    ASSERT_NE(static_cast<bool>(pistol), static_cast<bool>(spear))
        << "the player was armed by the time the second touch was handled";
    // If the pistol is still lying there, the spear was taken and the item is 5; otherwise it is
    // the pistol, 1.
    EXPECT_EQ(l.player->hasItem, pistol ? 5 : 1);
    l.TapChange();
    EXPECT_FALSE(pistol);
    EXPECT_FALSE(spear);
    // The order decides which weapon remains, so the test asks only that the player and the run
    // state agree.
    EXPECT_EQ(l.player->hasItem, l.gm->hasItemID);
}

TEST(PickupsAmmo, AddsEightToFifteenRoundsToThePlayerTheRunAndTheCounter) {
    Level l;
    // The player and the run state each keep their own count, so both start at 4; otherwise the
    // equality checked below could not hold.
    l.player->ammo = 4;
    l.gm->ammo = 4;
    l.run.Steps(1);
    ASSERT_EQ(l.run.Get<Text>("AmmoText")->text, "4");
    ObjectRef ammo = l.Lay("AmmoPickup");
    l.run.Steps(1);
    EXPECT_FALSE(ammo);
    const int gained = l.player->ammo - 4;
    EXPECT_GE(gained, 8);
    EXPECT_LE(gained, 15);
    EXPECT_EQ(l.gm->ammo, l.player->ammo);
    EXPECT_EQ(l.run.Get<Text>("AmmoText")->text, std::to_string(l.player->ammo));

    // No upper limit, and every pickup draws its own amount.
    std::vector<int> amounts;
    // One pickup is laid per step, so each difference is a single draw. There are eight possible
    // amounts, and 40 draws with the fixed seed reach both ends, 8 and 15; a change to the order
    // of random draws can alter that.
    for (int i = 0; i < 40; ++i) {
        int before = l.player->ammo;
        l.Lay("AmmoPickup");
        l.run.Steps(1);
        amounts.push_back(l.player->ammo - before);
    }
    EXPECT_EQ(*std::min_element(amounts.begin(), amounts.end()), 8);
    EXPECT_EQ(*std::max_element(amounts.begin(), amounts.end()), 15);
    EXPECT_EQ(l.gm->ammo, l.player->ammo);
}
