// TextLayout.cpp: face fallback, wrapping, alignment and drawing of TrueType text.
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/TrueTypeFont.h"
#include "engine/core/Utf8.h"

namespace engine {
namespace {

// Turns text into lines of positioned glyphs once, in the constructor, and draws those lines later
// at a requested pixel scale. layOut walks the code points with a pen position, picks a face per
// character and splits the current line when a glyph would pass the box width; the constructor
// then derives the size from the finished lines. render changes none of this state and relies on
// lineX to shift a line inside that size.
bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Scripts written without spaces may break between any two characters.
bool breaksAnywhere(char32_t c) {
    // U+3000 lies in the first range and also counts as a space, so a line may break after it, yet
    // it does not force a wrap itself.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Scans back over trailing spaces to the last visible glyph and takes its right edge, so "ab "
// measures the same as "ab". A line of nothing but spaces has width 0.
float trimmedWidth(const std::vector<TextLayout::Glyph>& glyphs) {
    for (size_t i = glyphs.size(); i > 0; --i)
        if (!isSpace(glyphs[i - 1].codePoint)) return glyphs[i - 1].x + glyphs[i - 1].advance;
    return 0.f;
}

}  // namespace

TextLayout::TextLayout(const std::string& text, std::vector<std::shared_ptr<const TrueTypeFont>> faces,
                       float fontSize, const Size& box, TextHAlignment hAlign, TextVAlignment vAlign)
    : faces_(std::move(faces)), fontSize_(fontSize > 0.f ? fontSize : 0.f), box_(box), hAlign_(hAlign),
      vAlign_(vAlign) {
    // Null faces are dropped here because layOut and render dereference faces by index without a
    // check.
    faces_.erase(std::remove(faces_.begin(), faces_.end(), nullptr), faces_.end());
    if (box_.width < 0.f) box_.width = 0.f;
    if (box_.height < 0.f) box_.height = 0.f;
    // Without a face or a positive font size, lines_ stays empty and lineHeight_ stays 0, so the
    // size falls back to the box, or 0 on an axis without one.
    if (!faces_.empty() && fontSize_ > 0.f) {
        float descent = 0.f, gap = 0.f;
        faces_.front()->verticalMetrics(fontSize_, ascent_, descent, gap);
        // Descent is negative, so subtracting it adds height: ascent 8, descent -2 and gap 1 give
        // 11.
        lineHeight_ = ascent_ - descent + gap;
        layOut(utf8ToCodePoints(text));
    }
    float widest = 0.f;
    for (const Line& l : lines_) widest = std::max(widest, l.width);
    const float textHeight = lineHeight_ * static_cast<float>(lines_.size());
    // The axes are decided separately: a box of (100, 0) around three lines of height 11 gives
    // (100, 33).
    size_ = Size(box_.width > 0.f ? box_.width : std::ceil(widest), box_.height > 0.f ? box_.height : std::ceil(textHeight));
}

void TextLayout::layOut(const std::vector<char32_t>& text) {
    if (text.empty()) return;
    const float maxWidth = box_.width;
    Line line;
    float pen = 0.f;
    int prevFace = -1, prevGlyph = 0;
    // Glyph index in the line after which the line may be broken (-1: none yet).
    int breakAfter = -1;

    auto finishLine = [&](Line& l) {
        l.width = trimmedWidth(l.glyphs);
        lines_.push_back(std::move(l));
        l = Line();
    };
    // Starts a new line with the glyphs after index `at` of the current one.
    auto wrapAt = [&](int at) {
        Line rest;
        // For "ab cd" broken after index 2, the current line keeps "ab " and "cd" moves to the new
        // one.
        for (size_t k = static_cast<size_t>(at) + 1; k < line.glyphs.size(); ++k) rest.glyphs.push_back(line.glyphs[k]);
        line.glyphs.resize(static_cast<size_t>(at) + 1);
        finishLine(line);
        // Spaces that caused the break do not start the next line.
        size_t skip = 0;
        while (skip < rest.glyphs.size() && isSpace(rest.glyphs[skip].codePoint)) ++skip;
        rest.glyphs.erase(rest.glyphs.begin(), rest.glyphs.begin() + static_cast<long>(skip));
        float x = 0.f;
        for (Glyph& g : rest.glyphs) {
            g.x = x;
            x += g.advance;
        }
        line = std::move(rest);
        pen = x;
        // The old index counted glyphs of the line just finished and would point at the wrong
        // place in the new one.
        breakAfter = -1;
    };

    for (char32_t c : text) {
        if (c == '\r') continue;
        if (c == '\n') {
            // Done even when the line has no glyphs, so two newlines in a row leave a blank line
            // that takes up height.
            finishLine(line);
            pen = 0.f;
            prevFace = -1;
            breakAfter = -1;
            continue;
        }
        if (c == '\t') c = ' ';
        if (c < 0x20) continue;
        int face = 0, glyph = 0;
        for (size_t f = 0; f < faces_.size(); ++f) {
            // Index 0 means the face lacks the character. If no face has it, face and glyph both
            // stay 0 and glyph 0 of the first face is used.
            if (int g = faces_[f]->glyphIndex(c)) {
                face = static_cast<int>(f);
                glyph = g;
                break;
            }
        }
        const TrueTypeFont& font = *faces_[static_cast<size_t>(face)];
        // Glyph indexes have meaning within one face, so a pair is kerned only when both come from
        // the same one. The -1 set after a newline prevents kerning across it.
        if (prevFace == face && glyph) pen += font.kerning(prevGlyph, glyph, fontSize_);
        Glyph g;
        g.codePoint = c;
        g.face = face;
        g.glyph = glyph;
        g.x = pen;
        g.advance = font.advance(glyph, fontSize_);

        // With a box of 50, a pen at 45 and an advance of 10, the glyph would end at 55 and wraps.
        // Spaces may hang over the edge, as the line width leaves them out. The test for a
        // non-empty line lets a glyph wider than the box still be placed.
        if (maxWidth > 0.f && !isSpace(c) && pen + g.advance > maxWidth && !line.glyphs.empty()) {
            if (breaksAnywhere(c))
                wrapAt(static_cast<int>(line.glyphs.size()) - 1);
            else if (breakAfter >= 0)
                wrapAt(breakAfter);
            else
                wrapAt(static_cast<int>(line.glyphs.size()) - 1);  // a word wider than the box
            // wrapAt has moved the pen to the end of the carried-over glyphs, so the position
            // taken before the wrap is stale.
            g.x = pen;
        }
        line.glyphs.push_back(g);
        pen += g.advance;
        prevFace = face;
        prevGlyph = glyph;
        if (isSpace(c) || breaksAnywhere(c)) breakAfter = static_cast<int>(line.glyphs.size()) - 1;
        // Before a CJK character the line may break too.
        else if (line.glyphs.size() >= 2 && breaksAnywhere(line.glyphs[line.glyphs.size() - 2].codePoint))
            breakAfter = static_cast<int>(line.glyphs.size()) - 2;
    }
    // The last line has no newline to close it. Text ending in "\n" therefore gets an empty final
    // line: "a\n" makes two.
    finishLine(line);
}

float TextLayout::lineX(const Line& line) const {
    // For a size of 100 and a line of 60 the slack is 40: centred text starts at 20, right-aligned
    // text at 40.
    const float slack = size_.width - line.width;
    switch (hAlign_) {
        case TextHAlignment::Center: return slack * 0.5f;
        case TextHAlignment::Right: return slack;
        case TextHAlignment::Left: break;
    }
    return 0.f;
}

std::vector<uint8_t> TextLayout::render(float pixelsPerPoint, int& width, int& height) const {
    width = height = 0;
    // Written as a negated comparison so that a NaN scale is rejected too.
    if (lines_.empty() || faces_.empty() || !(pixelsPerPoint > 0.f)) return {};
    width = static_cast<int>(std::ceil(size_.width * pixelsPerPoint));
    height = static_cast<int>(std::ceil(size_.height * pixelsPerPoint));
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        width = height = 0;
        return {};
    }
    std::vector<uint8_t> coverage(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    const float textHeight = lineHeight_ * static_cast<float>(lines_.size());
    float top = 0.f;
    // For a height of 100 and two lines of 20, centring starts at 30 and bottom alignment at 60.
    // Text taller than the box gives a negative top, and drawGlyph skips the rows outside the
    // picture.
    if (vAlign_ == TextVAlignment::Center)
        top = (size_.height - textHeight) * 0.5f;
    else if (vAlign_ == TextVAlignment::Bottom)
        top = size_.height - textHeight;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        // Rows run downwards, so the baseline lies one ascent below the top of its line.
        const float baseline = (top + lineHeight_ * static_cast<float>(i) + ascent_) * pixelsPerPoint;
        const float x0 = lineX(line);
        for (const Glyph& g : line.glyphs) {
            if (isSpace(g.codePoint)) continue;
            faces_[static_cast<size_t>(g.face)]->drawGlyph(g.glyph, fontSize_, pixelsPerPoint,
                                                           (x0 + g.x) * pixelsPerPoint, baseline, coverage.data(),
                                                           width, height, width);
        }
    }
    return coverage;
}

}  // namespace engine
