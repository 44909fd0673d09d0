// EquipLayer.h: the equipment screen, opened over the choice of characters once a playable
// pair is confirmed. It shows the user's character dressed in the equipped items
// (PlayerView), the three attribute bars the equipment adds up to, the gold, and for one
// kind at a time a paged grid of all its items: equipped (marked), owned, or locked (greyed,
// with a padlock). Tapping an item opens the item details dialog (PropsIntroductionLayer),
// from which the item is bought or equipped; the screen carries both out on the dialog's
// notifications, each as one database transaction, and shows a failure as a failure.
//
// The play button starts the match through the loading screen; the close button (or the
// Back key, handled by ChangePlayer) returns to the choice.
#pragma once

#include <array>

#include <string>

#include "Shared/ModalLayer.h"
#include "engine/core/Types.h"
#include "engine/ui/ScrollViewDelegate.h"
#include "match/Number.h"

namespace engine {
class LabelAtlas;
class LabelTTF;
class Menu;
class MenuItem;
class MenuItemSprite;
class ScrollView;
class Sprite;
}  // namespace engine

class PlayerView;
class RadioMenu;

class EquipLayer : public ModalLayer, public engine::ScrollViewDelegate {
public:
    // Button tags: page buttons, close, play.
    enum { kPreviousPageTag = 5, kNextPageTag = 6, kCloseTag = 7, kPlayTag = 8 };
    // Children of an item box.
    enum { kBadgeTag = 1, kItemPictureTag = 2, kMarkTag = 3, kPadlockTag = 4 };
    // A message shown on the screen itself (a purchase or an equip that failed, too little
    // gold found at the purchase); the Back key closes it first.
    static constexpr int kMessageTag = 98766;
    static constexpr int kItemsPerPage = 12;
    static constexpr float kPageWidth = 3000.f;

    static EquipLayer* create();
    ~EquipLayer() override;
    bool init() override;
    const char* className() const override { return "EquipLayer"; }
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // Shows the items of `kind` (0 to 4) on page 1.
    void switchEquipView(int kind);
    // The item grid of a kind: a node holding a menu of one box per item.
    engine::Node* createContainer(int count, const std::string& kindName);
    // Stores item as the shown kind's equipped item (one checked transaction), then shows it
    // on the tab icon, the preview and the bars. False, with nothing changed, when it could
    // not be stored.
    bool changeEquip(int item);
    // Animates the three bars to the user's attribute totals over 0.3 s.
    void updateAttrBar();
    // The list and details picture of an item: kind name + "%04d.png"; "" for kinds outside
    // 0 to 4.
    static std::string getPropsFileName(int kind, int item);
    // Opens the details dialog for a tapped item of the shown kind.
    virtual void clickEquip(int item);

    // Buttons of the screen (close, play) and of the page menu, by tag.
    void menuCallback(engine::Ref* sender);
    void tabCallback(engine::Ref* sender);
    void itemCallback(engine::Ref* sender);

    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}

    // --- for tests and the scene dump ---
    int getShownKind() const { return shownKind_; }
    PlayerView* getPlayerView() const { return playerView_; }
    engine::Sprite* getPanel() const { return panel_; }
    engine::ScrollView* getScrollView() const { return scrollView_; }
    engine::Menu* getGridMenu() const { return gridMenu_; }
    // The box picture of item i of the shown kind, null when there is none.
    engine::Sprite* getItemBox(int item) const;
    engine::MenuItemSprite* getNextPageButton() const { return nextPage_; }
    engine::MenuItemSprite* getPreviousPageButton() const { return previousPage_; }
    engine::LabelTTF* getPageLabel() const { return pageLabel_; }
    engine::LabelAtlas* getGoldLabel() const { return goldLabel_; }
    engine::Sprite* getTabIcon(int kind) const;
    engine::Sprite* getSpeedBar() const { return speedBar_; }
    engine::Sprite* getPowerBar() const { return powerBar_; }
    engine::Sprite* getHandlingBar() const { return handlingBar_; }
    // The numbers at the bars' ends: power, speed, handling.
    engine::LabelTTF* getValueLabel(int row) const { return valueLabels_[row]; }
    // Where the numbers stand on the panel, their size, and how long a change shows beside
    // them (its label has tag kGainLabelTag + row on the panel).
    static constexpr float kValueX = 372.f;
    static constexpr float kValueSize = 20.f;
    static constexpr float kGainSeconds = 1.2f;
    static constexpr int kGainLabelTag = 60;
    // The colours of a rise and a fall, dark enough to read on the bars' tan track.
    static constexpr engine::Color3B kGainColour{0, 72, 0};
    static constexpr engine::Color3B kLossColour{132, 0, 0};
    const Number& getGoldCounter() const { return goldCounter_; }

private:
    EquipLayer() = default;

    void createPanel();
    void createGold();
    void createScreenMenu();
    void createAttributeBars();
    void createTabs();
    void createPageButtons();
    void createTabIcons();
    engine::MenuItemSprite* createPageButton(int tag, float x, bool mirrored);
    void setBlinking(engine::MenuItem* button, bool enabled);
    void showPage(int page);

    // The notifications of the details dialog; `button` is the tapped item button.
    void onChecked(engine::Ref* button);
    void onPaySuccess(engine::Ref* button);
    // The item number of a button of the current grid, or -1 for anything else.
    int itemOfButton(engine::Ref* button) const;
    // Puts the equipped mark and badge on the box of `item`, removing them from where they were.
    void moveEquippedMark(int item);
    // The check mark and the badge of the equipped item, on its box.
    void markEquipped(engine::Sprite* box);
    void showMessage(const std::string& key);
    void startMatch();
    bool acceptsInput() const;

    // Children of the tree; the tree holds the references.
    PlayerView* playerView_ = nullptr;
    engine::Sprite* panel_ = nullptr;
    engine::Sprite* equippedMark_ = nullptr;   // on the equipped box of the shown grid, or null
    engine::Sprite* equippedBadge_ = nullptr;
    engine::Sprite* tabIcons_[5] = {};
    engine::MenuItemSprite* nextPage_ = nullptr;
    engine::MenuItemSprite* previousPage_ = nullptr;
    engine::Sprite* speedBar_ = nullptr;
    engine::Sprite* powerBar_ = nullptr;
    engine::Sprite* handlingBar_ = nullptr;
    engine::LabelAtlas* goldLabel_ = nullptr;
    engine::LabelTTF* valueLabels_[3] = {nullptr, nullptr, nullptr};
    std::array<float, 3> shownTotals_{0.f, 0.f, 0.f};
    bool haveTotals_ = false;
    engine::LabelTTF* pageLabel_ = nullptr;
    engine::ScrollView* scrollView_ = nullptr;
    engine::Menu* gridMenu_ = nullptr;
    Number goldCounter_;
    int shownKind_ = 0;
    bool leaving_ = false;
};
