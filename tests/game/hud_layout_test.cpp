// The HUD as the window lays it out (its reference height spans the
// screen's shorter side) on a landscape, an upright and a small screen:
// the texts shown in play lie on their dark plates, inside the screen, and
// the plates of the two top corners and the pause button never overlap;
// every text reads against what lies under it (the brightest floor, and
// any plate or band below it) with a contrast of at least 4.5.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/ui.h"
#include "frontend/logic/draw_list.h"
#include "support/game_run.h"

using namespace engine;
using testing_support::GameRun;

namespace {

bool UnderHud(const GameObject* o) {
    for (; o; o = o->parent())
        if (o->name() == "HUD") return true;
    return false;
}

bool Related(const GameObject* a, const GameObject* b) {
    return a == b || a->parent() == b || b->parent() == a || (a->parent() && a->parent() == b->parent() && a->parent()->name() != "HUD");
}

float Channel(float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(const Color& c) { return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b); }
float Contrast(const Color& a, const Color& b) {
    float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

bool Inside(const Rect& in, const Rect& out) {
    return in.x >= out.x - 0.5f && in.y >= out.y - 0.5f && in.x + in.w <= out.x + out.w + 0.5f &&
           in.y + in.h <= out.y + out.h + 0.5f;
}
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The brightest colour of the floor's tiles: the hardest background.
Color BrightestFloor(World& world) {
    Color best{0, 0, 0, 1};
    for (const char* name : {"floor_tile", "floor_tile_2", "floor_tile_3"}) {
        const SpriteFrame* f = world.assets().FindFrame(name);
        if (!f) continue;
        for (uint32_t px : f->pixels) {
            Color c{((px >> 24) & 255) / 255.0f, ((px >> 16) & 255) / 255.0f, ((px >> 8) & 255) / 255.0f, 1};
            if ((px & 255) == 255 && Luminance(c) > Luminance(best)) best = c;
        }
    }
    return best;
}

struct Screen {
    float w, h;
};
constexpr Screen kScreens[] = {{1280, 720}, {720, 1280}, {800, 480}};

}  // namespace

TEST(HudLayout, PlayTextsLieOnTheirPlatesInsideTheScreenAndTheCornersNeverMeet) {
    GameRun run;
    ASSERT_TRUE(run.ok()) << run.problem();
    run.Play();
    for (const Screen& s : kScreens) {
        float ref = frontend::UiReferenceHeight(720, s.w, s.h);
        std::vector<std::pair<const Text*, Rect>> texts;
        std::vector<Rect> plates;
        for (GameObject* o : run.world().LiveObjects()) {
            if (!o->activeInHierarchy() || !UnderHud(o)) continue;
            if (auto* t = o->GetComponent<Text>()) texts.push_back({t, t->ScreenRect(s.w, s.h, ref)});
            if (auto* i = o->GetComponent<Image>(); i && i->color.a >= 0.7f && !i->sprite) plates.push_back(i->ScreenRect(s.w, s.h, ref));
            if (o->GetComponent<Button>()) plates.push_back(o->GetComponent<Button>()->ScreenRect(s.w, s.h, ref));
        }
        ASSERT_GE(texts.size(), 6u);
        for (const auto& [t, box] : texts) {
            EXPECT_GE(box.x, 0.0f) << t->gameObject().name() << " at " << s.w << "x" << s.h;
            EXPECT_LE(box.x + box.w, s.w) << t->gameObject().name() << " at " << s.w << "x" << s.h;
            bool onPlate = false;
            for (const Rect& p : plates) onPlate = onPlate || Inside(box, p);
            EXPECT_TRUE(onPlate) << t->gameObject().name() << " lies on bare floor at " << s.w << "x" << s.h;
            EXPECT_GE(t->fontSize * s.h / ref, 0.03f * std::min(s.w, s.h) - 0.01f)
                << t->gameObject().name() << " drawn at its own size is legible at " << s.w << "x" << s.h;
        }
        for (size_t i = 0; i < plates.size(); ++i)
            for (size_t j = i + 1; j < plates.size(); ++j)
                EXPECT_FALSE(Overlap(plates[i], plates[j])) << "plates " << i << " and " << j << " meet at " << s.w << "x" << s.h;
    }
}

TEST(HudLayout, EveryTextReadsAgainstTheFloorOrItsPlate) {
    GameRun run;
    ASSERT_TRUE(run.ok()) << run.problem();
    run.Play();
    const Color floor = BrightestFloor(run.world());
    ASSERT_GT(Luminance(floor), 0.3f) << "the floor is light sand";
    int texts = 0;
    for (GameObject* o : run.world().LiveObjects()) {
        const Text* t = o->GetComponent<Text>();
        if (!t || !UnderHud(o)) continue;
        ++texts;
        Rect box = t->ScreenRect(1280, 720, 720);
        // What lies under it: the floor, then the plates and bands drawn before it, shown with it.
        Color under = floor;
        std::vector<const Image*> below;
        for (GameObject* p : run.world().LiveObjects()) {
            const Image* i = p->GetComponent<Image>();
            if (!i || i->sprite || !UnderHud(p) || i->order > t->order) continue;
            bool shownWithIt = Related(o, p) || p->activeInHierarchy();
            if (!shownWithIt || !Inside({box.x + box.w * 0.5f, box.y + box.h * 0.5f, 0, 0}, i->ScreenRect(1280, 720, 720)))
                continue;
            below.push_back(i);
        }
        std::sort(below.begin(), below.end(), [](const Image* a, const Image* b) { return a->order < b->order; });
        for (const Image* i : below) under = Lerp(under, Color{i->color.r, i->color.g, i->color.b, 1}, i->color.a);
        EXPECT_GE(Contrast(t->color, under), 4.5f) << o->name() << " (\"" << t->text << "\")";
    }
    EXPECT_GE(texts, 10);
}

namespace {

GameObject* Named(World& world, const GameObject* parent, const std::string& name) {
    for (GameObject* o : world.LiveObjects())
        if (o->name() == name && (!parent || o->parent() == parent)) return o;
    return nullptr;
}

// Letters, not bytes, of a UTF-8 text.
float Letters(const std::string& text) {
    float n = 0.0f;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80 ? 1.0f : 0.0f;
    return n;
}

bool Under(const GameObject* o, const GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

}  // namespace

TEST(HudLayout, TheShopPanelFitsBetweenTheTopPlatesAndTheBossTextOnAnyScreen) {
    // The trader's shop opens right after a boss level, while the boss text
    // still shows: the panel is a row of cards above the hero, under the
    // HUD's top plates, and the boss text lies below the hero, on a phone
    // held either way.
    GameRun run;
    ASSERT_TRUE(run.ok()) << run.problem();
    run.Play();
    GameObject* trader = run.world().Instantiate(run.world().FindTemplate("Trader"), {30, 5, 0}, 0.0f);
    ASSERT_NE(trader, nullptr);
    GameObject* shop = Named(run.world(), trader, "Shop");
    GameObject* boss = Named(run.world(), nullptr, "BossText");
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(boss, nullptr);
    shop->SetActive(true);
    boss->SetActive(true);
    const Image* backdrop = Named(run.world(), shop, "ShopBackdrop")->GetComponent<Image>();
    const Image* band = Named(run.world(), boss, "Band")->GetComponent<Image>();
    for (const Screen& s : {Screen{1280, 720}, Screen{720, 1280}, Screen{800, 480}, Screen{480, 800}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(s.w)) + "x" + std::to_string(static_cast<int>(s.h)));
        const float ref = frontend::UiReferenceHeight(720, s.w, s.h);
        const float scale = s.h / ref, shorter = std::min(s.w, s.h);
        const Rect panel = backdrop->ScreenRect(s.w, s.h, ref);
        EXPECT_TRUE(Inside(panel, {0, 0, s.w, s.h})) << "the panel lies inside the screen";
        EXPECT_GT(panel.y, s.h * 0.5f) << "above the hero, who stands in the middle";
        const Rect bossBand = band->ScreenRect(s.w, s.h, ref);
        EXPECT_LT(bossBand.y + bossBand.h, s.h * 0.5f) << "the boss text lies below the hero";
        EXPECT_FALSE(Overlap(panel, bossBand));
        for (const char* corner : {"StatusPlate", "ClockPlate", "PauseButton"}) {
            const Widget* w = Named(run.world(), nullptr, corner)->GetComponent<Widget>();
            EXPECT_FALSE(Overlap(panel, w->ScreenRect(s.w, s.h, ref))) << "the panel clears " << corner;
        }
        for (GameObject* o : run.world().LiveObjects()) {
            if (!o->activeInHierarchy() || !Under(o, shop)) continue;
            if (const Button* card = o->GetComponent<Button>()) {
                const Rect box = card->ScreenRect(s.w, s.h, ref);
                EXPECT_TRUE(Inside(box, panel)) << o->name() << " lies on the panel";
                for (GameObject* c : run.world().LiveObjects()) {
                    if (!c->activeInHierarchy() || c->parent() != o) continue;
                    for (const auto& part : c->components()) {
                        if (auto* w = dynamic_cast<const Widget*>(part.get())) {
                            EXPECT_TRUE(Inside(w->ScreenRect(s.w, s.h, ref), box)) << c->name() << " lies on its card";
                        }
                    }
                }
            }
            if (const Text* t = o->GetComponent<Text>()) {
                // Drawn at its size, one line inside the screen's text margin
                // (a text that runs into it wraps), in the pixel font's
                // half-width letters.
                const Rect box = t->ScreenRect(s.w, s.h, ref);
                const float margin = 0.03f * shorter;
                EXPECT_GE(box.x, margin - 0.5f) << o->name();
                EXPECT_LE(box.x + box.w, s.w - margin + 0.5f) << o->name();
                const float size = frontend::TextPixelSize(t->fontSize, scale, shorter, 0.03f);
                EXPECT_LE(0.5f * size * Letters(t->text), box.w + 0.5f) << o->name() << " (\"" << t->text << "\")";
                EXPECT_LE(size, box.h + 0.5f) << o->name();
            }
        }
    }
}
