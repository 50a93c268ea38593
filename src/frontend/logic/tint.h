// How a sprite's tint is drawn. "multiply" (the default) multiplies the
// art's pixels by the colour: for recolouring art (a dimmed floor, a gold
// sparkle). "flash" is for the tint that a hit gives: the art keeps its own
// colours and a bright silhouette in the tint's colour is laid over it, as
// strong as the tint is far from white, so a red hit reads as a red flash
// on any art instead of darkening it (a green slime times red is black).
// White is the identity either way.
#pragma once

#include "engine/math.h"

namespace frontend {

struct TintLook {
    engine::Color base;      // multiplies the art
    engine::Color overlay;   // the silhouette's colour and strength (alpha 0: none)
};

TintLook LookOfTint(const engine::Color& tint, bool flash);

}  // namespace frontend
