// The sprites: every frame of the level data turned into textures once at
// start (packed into a few atlas pages), then drawn each frame in draw
// order with their size, tint, flip and rotation, scaled with nearest
// neighbours so the pixel art stays crisp. A frame that does not exist is
// drawn as a magenta box, so a missing picture shows instead of vanishing.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>

#include "engine/math.h"
#include "frontend/logic/draw_list.h"

namespace engine {
class Assets;
}

namespace frontend {

class SpriteDrawer {
public:
    SpriteDrawer() = default;
    ~SpriteDrawer();
    SpriteDrawer(const SpriteDrawer&) = delete;
    SpriteDrawer& operator=(const SpriteDrawer&) = delete;

    // Makes the atlas pages; returns "" or the problem.
    std::string Build(SDL_Renderer* renderer, const engine::Assets& assets);

    // The world's sprites, in the order given (see CollectSprites).
    void DrawSprites(const View& view, const std::vector<SpriteItem>& items);

    // One frame into a screen rectangle (pixels, y down), tinted; rotated
    // by `degrees` counter-clockwise about its centre. `fill` keeps the left
    // share of the frame only (a bar). Returns false when the frame does
    // not exist (a magenta box was drawn instead).
    bool DrawFrame(std::string_view frame, SDL_FRect dst, const engine::Color& tint, float degrees = 0.0f,
                   bool flipX = false, float fill = 1.0f);
    // The frame's silhouette (its shape in one colour) over a screen
    // rectangle: a hit's flash.
    void DrawSilhouette(std::string_view frame, SDL_FRect dst, const engine::Color& color, float degrees = 0.0f,
                        bool flipX = false);
    bool HasFrame(std::string_view frame) const { return frames_.find(frame) != frames_.end(); }

    static constexpr float kPixelsPerUnit = 16.0f;  // source pixels of the art per world unit

private:
    // The texture of a turned tiled sprite, made on first use; null when too large.
    SDL_Texture* TiledTexture(std::string_view frame, int w, int h);
    // An upright tiled sprite, tile by tile over the part on screen, each
    // tile with whole-pixel edges so that every tile looks the same.
    bool DrawTiles(std::string_view frame, SDL_FRect dst, const View& view, const engine::Color& tint, bool flipX);

    struct Entry {
        SDL_Texture* page = nullptr;
        SDL_Texture* silhouette = nullptr;  // the same page in white, alpha kept
        SDL_Rect source{};
    };
    SDL_Renderer* renderer_ = nullptr;
    const engine::Assets* assets_ = nullptr;
    int maxTexture_ = 2048;
    std::vector<SDL_Texture*> pages_, silhouettes_;
    std::map<std::string, SDL_Texture*, std::less<>> tiled_;
    std::map<std::string, Entry, std::less<>> frames_;
};

}  // namespace frontend
