// The HUD as the window lays it out (its reference height spans the
// screen's shorter side) on a landscape, an upright and a small screen:
// the texts shown in play lie on their dark plates, inside the screen, and
// the plates of the two top corners and the pause button never overlap;
// every text reads against what lies under it (the brightest floor, and
// any plate or band below it) with a contrast of at least 4.5.
#include <cmath>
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
