// The UI widgets of shown panels (text, image with its fill, slider,
// button) in screen space by their anchors or in world space over the
// arena, and the banners the ad services show, as labelled strips at the
// bottom of the screen. Buttons that refuse presses are greyed out; the
// button under a finger lights up, and the one the keys or gamepad have
// focused wears a ring.
#pragma once

#include <vector>

#include <SDL.h>

#include "frontend/logic/banner_strips.h"
#include "frontend/logic/draw_list.h"

namespace frontend {

class SpriteDrawer;
class TextDrawer;

struct UiHighlights {
    std::vector<const engine::Button*> pressed;
    const engine::Button* focused = nullptr;
};

class UiDrawer {
public:
    UiDrawer(SDL_Renderer* renderer, SpriteDrawer& sprites, TextDrawer& text)
        : renderer_(renderer), sprites_(sprites), text_(text) {}

    // Screen-space texts are drawn at least `minTextShare` of the screen's
    // shorter side tall and wrap within the screen.
    // `shiftX`, `shiftY`: pixels every widget moves by (a hint beside its control).
    void DrawWidgets(const std::vector<WidgetItem>& items, const View& view, float referenceHeight,
                     const UiHighlights& highlights, float minTextShare = 0.0f, float shiftX = 0.0f,
                     float shiftY = 0.0f);
    // The ad services' banners as labelled strips; `scale`: pixels per reference pixel.
    void DrawBanners(const std::vector<BannerStrip>& strips, float scale);

private:
    void DrawButton(const engine::Button& b, SDL_FRect box, float scale, const UiHighlights& highlights,
                    float minTextPixels);

    SDL_Renderer* renderer_;
    SpriteDrawer& sprites_;
    TextDrawer& text_;
};

}  // namespace frontend
