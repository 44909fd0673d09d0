// LabelBMFont.h: text drawn with the glyph pictures of a bitmap font (see
// BitmapFontConfiguration). The label's size is the text's extent: the widest line by the
// number of lines times the font's line height. Characters the font lacks are skipped.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/LabelProtocol.h"
#include "engine/nodes/Node.h"
#include "engine/render/Renderer.h"

namespace engine {

class BitmapFontConfiguration;
class Texture2D;

class LabelBMFont : public Node, public LabelProtocol {
public:
    // Null (with a log line) when the font file or its page pictures cannot be loaded.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile);
    // The page pictures of a font file as the texture cache knows them (the file's folder
    // before each page's name), so a loading screen can decode them ahead; the file is parsed
    // once into the font cache on the way. Empty when the file cannot be read or parsed.
    static std::vector<std::string> pagePictures(const std::string& fntFile);
    ~LabelBMFont() override;
    const char* className() const override { return "LabelBMFont"; }

    void setString(const std::string& text) override;
    const std::string& getString() const override { return text_; }
    const std::string& getFntFile() const { return fntFile_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    // Glyph quads in the node's own space, in text order.
    const std::vector<Quad>& getLocalQuads() const { return quads_; }

    void draw(Renderer* renderer, const AffineTransform& worldTransform) override;
    std::string inspectFrameName() const override { return fntFile_; }
    std::string inspectText() const override { return text_; }

protected:
    LabelBMFont() = default;
    bool initWithFont(const std::string& text, const std::string& fntFile);
    void layOut();

    std::string text_;
    std::string fntFile_;
    std::shared_ptr<const BitmapFontConfiguration> config_;
    std::vector<std::pair<int, Texture2D*>> pages_;  // page id, texture (retained)
    BlendFunc blend_ = BlendFunc::alphaPremultiplied();
    std::vector<Quad> quads_;
    std::vector<Texture2D*> quadTextures_;  // the page of each quad
    std::vector<Quad> world_;
};

}  // namespace engine
