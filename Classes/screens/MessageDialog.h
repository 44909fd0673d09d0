// MessageDialog.h: a small modal box with a short text and one button that closes it: the
// lack of gold in the item details, the locked-character message of the choice, and the
// failure of a purchase or of equipping. A question gets a second button beside the first
// (addChoice): it closes the dialog too, and then does what was asked.
//
// While it is on the stage it claims every touch at its own priority; its button menu sits
// one below that, so only the button works. Callers add it as a child of their own layer.
#pragma once

#include <functional>
#include <string>

#include "Shared/BasicLayer.h"

namespace engine {
class LabelTTF;
class Menu;
class MenuItemSprite;
class Sprite;
}  // namespace engine

class MessageDialog : public BasicLayer {
public:
    // `text` is shown in the box; `caption` names the button's caption picture (its frames
    // caption + ".png" and caption + "_selected.png"). Null when the box picture is missing.
    static MessageDialog* create(const std::string& text, const std::string& caption, int priority);
    bool initWithText(const std::string& text, const std::string& caption);
    const char* className() const override { return "MessageDialog"; }

    engine::Sprite* getBox() const { return box_; }
    engine::LabelTTF* getLabel() const { return label_; }
    engine::MenuItemSprite* getButton() const { return button_; }
    // A second button, captioned by the frames `caption` (as the first), at the left of the
    // first; pressing it closes the dialog, then runs `action`. False without its picture.
    bool addChoice(const std::string& caption, std::function<void()> action);
    engine::MenuItemSprite* getChoice() const { return choice_; }

private:
    explicit MessageDialog(int priority) : BasicLayer(priority) {}
    void buttonCallback(engine::Ref* sender);
    void choiceCallback(engine::Ref* sender);

    // Children of the dialog; the tree holds the references.
    engine::Sprite* box_ = nullptr;
    engine::LabelTTF* label_ = nullptr;
    engine::MenuItemSprite* button_ = nullptr;
    engine::MenuItemSprite* choice_ = nullptr;
    std::function<void()> choiceAction_;
    engine::Menu* menu_ = nullptr;
};
