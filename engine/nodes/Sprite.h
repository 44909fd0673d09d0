// Sprite.h: a node showing one picture: a sprite frame, a whole texture, a picture file or
// a rectangle of one. Its content size is the picture's untrimmed size; a trimmed frame is
// drawn where its offset puts it. Colour and opacity tint the picture (premultiplied); the
// blend function defaults to premultiplied alpha. Mirroring is done with a negative scale
// (or the flip flags, which mirror the picture inside the node).
#pragma once

#include <string>

#include "engine/nodes/Node.h"
#include "engine/render/Renderer.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class Sprite : public Node {
public:
    // A sprite without a picture (draws nothing until it gets one).
    static Sprite* create();
    // The whole picture file, through the texture cache; null when it cannot be loaded.
    static Sprite* create(const std::string& filename);
    // `rect` in points of the picture, origin at its top-left corner.
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // The frame of that name from the sprite-frame cache; null (with a log line) when absent.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    ~Sprite() override;

    bool init() override;
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    const char* className() const override { return "Sprite"; }

    // --- picture ---
    // Changes the texture; a sprite that had none shows the whole of the new one.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }
    // Shows `rect` (points of the texture) untrimmed.
    void setTextureRect(const Rect& rect);
    // `rect` holds the unturned size; `untrimmedSize` becomes the content size.
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }

    // Shows another frame (texture, rectangle, offset, size): the frame animations' step.
    virtual void setDisplayFrame(SpriteFrame* frame);
    // The frame shown now (a frame made from the texture rectangle when the sprite was not
    // made from one); null without a picture.
    SpriteFrame* displayFrame() const { return frame_; }
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    // The picture's corners and texture coordinates in the node's own space (colour unset).
    const Quad& getLocalQuad() const { return quad_; }

    // The picture stays centred in the new size (trimmed frames keep their offset).
    void setContentSize(const Size& size) override;
    void draw(Renderer* renderer, const AffineTransform& worldTransform) override;
    std::string inspectFrameName() const override;

protected:
    Sprite() = default;
    // Two-phase creation: the initialiser runs on a new object, which is returned autoreleased
    // or destroyed.
    template <typename F>
    static Sprite* make(F&& initialise) {
        auto* object = new Sprite();
        if (!initialise(object)) {
            delete object;
            return nullptr;
        }
        object->autorelease();
        return object;
    }
    void updateQuad();

    // The two a counted frame reads, side by side (see Node's drawing fields).
    Texture2D* texture_ = nullptr;
    BlendFunc blend_ = BlendFunc::alphaPremultiplied();
    SpriteFrame* frame_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Vec2 frameOffset_;
    bool flipX_ = false;
    bool flipY_ = false;
    Quad quad_;
};

}  // namespace engine
