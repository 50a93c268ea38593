// One picture of the world (see game_window.h): the sprites, the widgets,
// the edge pointers, the on-screen controls and the banners, read from the
// scene as the last step left it. Nothing here changes the world: the
// shake of a hit moves the drawn view only, never the camera.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ads.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "frontend/game_window.h"
#include "frontend/shapes.h"
#include "frontend/sprite_drawer.h"
#include "frontend/text_drawer.h"
#include "frontend/touch_controls.h"
#include "frontend/ui_drawer.h"

namespace frontend {

namespace {
constexpr double kShakeSeconds = 0.25;
}

View GameWindow::ShakenView() const {
    View v = scene_.view;
    double age = world_.time() - shakeStart_;
    if (!settings_.screenShake || shakeStart_ < 0.0 || age < 0.0 || age >= kShakeSeconds) return v;
    // A quick wobble that dies away, the same for the same moment of game time.
    auto t = static_cast<float>(age);
    float fade = 1.0f - t / static_cast<float>(kShakeSeconds);
    v.centerX += ui_.shake * fade * std::sin(t * 97.0f);
    v.centerY += ui_.shake * fade * std::cos(t * 83.0f);
    return v;
}

void GameWindow::Draw() {
    const engine::Color& bg = scene_.background;
    Rgba c = ToRgba(bg.r, bg.g, bg.b, 1.0f);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
    View view = ShakenView();
    sprites_->DrawSprites(view, scene_.sprites);

    UiHighlights highlights;
    touch_->PressedButtons(highlights.pressed);
    int f = FocusIndex();
    engine::GameObject* focused = menu_ && keysUsed_ && f >= 0 ? focusButtons_[static_cast<size_t>(f)].get() : nullptr;
    highlights.focused = focused ? focused->GetComponent<engine::Button>() : nullptr;
    widgets_->DrawWidgets(scene_.worldWidgets, view, scene_.referenceHeight, highlights);
    DrawPointers();
    widgets_->DrawWidgets(scene_.screenWidgets, scene_.view, scene_.referenceHeight, highlights, ui_.minTextShare);
    touch_->Draw(renderer_, *sprites_, *text_);
    // The hints beside their controls, only while the controls show: a
    // player on the keys or a gamepad has no use for them.
    if (touch_->visible())
        for (const SceneView::Pinned& p : scene_.pinned)
            widgets_->DrawWidgets(p.widgets, scene_.view, scene_.referenceHeight, highlights, ui_.minTextShare, p.dx, p.dy);
    DrawSeeThrough();
    widgets_->DrawBanners(scene_.banners, scene_.bannerScale);
    text_->EndFrame();
    drawn_ = true;
}

void GameWindow::DrawPointers() {
    // Only where the player plays: not over menus and full-screen texts.
    if (!touch_->active()) return;
    const float shorter = std::min(scene_.w, scene_.h);
    EdgeInsets insets{0.19f * shorter, 0.05f * shorter, 0.05f * shorter, 0.05f * shorter};
    PlaceEdgePointers(scene_.view, insets, scene_.pointerTargets, ui_.pointerCrowd, pointers_);
    const float size = 0.035f * shorter;
    for (const EdgePointer& p : pointers_) {
        const PointerRule& rule = ui_.pointers[static_cast<size_t>(p.kind)];
        Rgba shadow{12, 12, 20, 200};
        Rgba colour = ToRgba(rule.color.r, rule.color.g, rule.color.b, rule.color.a);
        FillArrow(renderer_, p.x + 2.0f, p.y + 2.0f, p.angle, size, shadow);
        FillArrow(renderer_, p.x, p.y, p.angle, size, colour);
        // Behind the arrow, towards the middle: what it points to, or how many.
        float bx = p.x - std::cos(p.angle) * size * 1.8f, by = p.y - std::sin(p.angle) * size * 1.8f;
        if (p.count > 1) {
            FillCircle(renderer_, bx, by, size * 0.75f, shadow);
            text_->Draw(std::to_string(p.count), size * 0.95f, {bx - size, by - size, 2 * size, 2 * size},
                        TextAlign::Center, {colour.r, colour.g, colour.b, 255}, false);
        } else if (rule.icon) {
            const engine::Sprite* s = scene_.pointerSprites[p.source];
            if (!s || s->frame().empty()) continue;
            float icon = size * 1.3f;
            FillCircle(renderer_, bx, by, icon * 0.62f, shadow);
            sprites_->DrawFrame(s->frame(), {bx - icon * 0.5f, by - icon * 0.5f, icon, icon}, engine::Color::White());
        }
    }
}

void GameWindow::DrawSeeThrough() {
    // A pickup under a thumb's control still shows, faintly, over it.
    View view = ShakenView();
    for (const SpriteItem& item : scene_.seeThrough) {
        const engine::Sprite& s = *item.sprite;
        engine::Vec3 p = s.gameObject().position();
        float x = view.ScreenX(p.x), y = view.ScreenY(p.y);
        if (!touch_->Covers(x, y)) continue;
        float w = std::fabs(s.size.x) * view.pixelsPerUnit, h = std::fabs(s.size.y) * view.pixelsPerUnit;
        engine::Color faint = s.color;
        faint.a *= 0.75f;
        sprites_->DrawFrame(s.frame(), {x - w * 0.5f, y - h * 0.5f, w, h}, faint);
    }
}

}  // namespace frontend
