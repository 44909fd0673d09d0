// Tools.h: small helpers every screen uses: pictures by name, frame animations, the grey
// look of locked items, thousands separators and the two-picture button.
#pragma once

#include <string>

#include "engine/ui/MenuItem.h"

namespace engine {
class Animate;
class Node;
class MenuItemSprite;
class Sprite;
}  // namespace engine

// The picture by name: a frame of the sprite-frame cache, else a texture of the texture
// cache under that key, else the picture file. A missing name is reported; null when
// nothing of that name exists.
engine::Sprite* createSprite(const std::string& name);
engine::Sprite* createSprite(const char* name);

// A frame animation over the cached frames "<prefix>NN.png" for NN = first .. first+count-1
// (at least two digits, zero-padded), `delay` seconds per frame; with `restore` the sprite
// returns to its first look at the end. Frames missing from the cache are logged and left out.
engine::Animate* createAnimate(const char* prefix, int first, int count, float delay, bool restore);

// Switches the sprite to the grey program ("ShaderPositionTextureGray") or back to the
// standard textured one ("ShaderPositionTextureColor").
void addGray(engine::Sprite* sprite);
void removeGray(engine::Sprite* sprite);

// "1234567" -> "1/234/567": the number atlases draw "/" as the thousands separator.
std::string numberWithComma(const std::string& digits);

// The money atlas's glyphs (10 x 18) read too small for gold and prices: shown at
// kMoneyScale, or smaller when the text would grow past maxWidth points.
constexpr float kMoneyScale = 1.6f;
void scaleMoneyLabel(engine::Node* label, float maxWidth);

// A button of two stacked pictures: the frames background + ".png" and foreground + ".png"
// (the foreground centred on the background), pressed look background + "_selected.png" and
// foreground + "_selected.png". Null when the normal background frame is missing.
engine::MenuItemSprite* createCCMenuItemSpriteForTwoSpriteWithName(const std::string& background,
                                                                    const std::string& foreground,
                                                                    engine::MenuCallback callback = {});
template <typename T>
engine::MenuItemSprite* createCCMenuItemSpriteForTwoSpriteWithName(const std::string& background,
                                                                    const std::string& foreground, T* target,
                                                                    void (T::*selector)(engine::Ref*)) {
    return createCCMenuItemSpriteForTwoSpriteWithName(background, foreground, engine::menuSelector(target, selector));
}
