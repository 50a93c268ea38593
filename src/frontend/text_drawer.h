// Text with real glyphs: a font found through fontconfig ("DejaVu Sans"
// unless the project's settings name another under "ui": {"font": ...}),
// opened with SDL2_ttf at each pixel size that is used. A rendered text is
// kept as a texture (white letters in a dark outline, tinted when drawn) and
// made again only when its words, size or wrapping change; texts that have
// not been drawn for a while are let go.
#pragma once

#include <map>
#include <string>
#include <unordered_map>

#include <SDL.h>
#include <SDL_ttf.h>

namespace frontend {

enum class TextAlign { Left, Center, Right };

class TextDrawer {
public:
    TextDrawer() = default;
    ~TextDrawer();
    TextDrawer(const TextDrawer&) = delete;
    TextDrawer& operator=(const TextDrawer&) = delete;

    // Finds and checks the font; returns "" or the problem (the game then
    // runs without text rather than not at all).
    std::string Open(SDL_Renderer* renderer, const std::string& fontPattern);
    bool ready() const { return !fontFile_.empty(); }
    const std::string& fontFile() const { return fontFile_; }

    // Draws `text` at `pixelSize` inside `box` (pixels, y down): aligned
    // across it, centred down it, wrapped at its width when it is too
    // long for one line.
    void Draw(const std::string& text, float pixelSize, SDL_FRect box, TextAlign align, SDL_Color color, bool outline);

    // Called once a frame: texts unused for a few seconds are freed.
    void EndFrame();
    size_t cachedTexts() const { return cache_.size(); }

private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t lastUsed = 0;
    };
    TTF_Font* FontAt(int pixelSize, int outline);
    Cached* Render(const std::string& text, int pixelSize, int wrapWidth, TextAlign align, bool outline);

    SDL_Renderer* renderer_ = nullptr;
    std::string fontFile_;
    std::map<std::pair<int, int>, TTF_Font*> fonts_;  // (size, outline)
    std::unordered_map<std::string, Cached> cache_;
    std::string key_;  // reused for lookups
    uint64_t frame_ = 0;
    bool failed_ = false;
};

// The font file that fontconfig offers for a pattern such as "DejaVu Sans"
// or "DejaVu Sans:bold"; "" when there is none.
std::string FindFontFile(const std::string& pattern);

}  // namespace frontend
