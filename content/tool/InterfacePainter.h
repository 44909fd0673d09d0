// InterfacePainter.h: the pictures of the screens: buttons with their icons, panels, boxes,
// captions and lettering (English and Chinese), badges, the heads-up display of the match
// and the number strips of the character-atlas labels.
#pragma once

#include "Canvas.h"

#include <string>

class PictureBook;

class InterfacePainter {
public:
    static void registerAll(PictureBook& book);
    // One row of bold outlined glyphs of glyphWidth x glyphHeight from `first` up to '9'. A
    // first character '/' is drawn as the thousands separator (a low comma mark).
    static Picture glyphStrip(int glyphWidth, int glyphHeight, char first, const std::string& file);
};
