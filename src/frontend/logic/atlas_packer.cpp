// Shelf packing of the sprite frames (see atlas_packer.h).
#include "frontend/logic/atlas_packer.h"

#include <algorithm>
#include <numeric>

namespace frontend {

// Each frame takes its size plus padding on both sides; the stored x and y point past the padding,
// at the frame itself. With pageSize 100 and padding 1, frames of 60x40 and 50x30 go to (1,1) and
// (1,43): the second would end at 62 + 52 = 114, so it opens a shelf at y 42, and the page height
// becomes 74.
std::vector<PackedPlace> PackShelves(const std::vector<PackSize>& sizes, int pageSize, int padding,
                                     std::vector<int>& pageHeights) {
    std::vector<PackedPlace> out(sizes.size());
    pageHeights.clear();
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Only indices are sorted, so `out` keeps the caller's order. Equal heights keep their input
    // order, which makes the packing repeatable.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sizes[a].h > sizes[b].h; });
    int page = -1, x = 0, y = 0, shelf = 0;
    for (size_t i : order) {
        int w = sizes[i].w + 2 * padding, h = sizes[i].h + 2 * padding;
        // Empty frames are skipped as well as oversized ones; both keep page -1.
        if (sizes[i].w <= 0 || sizes[i].h <= 0 || w > pageSize || h > pageSize) continue;
        if (page < 0 || x + w > pageSize) {  // next shelf
            x = 0;
            y += shelf;
            shelf = 0;
        }
        // The first packed frame also comes through here, since page starts at -1.
        if (page < 0 || y + h > pageSize) {  // next page
            ++page;
            pageHeights.push_back(0);
            x = y = shelf = 0;
        }
        out[i] = {page, x + padding, y + padding};
        x += w;
        shelf = std::max(shelf, h);
        pageHeights[static_cast<size_t>(page)] = std::max(pageHeights[static_cast<size_t>(page)], y + h);
    }
    return out;
}

}  // namespace frontend
