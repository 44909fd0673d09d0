// BitmapFontBaker.h: bakes a TrueType font into a bitmap font for the round banner: an
// AngelCode BMFont text file (".fnt") and its page picture, with bold game lettering (the
// pictures' canvas draws it): a warm gradient fill, a coloured outline and a soft drop shadow
// in every glyph.
#pragma once

#include <string>
#include <vector>

class BitmapFontBaker {
public:
    struct Style {
        int pixelHeight = 60;  // ascent to descent, in pixels
        int outline = 4;       // outline thickness in pixels
        int shadow = 3;        // drop-shadow offset, down and to the right
        int pageWidth = 512;
        int spacing = 2;       // empty pixels between glyphs in the page
    };

    // Bakes the characters (Unicode code points) of the font file into "<fntPath>" and a page
    // picture of the same base name with ".png", both written atomically; a character the
    // font lacks comes from the Chinese font `cjkPath` (none when empty). False with a
    // message on a missing font, a code point neither font has, or an unwritable file.
    static bool bake(const std::string& ttfPath, const std::string& cjkPath, const std::vector<int>& codepoints,
                     const Style& style, const std::string& fntPath, std::string& error);
};
