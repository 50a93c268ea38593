// Drawing the widgets and banners (see ui_drawer.h).
#include "frontend/ui_drawer.h"

#include <algorithm>
#include <cmath>

#include "frontend/shapes.h"
#include "frontend/sprite_drawer.h"
#include "frontend/text_drawer.h"

namespace frontend {

namespace {

SDL_FRect ToRect(const ScreenBox& b) { return {b.x, b.y, b.w, b.h}; }

SDL_Color ToSdl(const engine::Color& c, float alphaScale = 1.0f) {
    Rgba x = ToRgba(c.r, c.g, c.b, c.a, alphaScale);
    return {x.r, x.g, x.b, x.a};
}

// Matches the exact lower-case words; anything else, an empty string included, is centred.
TextAlign AlignOf(const std::string& a) {
    if (a == "left") return TextAlign::Left;
    if (a == "right") return TextAlign::Right;
    return TextAlign::Center;
}

}  // namespace

// Widgets are drawn in list order, so later ones cover earlier ones. Each item's widget pointer is
// dereferenced untested and must not be null.
void UiDrawer::DrawWidgets(const std::vector<WidgetItem>& items, const View& view, float referenceHeight,
                           const UiHighlights& highlights, float minTextShare, float shiftX, float shiftY) {
    const float shorter = std::min(view.screenW, view.screenH);
    // The smallest text height in pixels, handed on to screen-space buttons; a share of 0.03 on a
    // 1280 by 720 screen gives 21.6.
    const float minTextPixels = minTextShare * shorter;
    for (const WidgetItem& item : items) {
        const engine::Widget& w = *item.widget;
        SDL_FRect box = ToRect(BoxOf(w, view, referenceHeight));
        // The shift comes before the off-screen test, so a moved widget is judged by where it will
        // be drawn.
        box.x += shiftX;
        box.y += shiftY;
        // Sizes in reference pixels on screen, in world units over the arena.
        float scale = w.worldSpace ? view.pixelsPerUnit : view.screenH / referenceHeight;
        // Skips only boxes wholly outside the screen; one that overlaps or touches an edge is
        // still drawn.
        if (box.x > view.screenW || box.y > view.screenH || box.x + box.w < 0 || box.y + box.h < 0) continue;
        if (auto* t = dynamic_cast<const engine::Text*>(&w)) {
            // World text follows the zoom and has no minimum size; only screen text is given the
            // minimum share.
            float size = w.worldSpace ? t->fontSize * scale : TextPixelSize(t->fontSize, scale, shorter, minTextShare);
            if (!w.worldSpace) {
                // A box wider than the screen wraps its words within the screen.
                float margin = 0.03f * shorter;
                float left = std::max(box.x, margin), right = std::min(box.x + box.w, view.screenW - margin);
                // On a 1280 by 720 screen the margin is 21.6, so a box from -100 to 1380 becomes
                // 21.6 to 1258.4. If no more than one text size of width would remain, the box
                // stays as it was, so text mostly off the screen is not squeezed into a sliver.
                if (right - left > size) box.x = left, box.w = right - left;
            }
            text_.Draw(t->text, size, box, AlignOf(t->align), ToSdl(t->color), t->outline);
        } else if (auto* img = dynamic_cast<const engine::Image*>(&w)) {
            if (img->sprite) {
                sprites_.DrawFrame(img->sprite.name, box, img->color, 0.0f, false, img->fillAmount());
            } else {
                Rgba c = ToRgba(img->color.r, img->color.g, img->color.b, img->color.a);
                // Without a sprite the fill shrinks a plain rectangle from its right end: 200
                // pixels at a fill of 0.25 leave the left 50.
                FillRect(renderer_, {box.x, box.y, box.w * img->fillAmount(), box.h}, c);
            }
        } else if (auto* s = dynamic_cast<const engine::Slider*>(&w)) {
            const engine::Color& bc = s->backColor;
            const engine::Color& fc = s->fillColor;
            // The back covers the whole box and must come first, as the fill is painted over its
            // left part.
            FillRect(renderer_, box, ToRgba(bc.r, bc.g, bc.b, bc.a));
            FillRect(renderer_, {box.x, box.y, box.w * s->normalized(), box.h}, ToRgba(fc.r, fc.g, fc.b, fc.a));
        } else if (auto* b = dynamic_cast<const engine::Button*>(&w)) {
            DrawButton(*b, box, scale, highlights, w.worldSpace ? 0.0f : minTextPixels);
        }
    }
}

void UiDrawer::DrawButton(const engine::Button& b, SDL_FRect box, float scale, const UiHighlights& highlights,
                          float minTextPixels) {
    engine::Color c = b.color;
    bool pressed = std::find(highlights.pressed.begin(), highlights.pressed.end(), &b) != highlights.pressed.end();
    // Tested before the press, so a button that refuses presses never lights up under a finger.
    if (!b.interactable) {
        // Greyed: the colour's own brightness, faded.
        float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
        // The weights add up to 1, so a white button turns to a grey of 0.7 at 0.6 of its alpha.
        c = {grey * 0.7f, grey * 0.7f, grey * 0.7f, c.a * 0.6f};
    } else if (pressed) {
        // Goes 35% of the way to white and keeps the alpha: a channel of 0.2 becomes 0.48.
        c = engine::Lerp(c, engine::Color{1, 1, 1, c.a}, 0.35f);
    }
    // A quarter of the height, up to 14 reference pixels: at scale 1 a height of 40 gives 10 and a
    // height of 80 gives 14.
    float radius = std::min(box.h * 0.25f, 14.0f * scale);
    FillRoundedRect(renderer_, {box.x, box.y + 3.0f * scale, box.w, box.h}, radius, {0, 0, 0, 70});  // a soft shadow
    if (highlights.focused == &b) {
        // The focus: a warm rim around the button.
        float t = std::max(3.0f, 4.0f * scale);
        // The rim is a full shape under the face, larger by t on every side; adding t to the
        // radius keeps its width even round the corners.
        FillRoundedRect(renderer_, {box.x - t, box.y - t, box.w + 2 * t, box.h + 2 * t}, radius + t, {255, 222, 110, 240});
        c = engine::Lerp(c, engine::Color{1, 1, 1, 1}, 0.15f);
        c.a = 1.0f;  // opaque, so the rim does not shine through
    }
    FillRoundedRect(renderer_, box, radius, ToRgba(c.r, c.g, c.b, c.a));
    if (!b.label.empty()) {
        SDL_Color label = b.interactable ? SDL_Color{255, 255, 255, 255} : SDL_Color{190, 190, 190, 200};
        // The minimum is applied last and wins over both limits: a 40 pixel high button at scale 1
        // gives 18, but a minimum of 24 makes it 24, whatever the box's height.
        text_.Draw(b.label, std::max(std::min(box.h * 0.45f, 30.0f * scale), minTextPixels), box, TextAlign::Center, label,
                   true);
    }
}

void UiDrawer::DrawBanners(const std::vector<BannerStrip>& strips, float scale) {
    for (const BannerStrip& s : strips) {
        if (s.label.empty()) continue;  // a service that draws its own banner: only its room is kept
        FillRect(renderer_, {s.x, s.y, s.w, s.h}, {12, 12, 18, 220});
        SDL_FRect box{s.boxX, s.boxY, s.boxW, s.boxH};
        FillRect(renderer_, box, {236, 236, 228, 255});
        // Never thinner than one pixel, so the outline survives a scale below 1.
        OutlineRect(renderer_, box, std::max(1.0f, scale), {90, 90, 110, 255});
        text_.Draw(s.label, s.boxH * 0.36f, box, TextAlign::Center, {40, 40, 56, 255}, false);
    }
}

}  // namespace frontend
