// Packs the sprite frames into a few large textures (pages) at start, so
// drawing switches textures rarely: shelves of frames, tallest first, with
// a transparent gap around each so that neighbours never bleed in.
#pragma once

#include <vector>

namespace frontend {

struct PackSize {
    int w = 0, h = 0;
};

struct PackedPlace {
    int page = -1;  // -1: larger than a page, not packed
    int x = 0, y = 0;
};

// Places for `sizes`, in the same order, on square pages of `pageSize`.
// `pageHeights` receives the height each page really uses.
std::vector<PackedPlace> PackShelves(const std::vector<PackSize>& sizes, int pageSize, int padding,
                                     std::vector<int>& pageHeights);

}  // namespace frontend
