// PropsIntroductionLayer.cpp: the item details dialog and its gold check.
#include "screens/PropsIntroductionLayer.h"

#include "Shared/MenuScaleItem.h"
#include "Shared/Tools.h"
#include "services/InterNational.h"
#include "data/PublicData.h"
#include "engine/core/Box.h"
#include "engine/core/Director.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"
#include "engine/core/Log.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/core/NotificationCenter.h"
#include "engine/nodes/Sprite.h"
#include "screens/MessageDialog.h"

using namespace engine;

// Builds the dialog in two stages, then lets one button decide how it ends. create() and init()
// give only the dimmed modal backdrop; createPropsIntroductionLayer() must follow to place the
// contents and to record the price for the gold check and the corner that showGains() hangs its
// column from. Taps arrive in menuCallback(), which picks by tag between closing, posting for
// equipping, and checking the gold before posting for a purchase. The locked flag fixed at
// construction decides whether the buy or the equip button is built, and the ending paths share
// settled_ so that only one of them runs.
PropsIntroductionLayer::PropsIntroductionLayer(bool locked, MenuItem* itemButton)
    : locked_(locked), itemButton_(itemButton) {
    // The dialog holds its own reference, so the button stays a valid notification object even if
    // its menu lets it go while the dialog is open. A null button is accepted and is then posted
    // as null.
    if (itemButton_) itemButton_->retain();
}

PropsIntroductionLayer::~PropsIntroductionLayer() {
    // Balances the retain of the constructor; itemButton_ is not reassigned in between, so the
    // same object is released.
    if (itemButton_) itemButton_->release();
}

PropsIntroductionLayer* PropsIntroductionLayer::create(bool locked, MenuItem* itemButton) {
    return engine::initAutoreleased(new PropsIntroductionLayer(locked, itemButton), &PropsIntroductionLayer::init);
}

bool PropsIntroductionLayer::init() {
    if (!ModalLayer::init()) return false;
    setColor(Color3B(0, 0, 0));
    // 190 of 255 is about three quarters opaque, so the screen beneath stays dimly visible.
    setOpacity(190);
    return true;
}

void PropsIntroductionLayer::createPropsIntroductionLayer(const std::string& picture, const std::string& name,
                                                          const std::string& attributeText, int price) {
    // Kept for the gold check in menuCallback(), which runs after this call has returned.
    price_ = price;
    const Size win = Director::getInstance()->getWinSize();
    box_ = createSprite("propsIntroductionBox.png");
    // An empty sprite stands in for a missing picture, so the layout below still has a node to
    // take its edges from.
    if (!box_) box_ = Sprite::create();
    box_->setPosition(win.width / 2, win.height / 2);
    addChild(box_);
    // Taken once the box is in place, so the edges are in the layer's coordinates. The frame,
    // labels and menu are added to the layer and not to box_, and so use these edges directly;
    // moving box_ later would not move them.
    const Rect box = box_->boundingBox();

    // The item in its frame: the frame's top-left corner 45 right of and 85 below the box's.
    Rect frameRect(box.getMinX() + 45, box.getMaxY() - 85, 0, 0);
    if (Sprite* itemFrame = createSprite("EquipmentShopBox.png")) {
        const Size f = itemFrame->getContentSize();
        // A sprite is placed by its centre, so half its size turns the wanted corner into a
        // centre: a frame 100 by 100 goes 50 right of and 50 below that corner.
        itemFrame->setPosition(frameRect.origin.x + f.width / 2, frameRect.origin.y - f.height / 2);
        addChild(itemFrame);
        frameRect = itemFrame->boundingBox();
        if (Sprite* item = createSprite(picture)) {
            item->setPosition(frameRect.getMidX(), frameRect.getMidY());
            addChild(item, 1, kPictureTag);
        }
    }
    if (locked_) {
        if (Sprite* priceBox = createSprite("propsIntroductionMoneyBox.png")) {
            priceBox->setPosition(frameRect.getMidX(), frameRect.getMinY() - 55);
            addChild(priceBox);
            // A coin at the left of the box says the number is gold; the price fills the rest.
            const Size b = priceBox->getContentSize();
            float left = 6.f;
            if (Sprite* coin = createSprite("moneyImage.png")) {
                // The coin fills the box's height less 3 above and 3 below: in a box 30 high, a
                // coin picture 48 high gets the scale 24 / 48 = 0.5.
                const float scale = (b.height - 6.f) / coin->getContentSize().height;
                coin->setScale(scale);
                coin->setPosition(left + coin->getContentSize().width * scale / 2.f, b.height / 2.f);
                priceBox->addChild(coin, 1, kPriceCoinTag);
                // Moves past the coin and a gap of 4: a coin drawn 24 wide takes left from 6 to
                // 34. Without the coin picture left stays 6 and the price has the whole box.
                left += coin->getContentSize().width * scale + 4.f;
            }
            // The atlas begins at '/', the character just before '0', so the digits start at its
            // second cell; each cell is 10 by 18.
            if (LabelAtlas* label = LabelAtlas::create(std::to_string(price), "NumAtlas/moneyNumAtlas.png", 10, 18, '/')) {
                label->setAnchorPoint(Vec2(0.5f, 0.5f));
                // The middle of what the coin leaves free: with left at 34 and a box 120 wide the
                // space runs from 34 to 114, so the label is centred at 74 and has 80 to fit into.
                label->setPosition((left + b.width - 6.f) / 2.f, b.height / 2);
                priceBox->addChild(label, 1, kPriceTag);
                scaleMoneyLabel(label, b.width - 6.f - left);
            }
        }
    }
    log("11111111111111111111111111111");
    log("%s", name.c_str());
    log("%s", attributeText.c_str());
    log("22222222222222222");

    // Height 0 fixes only the width, so a long name wraps within 165 and, hung by its top left
    // corner, grows downwards.
    LabelTTF* nameLabel = LabelTTF::create(name, "", 25, Size(165, 0), TextHAlignment::Center, TextVAlignment::Center);
    nameLabel->setAnchorPoint(Vec2(0.f, 1.f));
    nameLabel->setPosition(box.getMinX() + 17, box.getMaxY() - 10);
    nameLabel->setColor(Color3B(183, 135, 255));
    addChild(nameLabel, 1, kNameTag);

    LabelTTF* attributes =
        LabelTTF::create(attributeText, "", 22, Size(240, 0), TextHAlignment::Left, TextVAlignment::Center);
    attributes->setAnchorPoint(Vec2(0.f, 1.f));
    attributes->setPosition(box.getMidX() - 30, box.getMaxY() - 75);
    attributes->setColor(Color3B(63, 224, 32));
    addChild(attributes, 1, kAttributeTag);

    // At the same height as the top of the attribute label, so that the gain column starts level
    // with it.
    attributeTop_ = Vec2(box.getMaxX() - 20, box.getMaxY() - 75);

    Menu* menu = Menu::create();
    menu->setPosition(0, 0);
    menu->setTouchPriority(kTouchPriority);
    actionButton_ = createCCMenuItemSpriteForTwoSpriteWithName("dialogBtn_BG", locked_ ? "buyTTF" : "equipText", this,
                                                               &PropsIntroductionLayer::menuCallback);
    if (actionButton_) {
        const Size b = actionButton_->getContentSize();
        actionButton_->setTag(locked_ ? kBuyTag : kEquipTag);
        actionButton_->setPosition(box.getMaxX() - 20 - b.width / 2, box.getMinY() + 15 + b.height / 4);
        menu->addChild(actionButton_);
    }
    MenuScaleItem* close = MenuScaleItem::create(createSprite("closeBtn.png"), this, &PropsIntroductionLayer::menuCallback, false);
    close->setTag(kCloseTag);
    close->setPosition(box.getMaxX() - 10, box.getMaxY() - 10);
    menu->addChild(close);
    addChild(menu, 2);
}

void PropsIntroductionLayer::postAndClose(const char* name) {
    // Set before posting, so a tap that arrives while the observers run finds the dialog already
    // settled.
    settled_ = true;
    retain();  // the observers may remove the dialog; it lives to the end of this call
    NotificationCenter::getInstance().postNotification(name, itemButton_);
    removeFromParent();
    release();
}

void PropsIntroductionLayer::menuCallback(Ref* sender) {
    if (settled_) return;
    switch (static_cast<Node*>(sender)->getTag()) {
    case kCloseTag:
        settled_ = true;
        // Removal may drop the last reference while this method is still running; the extra one
        // puts off destruction until release(), after which no member is touched.
        retain();
        removeAllChildren();
        removeFromParent();
        release();
        return;
    case kEquipTag: postAndClose("checked"); return;
    case kBuyTag:
        // Gold equal to the price is enough: with 300 gold, a price of 300 passes and 301 brings
        // the message. The price must be on the button before the post, because the notification
        // carries nothing but the button.
        if (PublicData::sharedCenter()->getGold() >= price_) {
            if (itemButton_) itemButton_->setUserObject(Integer::create(price_));
            postAndClose("pay_success");
        } else if (!getChildByTag(kMessageTag)) {
            // settled_ stays false on this path, so the dialog can still be closed or the purchase
            // tried again. The priority one below the dialog's own puts the message's touches
            // first, as lower numbers are served earlier.
            if (MessageDialog* message = MessageDialog::create(InterNational::getInstance()->localizedText("no_money"),
                                                               "backTTF", kTouchPriority - 1))
                addChild(message, 10, kMessageTag);
        }
        return;
    default: return;
    }
}

void PropsIntroductionLayer::showGains(const std::string& gainText) {
    // Taking the earlier column away first lets this be called again with new text. If the new
    // label cannot be created, no column is left.
    removeChildByTag(kGainTag);
    // The attribute lines' font and size, so the lines of both columns meet.
    LabelTTF* gains = LabelTTF::create(gainText, "", 22, Size(kGainWidth, 0), TextHAlignment::Right, TextVAlignment::Center);
    if (!gains) return;
    gains->setAnchorPoint(Vec2(1.f, 1.f));
    // The corner is set by createPropsIntroductionLayer(), which must have run before. Anchored at
    // its top right, the column grows to the left and downwards from it.
    gains->setPosition(attributeTop_);
    gains->setColor(Color3B(255, 224, 102));
    addChild(gains, 1, kGainTag);
}
