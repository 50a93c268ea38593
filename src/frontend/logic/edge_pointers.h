// Pointers at the edge of the screen to what lies beyond it: an arrow per
// off-screen target on the edge where the line from the screen's middle to
// it leaves the screen, and for kinds that come in crowds (monsters) one
// arrow with a count when many lie beyond the same edge. Pure placement:
// the window draws them and they change nothing in play.
#pragma once

#include <cstddef>
#include <vector>

#include "frontend/logic/draw_list.h"

namespace frontend {

struct PointerTarget {
    float x = 0.0f, y = 0.0f;  // world units
    int kind = 0;              // the window's own index of what it is
    bool crowd = false;        // many beyond one edge collapse to a count
    size_t source = 0;         // the window's own index of the object
};

enum class Edge { Top, Right, Bottom, Left };

struct EdgePointer {
    float x = 0.0f, y = 0.0f;  // screen pixels, y down: the arrow's tip
    float angle = 0.0f;        // radians, screen directions: 0 right, pi/2 down
    Edge edge = Edge::Top;
    int kind = 0;
    int count = 1;             // more than 1: a crowd's count
    size_t source = 0;         // the first target it stands for
};

// The edge band the pointers stand in, pixels in from each side of the screen.
struct EdgeInsets {
    float top = 0.0f, right = 0.0f, bottom = 0.0f, left = 0.0f;
};

// Pointers for the targets that lie off the view's screen. A crowd kind
// with more than `crowdAbove` targets beyond one edge gets one pointer
// there, at their middle, with their count.
void PlaceEdgePointers(const View& view, const EdgeInsets& insets, const std::vector<PointerTarget>& targets,
                       int crowdAbove, std::vector<EdgePointer>& out);

}  // namespace frontend
