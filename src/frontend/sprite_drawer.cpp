// Atlas pages and sprite drawing (see sprite_drawer.h).
#include "frontend/sprite_drawer.h"

#include <algorithm>
#include <cmath>

#include "engine/assets.h"
#include "engine/object.h"
#include "engine/sprite.h"
#include "frontend/logic/atlas_packer.h"
#include "frontend/logic/tint.h"
#include "frontend/shapes.h"

namespace frontend {

namespace {
// Scaled copies kept at most (about 64 MB), then made again as they are needed.
constexpr size_t kMostScaledPixels = size_t{16} << 20;
}  // namespace

// Packs sprite frames into texture pages, each with a white twin for hit flashes, and draws
// sprites from them. Build must run before any drawing, as it fills frames_ and sets the renderer
// and size limits. DrawSprites culls each item and then draws it as a single frame, as separate
// tiles or as one composed tiled picture. With a software renderer the frame and tile paths first
// try a copy already scaled to the target size, kept in a bounded cache. The textures belong to
// this object, so the renderer must still exist when it is destroyed.
SpriteDrawer::~SpriteDrawer() {
    DropScaled();
    for (SDL_Texture* t : pages_) SDL_DestroyTexture(t);
    for (SDL_Texture* t : silhouettes_)
        if (t) SDL_DestroyTexture(t);
    for (auto& [key, t] : tiled_)
        if (t) SDL_DestroyTexture(t);
}

std::string SpriteDrawer::Build(SDL_Renderer* renderer, const engine::Assets& assets) {
    renderer_ = renderer;
    assets_ = &assets;
    SDL_RendererInfo info;
    int pageSize = 2048;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        // A renderer that reports no maximum keeps the page size of 2048 and leaves maxTexture_ as
        // it was.
        if (info.max_texture_width > 0) {
            pageSize = std::min({pageSize, info.max_texture_width, info.max_texture_height});
            maxTexture_ = std::min(info.max_texture_width, info.max_texture_height);
        }
        prescale_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }

    // frames, sizes and places share one index. The frame pointers end up in frames_ and are read
    // again when scaled copies are made, so the assets must outlive this object.
    std::vector<const engine::SpriteFrame*> frames;
    std::vector<PackSize> sizes;
    for (const auto& [name, f] : assets.frames) {
        frames.push_back(&f);
        sizes.push_back({f.width, f.height});
    }
    std::vector<int> heights;
    std::vector<PackedPlace> places = PackShelves(sizes, pageSize, 1, heights);

    for (size_t p = 0; p < heights.size(); ++p) {
        // 0xRRGGBBAA words are the RGBA8888 format of SDL.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, pageSize, heights[p], 32, SDL_PIXELFORMAT_RGBA8888);
        if (!s) return std::string("sprite atlas: ") + SDL_GetError();
        SDL_FillRect(s, nullptr, 0);
        for (size_t i = 0; i < frames.size(); ++i) {
            if (places[i].page != static_cast<int>(p)) continue;
            const engine::SpriteFrame& f = *frames[i];
            for (int y = 0; y < f.height; ++y) {
                // Rows are stepped by the pitch, which counts bytes and may be more than four
                // times the width.
                auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + (places[i].y + y) * s->pitch);
                for (int x = 0; x < f.width; ++x)
                    row[places[i].x + x] = f.pixels[static_cast<size_t>(y) * static_cast<size_t>(f.width) + x];
            }
        }
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
        if (!t) {
            SDL_FreeSurface(s);
            return std::string("sprite atlas: ") + SDL_GetError();
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        pages_.push_back(t);
        // The silhouettes: every pixel white, its alpha kept (0xRRGGBBAA words).
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) row[x] = 0xFFFFFF00u | (row[x] & 0xFFu);
        }
        SDL_Texture* white = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        if (white) {
            SDL_SetTextureBlendMode(white, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(white, SDL_ScaleModeNearest);
        }
        // Pushed even when null, so that one page number indexes both lists.
        silhouettes_.push_back(white);  // null: hits show no flash
    }
    for (size_t i = 0; i < frames.size(); ++i) {
        if (places[i].page < 0) continue;  // larger than a page: shows as missing
        auto page = static_cast<size_t>(places[i].page);
        frames_[frames[i]->name] = {pages_[page], silhouettes_[page],
                                    {places[i].x, places[i].y, frames[i]->width, frames[i]->height}, frames[i]};
    }
    return "";
}

bool SpriteDrawer::DrawFrame(std::string_view frame, SDL_FRect dst, const engine::Color& tint, float degrees,
                             bool flipX, float fill) {
    auto it = frames_.find(frame);
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (it == frames_.end()) {
        // An unknown frame shows as a magenta box that still follows fill and alpha, so the gap is
        // visible on screen.
        SDL_FRect box{dst.x, dst.y, dst.w * fill, dst.h};
        FillRect(renderer_, box, {255, 0, 255, static_cast<Uint8>(200 * std::clamp(tint.a, 0.0f, 1.0f))});
        return false;
    }
    const Entry& e = it->second;
    Rgba c = ToRgba(tint.r, tint.g, tint.b, tint.a);
    // Colour and alpha are state of the page texture, which many frames share: without setting
    // them for each draw, the last sprite's tint would carry over.
    SDL_SetTextureColorMod(e.page, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(e.page, c.a);
    SDL_Rect src = e.source;
    if (fill < 1.0f) {
        // Source and target shrink by the same share, so the frame is cut off and not squeezed: 32
        // pixels at a fill of 0.25 leave the first 8 columns.
        src.w = static_cast<int>(std::lround(static_cast<float>(src.w) * fill));
        dst.w *= fill;
        // Nothing is left to show, but the frame is known, so this still counts as drawn.
        if (src.w <= 0 || dst.w <= 0.0f) return true;
    }
    // Scaled copies are upright and whole. Partial fills stay out, as each new width would add
    // another copy to the cache.
    if (degrees == 0.0f && fill >= 1.0f && CopyPrescaled(e, src, dst, c.r, c.g, c.b, c.a, flipX, false)) return true;
    // SDL turns clockwise for positive angles; the minus makes positive degrees turn
    // anticlockwise.
    SDL_RenderCopyExF(renderer_, e.page, &src, &dst, -degrees, nullptr, flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    return true;
}

void SpriteDrawer::DrawSilhouette(std::string_view frame, SDL_FRect dst, const engine::Color& color, float degrees,
                                  bool flipX) {
    auto it = frames_.find(frame);
    if (it == frames_.end() || !it->second.silhouette) return;
    const Entry& e = it->second;
    Rgba c = ToRgba(color.r, color.g, color.b, color.a);
    if (degrees == 0.0f && CopyPrescaled(e, e.source, dst, c.r, c.g, c.b, c.a, flipX, true)) return;
    SDL_SetTextureColorMod(e.silhouette, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(e.silhouette, c.a);
    SDL_RenderCopyExF(renderer_, e.silhouette, &e.source, &dst, -degrees, nullptr,
                      flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

SDL_Texture* SpriteDrawer::TiledTexture(std::string_view frame, int w, int h) {
    std::string key = std::string(frame) + "|" + std::to_string(w) + "x" + std::to_string(h);
    auto it = tiled_.find(key);
    if (it != tiled_.end()) return it->second;
    // The slot is made before the checks and held by reference. An early return leaves a null in
    // it, which the lookup above finds next time, so a size that failed is not tried again on
    // every frame.
    SDL_Texture*& t = tiled_[key];
    const engine::SpriteFrame* f = assets_ ? assets_->FindFrame(frame) : nullptr;
    if (!f || f->width <= 0 || f->height <= 0 || w <= 0 || h <= 0 || w > maxTexture_ || h > maxTexture_) return t;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
    if (!s) return t;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        // The modulo starts the frame again at each of its edges: 40 pixels across a frame of 16
        // give two whole tiles and half of a third.
        const uint32_t* src = f->pixels.data() + static_cast<size_t>(y % f->height) * static_cast<size_t>(f->width);
        for (int x = 0; x < w; ++x) row[x] = src[x % f->width];
    }
    t = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    }
    return t;
}

bool SpriteDrawer::DrawTiles(std::string_view frame, SDL_FRect area, const View& view, const engine::Color& tint,
                             bool flipX) {
    auto it = frames_.find(frame);
    if (it == frames_.end()) return false;
    const Entry& e = it->second;
    float tileW = static_cast<float>(e.source.w) / kPixelsPerUnit * view.pixelsPerUnit;
    float tileH = static_cast<float>(e.source.h) / kPixelsPerUnit * view.pixelsPerUnit;
    if (tileW < 1.0f || tileH < 1.0f) return false;  // so small that the composed picture draws it better
    Rgba c = ToRgba(tint.r, tint.g, tint.b, tint.a);
    SDL_SetTextureColorMod(e.page, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(e.page, c.a);
    // Only the tiles on screen.
    int firstX = std::max(0, static_cast<int>(std::floor(-area.x / tileW)));
    int firstY = std::max(0, static_cast<int>(std::floor(-area.y / tileH)));
    // The nearer of the area's end and the screen's edge counts. An area at 10, 400 wide, on a
    // screen of 200 gives 190 / 32, rounded up to 6 tiles. Off screen the range comes out empty
    // and the loops do nothing.
    int lastX = static_cast<int>(std::ceil(std::min(area.w, view.screenW - area.x) / tileW));
    int lastY = static_cast<int>(std::ceil(std::min(area.h, view.screenH - area.y) / tileH));
    for (int ty = firstY; ty < lastY; ++ty) {
        for (int tx = firstX; tx < lastX; ++tx) {
            float x0 = area.x + static_cast<float>(tx) * tileW, y0 = area.y + static_cast<float>(ty) * tileH;
            float x1 = std::min(x0 + tileW, area.x + area.w), y1 = std::min(y0 + tileH, area.y + area.h);
            SDL_Rect src = e.source;
            // The area may cut its last tile, and the source is cut by the same share: 20 of 32
            // screen pixels take 10 of 16 source pixels. At least 1 is kept, so a thin sliver
            // still has something to copy.
            src.w = std::max(1, static_cast<int>(std::lround((x1 - x0) / tileW * static_cast<float>(e.source.w))));
            src.h = std::max(1, static_cast<int>(std::lround((y1 - y0) / tileH * static_cast<float>(e.source.h))));
            // The edges are rounded, not the width, so a tile ends where the next begins. Tiles
            // 32.4 wide have edges at 0, 32 and 65, which makes them 32 and 33 wide, without a
            // gap.
            float rx0 = std::round(x0), ry0 = std::round(y0);
            SDL_FRect dst{rx0, ry0, std::round(x1) - rx0, std::round(y1) - ry0};
            if (CopyPrescaled(e, src, dst, c.r, c.g, c.b, c.a, flipX, false)) continue;
            SDL_RenderCopyExF(renderer_, e.page, &src, &dst, 0.0, nullptr, flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        }
    }
    return true;
}

// --- Scaled copies (software renderer) ---

bool SpriteDrawer::KeyLess::operator()(const ScaledKey& a, const ScaledKey& b) const {
    // SDL_Rect has no order of its own, so the key is spread into plain numbers. Every part must
    // be in the tuple, or two different copies would count as the same one.
    auto flat = [](const ScaledKey& k) {
        const SDL_Rect& r = std::get<1>(k);
        return std::make_tuple(std::get<0>(k), r.x, r.y, r.w, r.h, std::get<2>(k), std::get<3>(k), std::get<4>(k),
                               std::get<5>(k));
    };
    return flat(a) < flat(b);
}

void SpriteDrawer::DropScaled() {
    for (auto& [key, s] : scaled_)
        if (s.texture) SDL_DestroyTexture(s.texture);
    scaled_.clear();
    scaledPixels_ = 0;
}

// Finds or makes the copy of `src` at w by h pixels. The result points into the cache and must be
// used before the next call, which may empty it. The key contains the entry's address, so entries
// must stay in place while copies exist.
const SpriteDrawer::Scaled* SpriteDrawer::ScaledCopy(const Entry& e, const SDL_Rect& src, int w, int h, bool flipX,
                                                       bool white) {
    ScaledKey key{&e, src, w, h, flipX, white};
    auto it = scaled_.find(key);
    // An entry without a texture is an earlier failure: it is remembered, and the caller draws the
    // ordinary way.
    if (it != scaled_.end()) return it->second.texture ? &it->second : nullptr;
    // This must come before the insert below, because DropScaled clears the whole map and would
    // leave `made` dangling.
    if (scaledPixels_ + static_cast<size_t>(w) * static_cast<size_t>(h) > kMostScaledPixels) DropScaled();
    Scaled& made = scaled_[key];
    const engine::SpriteFrame* f = e.frame;
    // `src` is in page coordinates; taking off the entry's own place gives the position within the
    // frame's pixels.
    int fx = src.x - e.source.x, fy = src.y - e.source.y;
    if (!f || fx < 0 || fy < 0 || fx + src.w > f->width || fy + src.h > f->height || w > maxTexture_ ||
        h > maxTexture_)
        return nullptr;
    // The part as a surface of its own, scaled by SDL's own nearest copy.
    SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, src.w, src.h, 32, SDL_PIXELFORMAT_RGBA8888);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
    if (part && out) {
        for (int y = 0; y < src.h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(part->pixels) + y * part->pitch);
            const uint32_t* from = f->pixels.data() + static_cast<size_t>(fy + y) * static_cast<size_t>(f->width) + fx;
            for (int x = 0; x < src.w; ++x) row[x] = white ? 0xFFFFFF00u | (from[x] & 0xFFu) : from[x];
        }
        // Copies the alpha as it is. Blending onto the empty target would darken the translucent
        // pixels.
        SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
        bool scaled = SDL_BlitScaled(part, nullptr, out, nullptr) == 0;
        bool opaque = true;
        for (int y = 0; scaled && y < h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
            // The flip is baked into the copy, since SDL_RenderCopy cannot mirror. Each row needs
            // it, while the opacity test stops at the first pixel that is not solid.
            if (flipX) std::reverse(row, row + w);
            for (int x = 0; x < w && opaque; ++x) opaque = (row[x] & 0xFFu) == 0xFFu;
        }
        if (scaled) made.texture = SDL_CreateTextureFromSurface(renderer_, out);
        made.opaque = opaque;
    }
    if (part) SDL_FreeSurface(part);
    if (out) SDL_FreeSurface(out);
    if (!made.texture) return nullptr;
    SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeNearest);
    // Counted only once the texture exists, so failed entries take nothing from the budget.
    scaledPixels_ += static_cast<size_t>(w) * static_cast<size_t>(h);
    return &made;
}

bool SpriteDrawer::CopyPrescaled(const Entry& e, const SDL_Rect& src, const SDL_FRect& dst, Uint8 r, Uint8 g, Uint8 b,
                                 Uint8 a, bool flipX, bool white) {
    if (!prescale_) return false;
    // The pixels that SDL's software renderer would cover.
    SDL_Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
    // The casts cut off fractions, so a target less than a pixel wide or high becomes 0 and is
    // left to the caller's ordinary copy.
    if (to.w <= 0 || to.h <= 0 || src.w <= 0 || src.h <= 0) return false;
    const Scaled* s = ScaledCopy(e, src, to.w, to.h, flipX, white);
    if (!s) return false;
    // Plain overwriting is right only when neither a pixel nor the tint's alpha lets the
    // background through; otherwise the copy has to be blended.
    SDL_SetTextureBlendMode(s->texture, s->opaque && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(s->texture, r, g, b);
    SDL_SetTextureAlphaMod(s->texture, a);
    SDL_RenderCopy(renderer_, s->texture, nullptr, &to);
    return true;
}

void SpriteDrawer::DrawSprites(const View& view, std::span<const SpriteItem> items) {
    for (const SpriteItem& item : items) {
        const engine::Sprite& s = *item.sprite;
        const std::string& frame = s.frame();
        if (frame.empty() || s.color.a <= 0.0f) continue;
        const engine::GameObject& o = s.gameObject();
        engine::Vec3 p = o.position();
        float w = std::fabs(s.size.x) * view.pixelsPerUnit, h = std::fabs(s.size.y) * view.pixelsPerUnit;
        float cx = view.ScreenX(p.x), cy = view.ScreenY(p.y);
        // The centre is tested with the whole longer side as margin: at 40 by 30 a corner is 25
        // from the centre, well within 40.
        float reach = std::max(w, h);  // a turned sprite reaches no further than its longer side
        if (cx + reach < 0 || cx - reach > view.screenW || cy + reach < 0 || cy - reach > view.screenH) continue;
        // Whole-pixel edges: neighbouring tiles meet without seams.
        float x0 = std::round(cx - w * 0.5f), y0 = std::round(cy - h * 0.5f);
        SDL_FRect dst{x0, y0, std::round(cx + w * 0.5f) - x0, std::round(cy + h * 0.5f) - y0};
        // A negative width mirrors the sprite as well, so together with flipX the two cancel out.
        bool flip = s.flipX != (s.size.x < 0.0f);
        if (!s.tiled) {
            TintLook look = LookOfTint(s.color, s.tintFlash);
            DrawFrame(frame, dst, look.base, o.rotation(), flip);
            if (look.overlay.a > 0.0f) DrawSilhouette(frame, dst, look.overlay, o.rotation(), flip);
            continue;
        }
        // The area goes in unrounded, as DrawTiles rounds each tile's edges itself. Turned
        // sprites, and tiles under a pixel in size, go on to the composed picture.
        if (o.rotation() == 0.0f && DrawTiles(frame, {cx - w * 0.5f, cy - h * 0.5f, w, h}, view, s.color, flip)) continue;
        // Measured in art pixels and not screen pixels, so the same composed texture serves at
        // every zoom.
        int tw = static_cast<int>(std::lround(std::fabs(s.size.x) * kPixelsPerUnit));
        int th = static_cast<int>(std::lround(std::fabs(s.size.y) * kPixelsPerUnit));
        if (SDL_Texture* t = TiledTexture(frame, tw, th)) {
            Rgba c = ToRgba(s.color.r, s.color.g, s.color.b, s.color.a);
            SDL_SetTextureColorMod(t, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(t, c.a);
            SDL_RenderCopyExF(renderer_, t, nullptr, &dst, -o.rotation(), nullptr,
                              flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        } else {
            DrawFrame(frame, dst, s.color, o.rotation(), flip);  // missing or too large: one stretched frame or a box
        }
    }
}

}  // namespace frontend
