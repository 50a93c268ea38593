// The sprites: every frame of the level data turned into textures once at
// start (packed into a few atlas pages), then drawn each frame in draw
// order with their size, tint, flip and rotation, scaled with nearest
// neighbours so the pixel art stays crisp. A frame that does not exist is
// drawn as a magenta box, so a missing picture shows instead of vanishing.
//
// With SDL's software renderer a scaled or flipped copy costs many times a
// plain one, so there each upright frame is scaled (and flipped) once to
// the size it is drawn at and kept; frames without a see-through pixel are
// then copied without blending (the floor, the ground and the walls, tile
// by tile).
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <SDL.h>

#include "engine/math.h"
#include "frontend/logic/draw_list.h"

namespace engine {
class Assets;
struct SpriteFrame;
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
    void DrawSprites(const View& view, std::span<const SpriteItem> items);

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
        const engine::SpriteFrame* frame = nullptr;
    };
    // A part of a frame made at the size it is drawn at (software renderer).
    struct Scaled {
        SDL_Texture* texture = nullptr;
        bool opaque = false;  // no see-through pixel: copied without blending
    };
    using ScaledKey = std::tuple<const Entry*, SDL_Rect, int, int, bool, bool>;  // part, w, h, flipped, white
    struct KeyLess {
        bool operator()(const ScaledKey& a, const ScaledKey& b) const;
    };
    // `src` (on the entry's page) at w x h, flipped and in white as asked;
    // null when it cannot be made.
    const Scaled* ScaledCopy(const Entry& e, const SDL_Rect& src, int w, int h, bool flipX, bool white);
    // Copies `src` of the entry to `dst` with the tint, through a kept
    // scaled copy where that pays; false when the caller should draw it.
    bool CopyPrescaled(const Entry& e, const SDL_Rect& src, const SDL_FRect& dst, Uint8 r, Uint8 g, Uint8 b,
                       Uint8 a, bool flipX, bool white);
    void DropScaled();

    SDL_Renderer* renderer_ = nullptr;
    const engine::Assets* assets_ = nullptr;
    int maxTexture_ = 2048;
    bool prescale_ = false;  // the software renderer: scale once, copy plainly
    std::vector<SDL_Texture*> pages_, silhouettes_;
    std::map<std::string, SDL_Texture*, std::less<>> tiled_;
    std::map<std::string, Entry, std::less<>> frames_;
    std::map<ScaledKey, Scaled, KeyLess> scaled_;
    size_t scaledPixels_ = 0;  // held by scaled_, bounded (a window resized often makes new sizes)
};

}  // namespace frontend
