// Reading the frame back and writing it with SDL2_image (see screenshot.h).
#include "frontend/screenshot.h"

#include <SDL_image.h>  // IMG_SavePNG

namespace frontend {

std::string SaveScreenshot(SDL_Renderer* renderer, const std::string& file) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0)
        return std::string("screenshot: ") + SDL_GetError();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return std::string("screenshot: ") + SDL_GetError();
    std::string problem;
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
        problem = std::string("screenshot: cannot read the frame: ") + SDL_GetError();
    } else {
        // The frame is opaque: the window's alpha means nothing in a picture.
        for (int y = 0; y < h; ++y) {
            Uint8* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < w; ++x) row[x * 4 + 3] = 255;
        }
        if (IMG_SavePNG(s, file.c_str()) != 0) problem = "cannot write the screenshot " + file + ": " + IMG_GetError();
    }
    SDL_FreeSurface(s);
    return problem;
}

}  // namespace frontend
