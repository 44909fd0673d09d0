// RectPacker.h: the content tools' one rectangle packer (stb_rect_pack's skyline packer), for
// the picture atlases and the bitmap-font pages.
#pragma once

#include <vector>

class RectPacker {
public:
    struct Box {
        int width = 0, height = 0;  // the picture's own size
        int x = 0, y = 0;           // where it went (its top-left pixel), set by pack()
    };

    // Places every box inside a width x height page with `margin` clear pixels around each
    // (so two boxes stand 2 * margin apart, and a box margin from the page's edge); boxes of
    // no area take no room and stay at (0, 0). False when they do not all fit. The same boxes
    // in the same order always land in the same places.
    static bool pack(std::vector<Box>& boxes, int width, int height, int margin);

    // The smallest power-of-two page, both sides from minSide to maxSide, that holds the
    // boxes (among equal areas the squarer one); the boxes are placed in it. False when
    // maxSide x maxSide is not enough.
    static bool packSmallest(std::vector<Box>& boxes, int margin, int minSide, int maxSide, int& width, int& height);
};
