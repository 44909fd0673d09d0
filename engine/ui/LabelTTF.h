// LabelTTF.h: text drawn with a TrueType font into a texture, shown as a sprite. The empty
// font name (and any name that is not a font file of the resources) means the default
// font, "fonts/default.ttf", with "fonts/default_cjk.ttc" for the characters it lacks; a
// named font file gets the same CJK fallback. With dimensions the text wraps inside that
// box (a height of 0 lets the box grow with the text) and is aligned in it. The colour is
// the node's colour; the texture is drawn again only when text or layout change, sharper
// on windows that scale the design size up.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/LabelProtocol.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/TextAlignment.h"

namespace engine {

class TrueTypeFont;

class LabelTTF : public Sprite, public LabelProtocol {
public:
    static constexpr const char* kDefaultFont = "fonts/default.ttf";
    static constexpr const char* kFallbackFont = "fonts/default_cjk.ttc";

    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign);
    const char* className() const override { return "LabelTTF"; }

    void setString(const std::string& text) override;
    const std::string& getString() const override { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment align);
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    void setVerticalAlignment(TextVAlignment align);
    TextVAlignment getVerticalAlignment() const { return vAlign_; }

    std::string inspectFrameName() const override { return ""; }
    std::string inspectText() const override { return text_; }

    // The faces used for a font name: the named or default face, then the fallbacks.
    static std::vector<std::shared_ptr<const TrueTypeFont>> facesFor(const std::string& fontName);
    // The faces `text` needs: the fallback font is read only when the text has a character
    // the named and default faces lack (a Latin-only run never loads, nor misses, the CJK
    // font).
    static std::vector<std::shared_ptr<const TrueTypeFont>> facesFor(const std::string& fontName,
                                                                     const std::string& text);

protected:
    LabelTTF() = default;
    static std::vector<std::shared_ptr<const TrueTypeFont>> facesFor(const std::string& fontName,
                                                                     const std::string& text, bool allFaces);
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                        TextHAlignment hAlign, TextVAlignment vAlign);
    void updateTexture();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 12.f;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::Center;
    TextVAlignment vAlign_ = TextVAlignment::Top;
};

}  // namespace engine
