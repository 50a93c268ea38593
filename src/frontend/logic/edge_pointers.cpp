// Placing the edge pointers (see edge_pointers.h).
#include "frontend/logic/edge_pointers.h"

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {

// Where the line from (cx, cy) towards (dx, dy) leaves the box, and by which edge.
EdgePointer OnEdge(float cx, float cy, float dx, float dy, float left, float top, float right, float bottom) {
    EdgePointer p;
    // t is how far along (dx, dy) the line meets an edge, and the smallest one is the edge it
    // meets first. From (400, 300) towards (800, 300), with right at 780 and bottom at 580, right
    // gives 380 / 800 = 0.475 and bottom 280 / 300 = 0.93, so the pointer stands on the right edge
    // at y 442.5.
    float t = 1e30f;
    if (dx > 0.0f && (right - cx) / dx < t) t = (right - cx) / dx, p.edge = Edge::Right;
    if (dx < 0.0f && (left - cx) / dx < t) t = (left - cx) / dx, p.edge = Edge::Left;
    if (dy > 0.0f && (bottom - cy) / dy < t) t = (bottom - cy) / dy, p.edge = Edge::Bottom;
    if (dy < 0.0f && (top - cy) / dy < t) t = (top - cy) / dy, p.edge = Edge::Top;
    p.x = std::clamp(cx + dx * t, left, right);
    p.y = std::clamp(cy + dy * t, top, bottom);
    p.angle = std::atan2(dy, dx);
    return p;
}

}  // namespace

void PlaceEdgePointers(const View& view, const EdgeInsets& insets, const std::vector<PointerTarget>& targets,
                       int crowdAbove, std::vector<EdgePointer>& out) {
    out.clear();
    const float w = view.screenW, h = view.screenH;
    // Insets wider than half the screen stop at its middle, so left never passes right nor top
    // bottom, which std::clamp in OnEdge requires.
    const float left = std::min(insets.left, w * 0.5f), right = std::max(w - insets.right, w * 0.5f);
    const float top = std::min(insets.top, h * 0.5f), bottom = std::max(h - insets.bottom, h * 0.5f);
    const float cx = w * 0.5f, cy = h * 0.5f;
    std::vector<EdgePointer> crowd;
    for (const PointerTarget& t : targets) {
        float sx = view.ScreenX(t.x), sy = view.ScreenY(t.y);
        // Tested against the full screen and not the inset box, so a target visible within the
        // edge band gets no pointer.
        if (sx >= 0.0f && sx <= w && sy >= 0.0f && sy <= h) continue;  // in view: it needs no pointer
        EdgePointer p = OnEdge(cx, cy, sx - cx, sy - cy, left, top, right, bottom);
        p.kind = t.kind;
        p.source = t.source;
        (t.crowd ? crowd : out).push_back(p);
    }
    // Crowds: per kind and edge, one pointer with a count once there are many.
    std::vector<bool> done(crowd.size(), false);
    for (size_t i = 0; i < crowd.size(); ++i) {
        if (done[i]) continue;
        std::vector<size_t> same;
        // The search starts at i itself, so same holds at least one entry and the divisions below
        // are sound.
        for (size_t j = i; j < crowd.size(); ++j)
            if (!done[j] && crowd[j].kind == crowd[i].kind && crowd[j].edge == crowd[i].edge) same.push_back(j);
        // With crowdAbove at 3, three targets keep their own arrows and four become one arrow with
        // the count 4.
        if (static_cast<int>(same.size()) <= crowdAbove) {
            for (size_t j : same) out.push_back(crowd[j]), done[j] = true;
            continue;
        }
        // Starts as a copy of the first member, which supplies the group's kind, edge and source.
        EdgePointer g = crowd[i];
        float x = 0.0f, y = 0.0f, ax = 0.0f, ay = 0.0f;
        for (size_t j : same) {
            x += crowd[j].x, y += crowd[j].y;
            // Angles are summed as unit vectors because they wrap at pi: the plain mean of 3.1 and
            // -3.1 is 0, pointing right, while both arrows point left.
            ax += std::cos(crowd[j].angle), ay += std::sin(crowd[j].angle);
            done[j] = true;
        }
        g.x = x / static_cast<float>(same.size());
        g.y = y / static_cast<float>(same.size());
        g.angle = std::atan2(ay, ax);
        g.count = static_cast<int>(same.size());
        out.push_back(g);
    }
}

}  // namespace frontend
