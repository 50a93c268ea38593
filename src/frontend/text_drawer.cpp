// Finding the font, rendering and caching texts (see text_drawer.h).
#include "frontend/text_drawer.h"

#include <fontconfig/fontconfig.h>  // finding the font file by name

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace frontend {

namespace {
// Counted in EndFrame calls. The sweep runs only on every 60th, so a text goes between 181 and 240
// frames after its last draw.
constexpr uint64_t kKeepFrames = 180;  // about three seconds unused
}

// Fontconfig answers with its nearest match, so an unknown name usually gives some other font's
// file rather than "".
std::string FindFontFile(const std::string& pattern) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return "";
    std::string file;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (pat) {
        // Both substitutions have to run before FcFontMatch: they add the configured aliases and
        // the default values that the matching relies on.
        FcConfigSubstitute(config, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pat, &result);
        FcChar8* path = nullptr;
        // The path belongs to the matched pattern, so it is copied into the string before that
        // pattern is destroyed.
        if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        if (match) FcPatternDestroy(match);
        FcPatternDestroy(pat);
    }
    FcConfigDestroy(config);
    return file;
}

// Textures die with their renderer and fonts need SDL_ttf running, so this object must go before
// the renderer does, and TTF_Quit comes last.
TextDrawer::~TextDrawer() {
    for (auto& [key, c] : cache_) SDL_DestroyTexture(c.texture);
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    if (TTF_WasInit()) TTF_Quit();
}

std::string TextDrawer::Open(SDL_Renderer* renderer, const std::string& fontPattern) {
    renderer_ = renderer;
    if (TTF_Init() != 0) return std::string("text: ") + TTF_GetError();
    std::string file = FindFontFile(fontPattern);
    if (file.empty()) return "text: no font matches \"" + fontPattern + "\"";
    TTF_Font* probe = TTF_OpenFont(file.c_str(), 16);
    if (!probe) return "text: cannot open the font " + file + ": " + TTF_GetError();
    TTF_CloseFont(probe);
    // Set only after the probe has opened, so a failed first Open leaves ready() false and Draw
    // returns at once.
    fontFile_ = file;
    return "";
}

// The outline is a setting of the TTF_Font itself, so each (size, outline) pair has its own;
// sharing one would put the rim's outline on the fill as well.
TTF_Font* TextDrawer::FontAt(int pixelSize, int outline) {
    auto key = std::make_pair(pixelSize, outline);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontFile_.c_str(), pixelSize);
    if (f) {
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(f, outline);
    } else if (!failed_) {
        failed_ = true;
        std::fprintf(stderr, "text: cannot open %s at %d px: %s\n", fontFile_.c_str(), pixelSize, TTF_GetError());
    }
    // A failure is kept as null too, so the file is not tried again on each draw at that size;
    // failed_ limits the message to one for all sizes.
    fonts_[key] = f;
    return f;
}

// Stores its result under key_, which Draw must have filled for this same text beforehand.
TextDrawer::Cached* TextDrawer::Render(const std::string& text, int size, int wrap, TextAlign align, bool outline) {
    TTF_Font* fill = FontAt(size, 0);
    // A twelfth of the size, at least one pixel: size 30 gives 2, size 10 gives 1.
    int rim = outline ? std::max(1, size / 12) : 0;
    TTF_Font* edge = outline ? FontAt(size, rim) : nullptr;
    if (!fill || (outline && !edge)) return nullptr;
    int wrapAlign = align == TextAlign::Left ? TTF_WRAPPED_ALIGN_LEFT
                    : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                : TTF_WRAPPED_ALIGN_CENTER;
    const SDL_Color white{255, 255, 255, 255}, dark{20, 16, 28, 255};
    auto render = [&](TTF_Font* f, SDL_Color c) -> SDL_Surface* {
        TTF_SetFontWrappedAlign(f, wrapAlign);
        return wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), c, static_cast<Uint32>(wrap))
                        : TTF_RenderUTF8_Blended(f, text.c_str(), c);
    };
    SDL_Surface* body = render(fill, white);
    if (!body) return nullptr;
    SDL_Surface* out = body;
    if (edge) {
        // White letters over their dark rim: tinting when drawn leaves the rim dark.
        SDL_Surface* back = render(edge, dark);
        if (back) {
            // An outlined glyph grows by the rim on every side, so the body is shifted by the rim
            // to sit in its middle. If the rim cannot be rendered, the plain white body is used
            // alone.
            SDL_Rect at{rim, rim, body->w, body->h};
            SDL_SetSurfaceBlendMode(body, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(body, nullptr, back, &at);
            SDL_FreeSurface(body);
            out = back;
        }
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, out);
    Cached c{t, out->w, out->h, frame_};
    SDL_FreeSurface(out);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // Elements of an unordered_map keep their address when it grows, so the pointer holds until
    // EndFrame erases the entry.
    return &(cache_[key_] = c);
}

void TextDrawer::Draw(const std::string& text, float pixelSize, SDL_FRect box, TextAlign align, SDL_Color color,
                      bool outline) {
    if (!ready() || text.empty() || color.a == 0) return;
    int size = std::clamp(static_cast<int>(std::lround(pixelSize)), 6, 400);
    int boxWidth = std::max(1, static_cast<int>(box.w));
    // Everything that shapes the texture goes into the key: "Play" at size 24, outlined, centred
    // in a 200 pixel box is "24o2001|Play". The colour stays out because it is applied at drawing,
    // so a fading text reuses one texture.
    key_.clear();
    key_ += std::to_string(size);
    key_ += outline ? 'o' : '-';
    key_ += std::to_string(boxWidth);
    key_ += static_cast<char>('0' + static_cast<int>(align));
    key_ += '|';
    key_ += text;
    Cached* c = nullptr;
    auto it = cache_.find(key_);
    if (it != cache_.end()) {
        c = &it->second;
    } else {
        // One line when it fits the box; else wrapped at the box's width.
        TTF_Font* fill = FontAt(size, 0);
        if (!fill) return;
        int oneLine = 0, h = 0;
        bool multiLine = text.find('\n') != std::string::npos;
        if (!multiLine) TTF_SizeUTF8(fill, text.c_str(), &oneLine, &h);
        // Only the wrapped renderer breaks at newlines, so such a text takes that path even when
        // short. In a 200 pixel box, a 260 pixel line wraps at 200 and a 180 pixel one gets 0, no
        // wrapping.
        int wrap = multiLine || oneLine > boxWidth ? boxWidth : 0;
        c = Render(text, size, wrap, align, outline);
        if (!c) return;
    }
    c->lastUsed = frame_;

    float x = box.x;
    if (align == TextAlign::Center) x = box.x + (box.w - static_cast<float>(c->w)) * 0.5f;
    if (align == TextAlign::Right) x = box.x + box.w - static_cast<float>(c->w);
    float y = box.y + (box.h - static_cast<float>(c->h)) * 0.5f;
    // Whole-pixel positions at the texture's own size keep the linear filter from blurring the
    // letters.
    SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(c->w), static_cast<float>(c->h)};
    SDL_SetTextureColorMod(c->texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(c->texture, color.a);
    SDL_RenderCopyF(renderer_, c->texture, nullptr, &dst);
}

void TextDrawer::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            // Erasing invalidates the iterator, so the loop goes on from the one that erase
            // returns.
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace frontend
