// LabelAtlas.h: text drawn from a character-atlas picture: glyphs of a fixed width and
// height side by side in ASCII order from a first character (a number atlas starting at
// "/" holds "/0123456789"), in a row that continues on the next row when the picture is
// narrower. Each byte of the text takes one glyph cell; a byte outside the atlas leaves
// its cell empty. The label is text length times glyph width wide, one glyph high.
//
// The picture is looked up as the game looks up every picture: a sprite frame of that name
// first (so a number strip can sit inside the atlas its screen draws from, and the label
// joins that atlas's batch), else the picture file.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/LabelProtocol.h"
#include "engine/nodes/Node.h"
#include "engine/render/Renderer.h"

namespace engine {

class Texture2D;

class LabelAtlas : public Node, public LabelProtocol {
public:
    // Null (with a log line) when neither a sprite frame nor a picture file has the name, or
    // the glyph size is not positive.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                              unsigned startCharMap);
    ~LabelAtlas() override;
    const char* className() const override { return "LabelAtlas"; }

    void setString(const std::string& text) override;
    const std::string& getString() const override { return text_; }

    // The glyph cell of a character in the texture (points, origin top-left; inside the
    // frame's rectangle when the strip is a sprite frame); false when the picture holds no
    // glyph for it.
    bool glyphRect(unsigned char c, Rect& out) const;
    const std::vector<Quad>& getLocalQuads() const { return quads_; }
    Texture2D* getTexture() const { return texture_; }
    // Where the strip lies in the texture (points, origin top-left): the whole texture for a
    // picture file, the frame's rectangle for a sprite frame.
    const Rect& getStripRect() const { return strip_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }

    void draw(Renderer* renderer, const AffineTransform& worldTransform) override;
    std::string inspectFrameName() const override;
    std::string inspectText() const override { return text_; }

protected:
    LabelAtlas() = default;
    void layOut();
    // The strip's texture and rectangle for a picture name: sprite frame, else file.
    static bool resolvePicture(const std::string& name, Texture2D*& texture, Rect& strip);

    std::string text_;
    std::string charMapName_;
    Texture2D* texture_ = nullptr;
    Rect strip_;
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    unsigned startChar_ = 0;
    BlendFunc blend_ = BlendFunc::alphaPremultiplied();
    std::vector<Quad> quads_;
    std::vector<Quad> world_;
};

}  // namespace engine
