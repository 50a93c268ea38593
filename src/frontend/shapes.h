// Filled shapes for the UI and the on-screen controls: rectangles, rounded
// rectangles, discs and rings, drawn as triangles in one call each, so they
// stay smooth at any size without textures.
#pragma once

#include <SDL.h>

namespace frontend {

struct Rgba {
    Uint8 r = 255, g = 255, b = 255, a = 255;
};

// A colour of the engine (0..1 components) as bytes, with its alpha scaled.
Rgba ToRgba(float r, float g, float b, float a, float alphaScale = 1.0f);

void FillRect(SDL_Renderer* renderer, SDL_FRect rect, Rgba color);
void FillRoundedRect(SDL_Renderer* renderer, SDL_FRect rect, float radius, Rgba color);
void FillCircle(SDL_Renderer* renderer, float cx, float cy, float radius, Rgba color);
void DrawRing(SDL_Renderer* renderer, float cx, float cy, float radius, float thickness, Rgba color);
// An arrow head pointing along `angle` (radians, screen directions) with its tip at (x, y).
void FillArrow(SDL_Renderer* renderer, float x, float y, float angle, float length, Rgba color);
void OutlineRect(SDL_Renderer* renderer, SDL_FRect rect, float thickness, Rgba color);

}  // namespace frontend
