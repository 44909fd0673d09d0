// HelpLayer.h: the help overlay of the main menu: a dark cover and the help picture popping
// up; the next touch anywhere closes it. Every touch is claimed while it is shown. The words
// of the picture's five rows come from the string table; where the platform has keys, each
// row also names its keys and gamepad buttons, and a line under the picture the menus' keys.
#pragma once

#include "Shared/ModalLayer.h"

namespace engine {
class LayerColor;
class Sprite;
}  // namespace engine

class HelpLayer : public ModalLayer {
public:
    static constexpr float kOpenSeconds = 0.5f;
    static constexpr float kCloseSeconds = 0.2f;
    // The rows drawn on the help picture: centres at kFirstRowY + kRowStep n from its top,
    // the words in the field from kFieldX, kFieldWidth wide and kRowHeight high.
    static constexpr int kRowCount = 5;
    static constexpr float kFirstRowY = 104.f;
    static constexpr float kRowStep = 80.f;
    static constexpr float kRowHeight = 72.f;
    static constexpr float kFieldX = 172.f;
    static constexpr float kFieldWidth = 404.f;
    static constexpr float kWordsSize = 20.f;
    static constexpr float kKeysSize = 16.f;
    // Tags of the words on the picture: row n's words kTagRowWords + n, its keys kTagRowKeys + n.
    static constexpr int kTagRowWords = 10;
    static constexpr int kTagRowKeys = 20;
    static constexpr int kTagMenusLine = 30;

    static HelpLayer* create();
    bool init() override;
    const char* className() const override { return "HelpLayer"; }

    bool touchBegan(engine::Touch* touch) override;

    bool isClosing() const { return closing_; }
    engine::Sprite* getPicture() const { return picture_; }
    engine::LayerColor* getCover() const { return cover_; }

protected:
    HelpLayer() = default;

private:
    void writeRows();

    bool closing_ = false;
    engine::Sprite* picture_ = nullptr;
    engine::LayerColor* cover_ = nullptr;
};
