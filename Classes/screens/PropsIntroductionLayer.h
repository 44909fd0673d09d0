// PropsIntroductionLayer.h: the item details dialog of the equipment screen: the item's
// picture, name, attribute bonuses and, for an item not yet bought, its price, with a buy
// button (locked item) or an equip button (owned item) and a close button.
//
// The dialog checks the gold; the purchase and the equipping themselves are carried out by
// the equipment screen on the notifications posted here with the tapped item button as
// object: "checked" (equip it) and "pay_success" (buy it; the price travels with the button
// as its user object). The dialog acts on the first of its buttons only: once it has
// posted or closed, further taps (a double tap) do nothing.
#pragma once

#include <string>

#include "Shared/ModalLayer.h"

namespace engine {
class MenuItem;
class Sprite;
}  // namespace engine

class PropsIntroductionLayer : public ModalLayer {
public:
    // The dialog's tag on the equipment screen and its z-order there.
    static constexpr int kTag = 98765;
    static constexpr int kZOrder = 1000;
    // Button tags.
    enum { kBuyTag = 0, kCloseTag = 1, kEquipTag = 2 };
    // Children of the box.
    enum { kPictureTag = 0, kNameTag = 1, kAttributeTag = 2, kPriceTag = 3, kGainTag = 4, kPriceCoinTag = 5 };
    // The no-gold message on the dialog.
    static constexpr int kMessageTag = 7;

    static PropsIntroductionLayer* create(bool locked, engine::MenuItem* itemButton);
    ~PropsIntroductionLayer() override;
    bool init() override;
    const char* className() const override { return "PropsIntroductionLayer"; }

    // Fills the dialog: `picture` names the item's list picture (a cached frame), `price` is
    // shown for a locked item.
    void createPropsIntroductionLayer(const std::string& picture, const std::string& name,
                                      const std::string& attributeText, int price);
    // After filling: a column at the right of the attribute lines, one line each, saying
    // what equipping the item changes (its heading on the attribute heading's line).
    void showGains(const std::string& gainText);

    // One handler for the dialog's buttons, by tag.
    void menuCallback(engine::Ref* sender);

    bool isLocked() const { return locked_; }
    int getPrice() const { return price_; }
    engine::MenuItem* getItemButton() const { return itemButton_; }
    engine::Sprite* getBox() const { return box_; }
    engine::MenuItem* getActionButton() const { return actionButton_; }

private:
    PropsIntroductionLayer(bool locked, engine::MenuItem* itemButton);
    // Posts `name` with the item button and removes the dialog.
    void postAndClose(const char* name);

    bool locked_;
    engine::MenuItem* itemButton_;  // retained: the object of the notifications
    int price_ = 0;
    bool settled_ = false;           // a button has acted; the dialog is going
    engine::Sprite* box_ = nullptr;  // a child
    engine::MenuItem* actionButton_ = nullptr;
    static constexpr float kGainWidth = 120.f;
    // The top right corner of the gain column, beside the attribute lines.
    engine::Vec2 attributeTop_;
};
