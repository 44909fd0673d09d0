// MessageDialog.cpp: the one-button message box.
#include "screens/MessageDialog.h"

#include "Shared/Tools.h"

#include <algorithm>
#include "engine/ui/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/nodes/Sprite.h"

using namespace engine;

// Builds a modal box from a dimming cover, a box picture, a text and a menu, all children of the
// dialog itself. initWithText places the closing button in the middle, and addChoice may later
// move it aside for a second one. Either button takes the dialog out of the tree; the second also
// runs the stored action afterwards.
MessageDialog* MessageDialog::create(const std::string& text, const std::string& caption, int priority) {
    return engine::initAutoreleased(new MessageDialog(priority), &MessageDialog::initWithText, text, caption);
}

bool MessageDialog::initWithText(const std::string& text, const std::string& caption) {
    if (!BasicLayer::init()) return false;
    addChild(LayerColor::create(Color4B(0, 0, 0, 125)));

    box_ = createSprite("DialogBG.png");
    if (!box_) return false;
    box_->setPosition(winCenter_);
    addChild(box_);
    // Taken after the box is placed, because the text and buttons are laid out from this rectangle
    // in the dialog's coordinates, not the box's.
    const Rect box = box_->boundingBox();

    button_ = createCCMenuItemSpriteForTwoSpriteWithName("dialogBtn_BG", caption, this, &MessageDialog::buttonCallback);
    menu_ = Menu::create();
    menu_->setPosition(0, 0);
    menu_->setTouchPriority(touchPriority_ - 1);
    // A missing button picture does not fail the dialog; it then opens with its text alone.
    if (button_) {
        const Size size = button_->getContentSize();
        button_->setAnchorPoint(Vec2(0.5f, 0.5f));
        button_->setPosition(box.getMidX(), box.getMinY() + 20 + size.height / 2);
        menu_->addChild(button_);
    }
    addChild(menu_);

    // A box of 500 by 300 gives a text area of 450 by 200. Raised by 20, it ends 70 above the
    // box's lower edge, which leaves room for the buttons.
    label_ = LabelTTF::create(text, "", 27, Size(box.size.width - 50, box.size.height - 100), TextHAlignment::Center,
                              TextVAlignment::Center);
    label_->setColor(Color3B(75, 21, 41));
    label_->setPosition(box.getMidX(), box.getMidY() + 20);
    addChild(label_);
    return true;
}

void MessageDialog::buttonCallback(Ref*) {
    stopAllActions();
    removeFromParent();
}

bool MessageDialog::addChoice(const std::string& caption, std::function<void()> action) {
    // Only one choice can be added; a second call returns false and keeps the first action.
    if (choice_ || !box_ || !menu_) return false;
    choice_ = createCCMenuItemSpriteForTwoSpriteWithName("dialogBtn_BG", caption, this, &MessageDialog::choiceCallback);
    if (!choice_) return false;
    choiceAction_ = std::move(action);
    // The two buttons side by side under the text: the choice at the left, the first one
    // (which only closes) at the right.
    const Rect box = box_->boundingBox();
    const Size size = choice_->getContentSize();
    const float y = box.getMinY() + 20 + size.height / 2;
    // Half the distance between the button centres. For a box 500 wide and buttons 180 wide it is
    // min(125, 102) = 102, which leaves a gap of 24; in a narrower box the quarter width wins and
    // the buttons move closer.
    const float apart = std::min(box.size.width / 4.f, size.width / 2.f + 12.f);
    choice_->setAnchorPoint(Vec2(0.5f, 0.5f));
    choice_->setPosition(box.getMidX() - apart, y);
    menu_->addChild(choice_);
    if (button_) button_->setPosition(box.getMidX() + apart, y);
    return true;
}

void MessageDialog::choiceCallback(Ref*) {
    // Moved into a local, so the action no longer depends on the dialog's member while it runs.
    std::function<void()> action = std::move(choiceAction_);
    retain();  // removed from the tree before the action runs
    stopAllActions();
    removeFromParent();
    if (action) action();
    release();
}
