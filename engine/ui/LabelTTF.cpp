// LabelTTF.cpp: font lookup and the label's texture.
#include "engine/ui/LabelTTF.h"

#include "engine/core/Utf8.h"

#include <algorithm>
#include <set>

#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/core/Log.h"
#include "engine/core/ResourceReporter.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TrueTypeFont.h"

namespace engine {
namespace {

// Pixels per point for label pictures: the window's scale, so text stays sharp when the
// design size is blown up, within reason.
float pixelsPerPoint() {
    const GLView* view = Director::getInstance()->getOpenGLView();
    // Without a window, one pixel per point is used. Otherwise a horizontal scale of 0.5 becomes
    // 1, 1.5 stays, and 6 becomes 4, which bounds the size of the picture.
    if (!view) return 1.f;
    return std::clamp(view->getScaleX(), 1.f, 4.f);
}

bool endsWith(const std::string& s, const char* suffix) {
    const std::string x(suffix);
    // The length test must come first: for a shorter string the unsigned subtraction would wrap.
    // The match is case-sensitive.
    return s.size() >= x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
}

// A font name as a resource path, "" when no file of the resources has it.
std::string fontFileFor(const std::string& name) {
    if (name.empty()) return "";
    const FileUtils& files = FileUtils::getInstance();
    // Order decides which file wins. "title" is tried as "title", "fonts/title", "title.ttf" and
    // "fonts/title.ttf"; a name already ending in .ttf or .ttc gets just the first two.
    std::vector<std::string> candidates = {name, "fonts/" + name};
    if (!endsWith(name, ".ttf") && !endsWith(name, ".ttc")) {
        candidates.push_back(name + ".ttf");
        candidates.push_back("fonts/" + name + ".ttf");
    }
    for (const std::string& c : candidates)
        if (files.isFileExist(c)) return c;
    return "";
}

}  // namespace

// The text is empty because allFaces skips the coverage test, so the fallback is taken whatever
// the text.
std::vector<std::shared_ptr<const TrueTypeFont>> LabelTTF::facesFor(const std::string& fontName) {
    return facesFor(fontName, std::string(), true);
}

std::vector<std::shared_ptr<const TrueTypeFont>> LabelTTF::facesFor(const std::string& fontName,
                                                                    const std::string& text) {
    return facesFor(fontName, text, false);
}

std::vector<std::shared_ptr<const TrueTypeFont>> LabelTTF::facesFor(const std::string& fontName,
                                                                    const std::string& text, bool allFaces) {
    // Shared by all calls, for font names and missing paths alike, so each is logged once although
    // facesFor runs again at every texture update.
    static std::set<std::string> reported;
    std::vector<std::shared_ptr<const TrueTypeFont>> faces;
    const std::string file = fontFileFor(fontName);
    if (!file.empty()) {
        if (auto f = TrueTypeFont::load(file)) faces.push_back(f);
    } else if (!fontName.empty() && reported.insert(fontName).second) {
        log("LabelTTF: no font file for \"%s\", using the default font", fontName.c_str());
    }
    // Whether the faces so far draw every character of the text.
    auto covered = [&faces, &text]() {
        // Newlines, spaces and tabs need no glyph and must not cause the fallback font to be
        // loaded. The faces are captured by reference, so the check sees those the loop below has
        // added so far.
        for (char32_t c : utf8ToCodePoints(text)) {
            if (c == U'\n' || c == U' ' || c == U'\t') continue;
            bool found = false;
            for (const auto& f : faces)
                if (f && f->glyphIndex(c)) {
                    found = true;
                    break;
                }
            if (!found) return false;
        }
        return true;
    };
    // The order is the order of preference after the named face. The default must come before the
    // fallback, since the coverage test for the fallback has to include it.
    for (const char* path : {kDefaultFont, kFallbackFont}) {
        // A label that names one of these fonts itself already has its face in the list, or has
        // failed to load it.
        if (!file.empty() && file == path) continue;
        // With no face loaded at all, the fallback is tried even for text that needs no glyphs, so
        // that the list is not left empty if it can be helped.
        if (path == kFallbackFont && !allFaces && !faces.empty() && covered()) continue;
        if (!FileUtils::getInstance().isFileExist(path)) {
            if (reported.insert(path).second) logError("LabelTTF: the font %s is missing", path);
            // Unlike the log line, the report is made on each call that finds the font missing.
            ResourceReporter::report(ResourceKind::Font, path);
            continue;
        }
        if (auto f = TrueTypeFont::load(path)) faces.push_back(f);
    }
    return faces;
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextHAlignment::Center, TextVAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlign) {
    return create(text, fontName, fontSize, dimensions, hAlign, TextVAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return initAutoreleased(new LabelTTF(), &LabelTTF::initWithString, text, fontName, fontSize, dimensions, hAlign, vAlign);
}

// The fields are set directly rather than through the setters, each of which would draw the
// texture again; one updateTexture at the end covers them all.
bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    if (!Sprite::init()) return false;
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    updateTexture();
    return true;
}

// This setter and those below redraw only on a real change, because each update lays out the text,
// renders it and creates a new texture.
void LabelTTF::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    updateTexture();
}

void LabelTTF::setFontName(const std::string& fontName) {
    if (fontName == fontName_) return;
    fontName_ = fontName;
    updateTexture();
}

void LabelTTF::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    updateTexture();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    if (dimensions == dimensions_) return;
    dimensions_ = dimensions;
    updateTexture();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment align) {
    if (align == hAlign_) return;
    hAlign_ = align;
    updateTexture();
}

void LabelTTF::setVerticalAlignment(TextVAlignment align) {
    if (align == vAlign_) return;
    vAlign_ = align;
    updateTexture();
}

// Rebuilds the picture from the current fields. Faces are chosen again each time, since new text
// may need the fallback font that the old text did without. The layout works in points, and render
// multiplies by the scale and returns one coverage byte per pixel with the picture's size in w and
// h.
void LabelTTF::updateTexture() {
    const TextLayout layout(text_, facesFor(fontName_, text_), fontSize_, dimensions_, hAlign_, vAlign_);
    const float scale = pixelsPerPoint();
    int w = 0, h = 0;
    const std::vector<uint8_t> coverage = layout.render(scale, w, h);
    Texture2D* texture = nullptr;
    // An empty picture makes no texture; the null then replaces the old one below, so outdated
    // text does not stay on screen.
    if (w > 0 && h > 0) {
        // White text with premultiplied coverage; the node's colour tints it.
        std::vector<uint8_t> rgba(coverage.size() * 4);
        for (size_t i = 0; i < coverage.size(); ++i) {
            const uint8_t a = coverage[i];
            // All four channels take the coverage: 128 gives (128, 128, 128, 128),
            // half-transparent white in premultiplied form.
            rgba[4 * i] = rgba[4 * i + 1] = rgba[4 * i + 2] = rgba[4 * i + 3] = a;
        }
        // The scale goes with the pixels so that the texture can give its content size in points,
        // keeping the label's size independent of the window's scale.
        texture = Texture2D::createWithPixels(std::move(rgba), w, h, scale);
    }
    assignRetained(texture_, texture);
    // Without a texture the node still takes the size the layout measured, so code that positions
    // by content size keeps working.
    const Size size = texture ? texture->getContentSize() : layout.size();
    setTextureRect(Rect(Vec2(), size), false, size);
}

}  // namespace engine
