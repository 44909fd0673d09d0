// SpriteFrame.h: one picture inside a texture: the rectangle it occupies (design points of
// the texture, origin at the picture's top-left corner), whether it is stored turned 90
// degrees clockwise, how far its trimmed centre lies from the original's centre (y up) and
// the original, untrimmed size, which is what a sprite showing it measures.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace engine {

class Texture2D;

class SpriteFrame : public Ref {
public:
    // The whole of `rect`, untrimmed and unturned.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    // `rect` holds the unturned size of the stored picture even when `rotated`.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                          const Size& originalSize);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

    // The name the frame cache knows it by ("" for frames made by hand).
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

private:
    SpriteFrame() = default;
    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    std::string name_;
};

}  // namespace engine
