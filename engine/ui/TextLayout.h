// TextLayout.h: lines of TrueType text laid out in design points and drawn into a
// coverage picture. Each character takes the first face of the list that has it (the
// default Latin face, then the CJK face), so mixed English and Chinese text shows. With a
// box width, lines wrap at spaces and between CJK characters (a word wider than the box
// breaks between letters); "\n" always starts a new line. Alignment places each line in the
// box and the block of lines in the box height.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/TextAlignment.h"
#include "engine/core/Types.h"

namespace engine {

class TrueTypeFont;

class TextLayout {
public:
    struct Glyph {
        char32_t codePoint = 0;
        int face = 0;       // index into the faces
        int glyph = 0;      // the face's glyph index
        float x = 0.f;      // pen position in the line, points
        float advance = 0.f;
    };
    struct Line {
        std::vector<Glyph> glyphs;
        float width = 0.f;  // without trailing spaces
    };

    // An empty face list lays nothing out (size (0, 0), or the box).
    TextLayout(const std::string& text, std::vector<std::shared_ptr<const TrueTypeFont>> faces, float fontSize,
               const Size& box, TextHAlignment hAlign, TextVAlignment vAlign);

    const std::vector<Line>& lines() const { return lines_; }
    float lineHeight() const { return lineHeight_; }
    // The label's size in points: the box where given, else the text's extent.
    const Size& size() const { return size_; }

    // Coverage (one byte a pixel, rows top down) of the text drawn at `pixelsPerPoint`;
    // width and height are set to the picture's size in pixels (0 when there is nothing).
    std::vector<uint8_t> render(float pixelsPerPoint, int& width, int& height) const;

private:
    void layOut(const std::vector<char32_t>& text);
    float lineX(const Line& line) const;

    std::vector<std::shared_ptr<const TrueTypeFont>> faces_;
    float fontSize_ = 0.f;
    Size box_;
    TextHAlignment hAlign_;
    TextVAlignment vAlign_;
    float ascent_ = 0.f;
    float lineHeight_ = 0.f;
    std::vector<Line> lines_;
    Size size_;
};

}  // namespace engine
