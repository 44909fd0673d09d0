// RectPacker.cpp: stb_rect_pack with both of its skyline heuristics: bottom-left first, and
// best-fit where bottom-left leaves a box out.
#include "common/RectPacker.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include <cstdlib>

// A non-positive page or negative margin returns before any box is touched; a failed packing
// leaves every box at (0, 0).
bool RectPacker::pack(std::vector<Box>& boxes, int width, int height, int margin) {
    if (width <= 0 || height <= 0 || margin < 0) return false;
    std::vector<stbrp_rect> rects;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Box& b = boxes[i];
        if (b.width <= 0 || b.height <= 0) continue;
        stbrp_rect r{};
        // Empty boxes are skipped, so positions in rects and boxes can differ; the id leads back
        // to the right box.
        r.id = static_cast<int>(i);
        r.w = b.width + 2 * margin;
        r.h = b.height + 2 * margin;
        rects.push_back(r);
    }
    for (Box& b : boxes) b.x = b.y = 0;
    if (rects.empty()) return true;
    // One node per column of the page lets the skyline pack exactly (stb's own advice).
    std::vector<stbrp_node> nodes(static_cast<size_t>(width));
    for (int heuristic : {STBRP_HEURISTIC_Skyline_BL_sortHeight, STBRP_HEURISTIC_Skyline_BF_sortHeight}) {
        stbrp_context context;
        // Clears the skyline for each attempt and resets the heuristic to stb's default, so the
        // heuristic must be set after it.
        stbrp_init_target(&context, width, height, nodes.data(), static_cast<int>(nodes.size()));
        stbrp_setup_heuristic(&context, heuristic);
        std::vector<stbrp_rect> trial = rects;
        if (!stbrp_pack_rects(&context, trial.data(), static_cast<int>(trial.size()))) continue;
        for (const stbrp_rect& r : trial) {
            Box& b = boxes[static_cast<size_t>(r.id)];
            b.x = r.x + margin;
            b.y = r.y + margin;
        }
        return true;
    }
    return false;
}

bool RectPacker::packSmallest(std::vector<Box>& boxes, int margin, int minSide, int maxSide, int& width,
                              int& height) {
    // Margins included, this is a lower bound that rules out pages too small without packing.
    long totalArea = 0;
    for (const Box& b : boxes)
        if (b.width > 0 && b.height > 0) totalArea += long(b.width + 2 * margin) * (b.height + 2 * margin);
    int bestW = 0, bestH = 0;
    // Doubling gives powers of two only if minSide is one; it must be positive, since 0 would
    // never grow.
    for (int w = minSide; w <= maxSide; w *= 2) {
        for (int h = minSide; h <= maxSide; h *= 2) {
            const long area = long(w) * h;
            if (area < totalArea) continue;
            if (bestW && area > long(bestW) * bestH) continue;
            // With 128 x 512 held, 256 x 256 replaces it (difference 0 against 384), but 512 x 128
            // only ties, so the earlier, narrower page stays.
            if (bestW && area == long(bestW) * bestH && std::abs(w - h) >= std::abs(bestW - bestH)) continue;
            std::vector<Box> trial = boxes;
            if (pack(trial, w, h, margin)) {
                bestW = w;
                bestH = h;
            }
        }
    }
    if (!bestW) return false;
    // Repeats the winning trial on the caller's boxes, untouched until now.
    pack(boxes, bestW, bestH, margin);
    width = bestW;
    height = bestH;
    return true;
}
