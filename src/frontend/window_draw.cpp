// One picture of the world (see game_window.h): the sprites, the widgets,
// the on-screen controls and the banners, read from the scene as the last
// step left it. Nothing here changes the world.
#include "engine/ads.h"
#include "engine/world.h"
#include "frontend/game_window.h"
#include "frontend/shapes.h"
#include "frontend/sprite_drawer.h"
#include "frontend/text_drawer.h"
#include "frontend/touch_controls.h"
#include "frontend/ui_drawer.h"

namespace frontend {

void GameWindow::Draw() {
    const engine::Color& bg = scene_.background;
    Rgba c = ToRgba(bg.r, bg.g, bg.b, 1.0f);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
    sprites_->DrawSprites(scene_.view, scene_.sprites);

    UiHighlights highlights;
    touch_->PressedButtons(highlights.pressed);
    int f = FocusIndex();
    engine::GameObject* focused = menu_ && keysUsed_ && f >= 0 ? focusButtons_[static_cast<size_t>(f)].get() : nullptr;
    highlights.focused = focused ? focused->GetComponent<engine::Button>() : nullptr;
    widgets_->DrawWidgets(scene_.worldWidgets, scene_.view, scene_.referenceHeight, highlights);
    widgets_->DrawWidgets(scene_.screenWidgets, scene_.view, scene_.referenceHeight, highlights);
    touch_->Draw(renderer_, *sprites_, *text_);
    widgets_->DrawBanners(world_.ads().ShownBanners(), scene_.w, scene_.h, scene_.h / scene_.referenceHeight);
    text_->EndFrame();
    drawn_ = true;
}

}  // namespace frontend
