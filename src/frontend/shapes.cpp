// Shapes as triangle lists (see shapes.h). The vertex buffer is kept
// between calls, so drawing allocates nothing once it has grown.
#include "frontend/shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace frontend {

namespace {

// Builds shapes as triangles in one shared vertex list and hands each to SDL in a single geometry
// call; plain rectangles use SDL's own fill instead. A shape takes the list from Buffer, which
// empties it, appends three vertices per triangle and passes it to Draw. The list is static, so
// one shape must be drawn before the next is begun, and two threads cannot build shapes at once.
// Curves become straight pieces, more of them as the radius grows.
std::vector<SDL_Vertex>& Buffer() {
    static std::vector<SDL_Vertex> vertices;
    vertices.clear();
    return vertices;
}

SDL_Vertex Vertex(float x, float y, Rgba c) { return {{x, y}, {c.r, c.g, c.b, c.a}, {0.0f, 0.0f}}; }

// A radius of 50 gives 30 pieces; below about 21 it stays at 12, and from 107 on at 64.
int SegmentsFor(float radius) { return std::clamp(static_cast<int>(radius * 0.6f), 12, 64); }

void Draw(SDL_Renderer* renderer, const std::vector<SDL_Vertex>& v) {
    if (!v.empty()) SDL_RenderGeometry(renderer, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

}  // namespace

Rgba ToRgba(float r, float g, float b, float a, float alphaScale) {
    // The clamp comes after the alpha scaling, so a scale above 1 cannot wrap the byte round. 0.5
    // becomes 128.
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(r), byte(g), byte(b), byte(a * alphaScale)};
}

void FillRect(SDL_Renderer* renderer, SDL_FRect rect, Rgba c) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer, &rect);
}

void FillArrow(SDL_Renderer* renderer, float x, float y, float angle, float length, Rgba c) {
    std::vector<SDL_Vertex>& v = Buffer();
    float dx = std::cos(angle), dy = std::sin(angle);
    float bx = x - dx * length, by = y - dy * length;   // the middle of its back
    // For a length of 20 the back corners lie 11 to each side, and the notch 14 behind the tip, 6
    // in front of the back.
    float half = length * 0.55f;
    float nx = -dy * half, ny = dx * half;
    float notchX = x - dx * length * 0.7f, notchY = y - dy * length * 0.7f;
    // Two triangles share the edge from tip to notch, since the outline is concave there and one
    // triangle would fill the notch.
    v.push_back(Vertex(x, y, c));
    v.push_back(Vertex(bx + nx, by + ny, c));
    v.push_back(Vertex(notchX, notchY, c));
    v.push_back(Vertex(x, y, c));
    v.push_back(Vertex(notchX, notchY, c));
    v.push_back(Vertex(bx - nx, by - ny, c));
    Draw(renderer, v);
}

void OutlineRect(SDL_Renderer* renderer, SDL_FRect r, float t, Rgba c) {
    FillRect(renderer, {r.x, r.y, r.w, t}, c);
    FillRect(renderer, {r.x, r.y + r.h - t, r.w, t}, c);
    // The side strips leave out the rows of the top and bottom ones: a translucent colour blended
    // twice would show in the corners.
    FillRect(renderer, {r.x, r.y + t, t, r.h - 2 * t}, c);
    FillRect(renderer, {r.x + r.w - t, r.y + t, t, r.h - 2 * t}, c);
}

void FillRoundedRect(SDL_Renderer* renderer, SDL_FRect r, float radius, Rgba c) {
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    if (radius < 1.0f) {
        FillRect(renderer, r, c);
        return;
    }
    // A fan around the centre through the four quarter circles.
    std::vector<SDL_Vertex>& v = Buffer();
    float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
    // Top right, top left, bottom left, bottom right: the order must match the quarter turns that
    // k adds to the angle below. With y down, subtracting the sine makes the angle run
    // anticlockwise on screen.
    const float corners[4][2] = {{r.x + r.w - radius, r.y + radius},
                                 {r.x + radius, r.y + radius},
                                 {r.x + radius, r.y + r.h - radius},
                                 {r.x + r.w - radius, r.y + r.h - radius}};
    int segments = std::max(3, SegmentsFor(radius) / 4);
    static std::vector<SDL_FPoint> rim;
    rim.clear();
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= segments; ++i) {
            float a = (static_cast<float>(k) + static_cast<float>(i) / static_cast<float>(segments)) * 1.5707963f;
            rim.push_back({corners[k][0] + std::cos(a) * radius, corners[k][1] - std::sin(a) * radius});
        }
    for (size_t i = 0; i < rim.size(); ++i) {
        const SDL_FPoint& p = rim[i];
        // The modulo joins the last rim point to the first and closes the fan. The steps from one
        // corner's arc to the next form the straight sides.
        const SDL_FPoint& q = rim[(i + 1) % rim.size()];
        v.push_back(Vertex(cx, cy, c));
        v.push_back(Vertex(p.x, p.y, c));
        v.push_back(Vertex(q.x, q.y, c));
    }
    Draw(renderer, v);
}

void FillCircle(SDL_Renderer* renderer, float cx, float cy, float radius, Rgba c) {
    std::vector<SDL_Vertex>& v = Buffer();
    int n = SegmentsFor(radius);
    for (int i = 0; i < n; ++i) {
        float a0 = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        float a1 = 6.2831853f * static_cast<float>(i + 1) / static_cast<float>(n);
        v.push_back(Vertex(cx, cy, c));
        v.push_back(Vertex(cx + std::cos(a0) * radius, cy + std::sin(a0) * radius, c));
        v.push_back(Vertex(cx + std::cos(a1) * radius, cy + std::sin(a1) * radius, c));
    }
    Draw(renderer, v);
}

void DrawRing(SDL_Renderer* renderer, float cx, float cy, float radius, float thickness, Rgba c) {
    std::vector<SDL_Vertex>& v = Buffer();
    int n = SegmentsFor(radius);
    // A thickness of the radius or more leaves an inner radius of 0, which fills the whole disc.
    float inner = std::max(0.0f, radius - thickness);
    for (int i = 0; i < n; ++i) {
        float a0 = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        float a1 = 6.2831853f * static_cast<float>(i + 1) / static_cast<float>(n);
        SDL_Vertex o0 = Vertex(cx + std::cos(a0) * radius, cy + std::sin(a0) * radius, c);
        SDL_Vertex o1 = Vertex(cx + std::cos(a1) * radius, cy + std::sin(a1) * radius, c);
        SDL_Vertex i0 = Vertex(cx + std::cos(a0) * inner, cy + std::sin(a0) * inner, c);
        SDL_Vertex i1 = Vertex(cx + std::cos(a1) * inner, cy + std::sin(a1) * inner, c);
        // Each piece is a four-sided strip, cut into two triangles along the line from o1 to i0.
        v.insert(v.end(), {o0, o1, i0, i0, o1, i1});
    }
    Draw(renderer, v);
}

}  // namespace frontend
