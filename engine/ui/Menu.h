// Menu.h: a layer of menu items that turns one finger at a time into item presses.
//
// A menu is a targeted, swallowing touch handler at priority -128 (kDefaultTouchPriority)
// that registers when it enters the stage; an owner that wants another priority sets it
// before the menu enters (or later: the menu then re-registers). A touch is taken when the
// menu is enabled and visible, every ancestor is visible and an item lies under the finger:
// that item is selected; sliding onto another item moves the selection; lifting unselects
// the item and activates it (its callback fires). Only visible, enabled items are picked,
// the topmost first. Like every layer it sits at (0, 0) with its origin there, so item
// positions are window positions when the menu is placed directly in a screen.
//
// Keyboards and gamepads reach the same items through the director's MenuFocus: the focus
// moves among the items `focusableItems` lists (of every menu a finger could reach), and
// `activateItem` presses one exactly as a finger lifting on it would. A menu whose screen
// has keys of its own (the match's buttons) can be left out of the focus.
#pragma once

#include <functional>
#include <vector>

#include "engine/nodes/Layer.h"
#include "engine/ui/MenuItem.h"

namespace engine {

// Collects menu items up to the first null, for the null-terminated create forms.
template <typename... Items>
std::vector<MenuItem*> menuItemList(Items... items) {
    std::vector<MenuItem*> list;
    bool ended = false;
    auto take = [&](MenuItem* item) {
        if (!item) ended = true;
        else if (!ended) list.push_back(item);
    };
    (take(items), ...);
    return list;
}

class Menu : public Layer {
public:
    static constexpr int kDefaultTouchPriority = -128;
    enum class State { Waiting, TrackingTouch };

    static Menu* create();
    // Items up to the first null (a trailing nullptr is allowed and customary).
    template <typename First, typename... Rest>
    static Menu* create(First first, Rest... rest) {
        return createWithArray(menuItemList(first, rest...));
    }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    static Menu* createWithItem(MenuItem* item) { return createWithArray({item}); }

    bool init() override;
    virtual bool initWithArray(const std::vector<MenuItem*>& items);
    const char* className() const override { return "Menu"; }

    // A disabled menu takes no new touches.
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    State getState() const { return state_; }
    // The item under the finger being tracked, if any.
    MenuItem* getSelectedItem() const { return selectedItem_; }

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

    // Whether the menu, and everything above it, is shown and the menu takes touches.
    bool acceptsTouches() const;
    // The visible, enabled items in the order they were added: the keyboard focus order.
    std::vector<MenuItem*> focusableItems() const;
    // Presses `item` as a tap does: selected, unselected, then activated (its callback).
    virtual void activateItem(MenuItem* item);
    // Whether the keyboard's menu focus may come here (true unless switched off).
    void setKeyboardFocusable(bool focusable) { keyboardFocusable_ = focusable; }
    bool isKeyboardFocusable() const { return keyboardFocusable_; }
    // The item the focus goes to when it comes to this screen by itself (null: the first).
    // Not retained; forgotten when the item is removed.
    void setFocusStart(MenuItem* item) { focusStart_ = item; }
    MenuItem* getFocusStart() const { return focusStart_; }
    // A screen that shows its focus as soon as it comes up, however it was opened (the pause
    // screen: its first arrow moves the focus from resume, even after a click opened it).
    void setFocusShownAtOnce(bool atOnce) { focusShownAtOnce_ = atOnce; }
    bool isFocusShownAtOnce() const { return focusShownAtOnce_; }
    // For a menu switched off while its screen comes up (buttons flying in): what brings the
    // screen in at once. A key that finds nothing else to reach calls it, and then acts on
    // the screen as if it had been waited for, so no key is lost to an animation.
    void setArrivalSkip(std::function<void()> skip) { arrivalSkip_ = std::move(skip); }
    bool hasArrivalSkip() const { return static_cast<bool>(arrivalSkip_); }
    // Runs the arrival skip once (it is forgotten first: the skip may switch the menu on).
    void skipArrival() {
        std::function<void()> skip = std::move(arrivalSkip_);
        arrivalSkip_ = nullptr;
        if (skip) skip();
    }
    // Whether the menu and everything above it are shown (switched on or not).
    bool isShownOnScreen() const;

    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

protected:
    Menu() = default;
    // The topmost visible, enabled item whose rectangle holds the touch, or null.
    virtual MenuItem* itemForTouch(Touch* touch) const;

    State state_ = State::Waiting;
    MenuItem* selectedItem_ = nullptr;  // not retained; cleared when it is removed
    MenuItem* focusStart_ = nullptr;    // likewise
    bool enabled_ = true;
    bool keyboardFocusable_ = true;
    bool focusShownAtOnce_ = false;
    std::function<void()> arrivalSkip_;
};

}  // namespace engine
