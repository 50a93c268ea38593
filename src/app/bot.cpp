/*
 * Plays the game by turning the world's state into one step of input at a time. Each call clears
 * the controls, then takes the first case that applies: the menu's play button, the shop, fetching
 * a pickup when unarmed or when no enemy is left, or fighting the nearest enemy. Most cases return
 * early, so a later one can rely on the earlier ones having failed.
 */
#include "app/bot.h"

#include <cmath>

#include "game/game_classes.h"
#include "game/scene_contract.h"
#include "player/PlayerMovement.h"

namespace app {

using engine::GameObject;
using engine::Vec3;

namespace {

// Returns null when nothing carries the tag. On equal distances the first one found stays.
GameObject* Nearest(engine::World& w, const char* tag, const Vec3& from) {
    GameObject* best = nullptr;
    float bestDist = 1e30f;
    for (GameObject* o : w.FindAllWithTag(tag)) {
        float d = engine::PlaneDistance(o->position(), from);
        if (d < bestDist) {
            bestDist = d;
            best = o;
        }
    }
    return best;
}

bool Ranged(int weapon) { return weapon == 1 || weapon == 4 || weapon == 6; }

}  // namespace

void Bot::Feed(engine::Input& input, uint64_t frame, double) {
    // Start from neutral controls, so that a press or a direction from the previous step does not
    // linger when a branch below returns early.
    input.SetButton(game::kButtonAttack, false);
    input.SetAxis(game::kAxisHorizontal, 0.0f);
    input.SetAxis(game::kAxisVertical, 0.0f);

    if (GameObject* play = world_.Find(game::kPlayButtonName)) {
        // At least 31 steps pass between two clicks: after one at frame 100, the next comes at 131
        // if the button is still there.
        if (frame - lastPress_ > 30) {
            input.Click(play->name());
            lastPress_ = frame;
        }
        return;
    }
    if (shop_.Feed(world_, input, frame)) return;
    GameObject* player = world_.FindWithTag(game::kTagPlayer);
    auto* pm = player ? player->GetComponent<game::PlayerMovement>() : nullptr;
    if (!pm) return;
    Vec3 me = player->position();

    auto walkTo = [&](const Vec3& to, float speed) {
        Vec3 d = engine::Normalized(to - me);
        input.SetAxis(game::kAxisHorizontal, d.x * speed);
        input.SetAxis(game::kAxisVertical, d.y * speed);
    };

    // Weapon 4 needs three rounds, the other ranged ones need one. With two rounds, weapon 4
    // counts as unarmed and the bot looks for a pickup.
    bool armed = pm->hasItem != 0 && (!Ranged(pm->hasItem) || pm->ammo >= (pm->hasItem == 4 ? 3 : 1));
    if (!armed) {
        if (GameObject* item = Nearest(world_, game::kTagItem, me)) walkTo(item->position(), 1.0f);
        return;
    }
    GameObject* enemy = Nearest(world_, game::kTagEnemy, me);
    if (!enemy) {
        if (GameObject* item = Nearest(world_, game::kTagItem, me)) walkTo(item->position(), 1.0f);
        return;
    }
    Vec3 d = enemy->position() - me;
    float dist = engine::PlaneDistance(enemy->position(), me);
    bool attackNow = frame % 6 == 0;
    if (!Ranged(pm->hasItem)) {
        // Melee: close in, then strike toward it.
        if (dist > 1.6f) walkTo(enemy->position(), 1.0f);
        else if (attackNow) input.SetButton(game::kButtonAttack, true);
        return;
    }
    // Ranged: line up on the axis with the smaller offset, face along the other.
    bool rowShot = std::fabs(d.x) >= std::fabs(d.y);
    // For an enemy at offset (5, 1) the shot goes along the row, and off is 1, so the bot moves up
    // until the offset is at most 0.35.
    float off = rowShot ? d.y : d.x;
    if (dist < 2.5f) {
        walkTo(me - d, 1.0f);  // too close: back off
        return;
    }
    if (std::fabs(off) > 0.35f) {
        input.SetAxis(rowShot ? game::kAxisVertical : game::kAxisHorizontal, off > 0 ? 1.0f : -1.0f);
        return;
    }
    // A small push along the firing axis turns the player toward the enemy with little movement.
    float toward = rowShot ? (d.x > 0 ? 0.2f : -0.2f) : (d.y > 0 ? 0.2f : -0.2f);
    input.SetAxis(rowShot ? game::kAxisHorizontal : game::kAxisVertical, toward);
    input.SetButton(game::kButtonAttack, attackNow || pm->hasItem == 6);
}

}  // namespace app
