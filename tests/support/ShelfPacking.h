// ShelfPacking.h: the shelf packer the atlas writer used before RectPacker (tallest first,
// left to right, top to bottom; the smallest power-of-two page that holds all): the baseline
// the content test and the packing benchmark hold the new packer to.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace testsupport {

// The area of the smallest power-of-two page (sides 64 to maxSide) the shelves fit the
// (width, height) sizes into, each with `pad` clear pixels around it; 0 when none.
inline long shelfPackedArea(std::vector<std::pair<int, int>> sizes, int pad, int maxSide) {
    std::sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first > b.first;
    });
    const auto fits = [&](int width, int height) {
        int x = 0, y = 0, shelf = 0;
        for (const auto& [bw, bh] : sizes) {
            const int w = bw + 2 * pad, h = bh + 2 * pad;
            if (w > width) return false;
            if (x + w > width) {
                x = 0;
                y += shelf;
                shelf = 0;
            }
            if (y + h > height) return false;
            x += w;
            shelf = std::max(shelf, h);
        }
        return true;
    };
    long best = 0;
    for (int w = 64; w <= maxSide; w *= 2)
        for (int h = 64; h <= maxSide; h *= 2)
            if ((!best || long(w) * h < best) && fits(w, h)) best = long(w) * h;
    return best;
}

}  // namespace testsupport
