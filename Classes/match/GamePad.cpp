// GamePad.cpp: finger and key tracking of the on-screen pad.
#include "match/GamePad.h"

#include "engine/input/GameKeyDispatcher.h"
#include "engine/core/Log.h"
#include "engine/input/Touch.h"
#include "match/GamePadButton.h"
#include "match/MatchRecorder.h"

namespace {
// Turns fingers and host keys into button presses and delegate calls. Touches are matched to
// buttons by position alone, while keys go through gameKey, which remembers in keysHeld_ the
// presses it passed on. Both paths, and pressType, end in pressButton and releaseButton, which
// change the button's look and then report to the recorder and the delegate. acceptsInput gates
// touches and keys but not pressType. Keys arrive only between onEnter and onExit, while the
// listener is registered.
const BUTTONTYPE kSlotTypes[6] = {BUTTON_DIR1, BUTTON_DIR2, BUTTON_LEFT, BUTTON_RIGHT, BUTTON_A, BUTTON_B};

bool keyToType(engine::GameKey key, BUTTONTYPE& type) {
    switch (key) {
    case engine::GameKey::Left: type = BUTTON_LEFT; return true;
    case engine::GameKey::Right: type = BUTTON_RIGHT; return true;
    case engine::GameKey::Jump: type = BUTTON_A; return true;
    case engine::GameKey::Hit: type = BUTTON_B; return true;
    // Other keys are not the pad's: gameKey then returns false and leaves them to other listeners.
    default: return false;
    }
}
}  // namespace

GamePad* GamePad::create(GamePadButton* b1, GamePadButton* b2, GamePadButton* b3, GamePadButton* b4,
                         GamePadButton* b5, GamePadButton* b6, GamePadDelegate* delegate) {
    return engine::initAutoreleased(new GamePad(), &GamePad::initGamePad, b1, b2, b3, b4, b5, b6, delegate);
}

GamePad* GamePad::create(GamePadButton* b1, GamePadButton* b2, GamePadButton* b3, GamePadButton* b4,
                         GamePadButton* b5, GamePadDelegate* delegate) {
    return create(b1, b2, b3, b4, b5, nullptr, delegate);
}

GamePad* GamePad::create(GamePadButton* left, GamePadButton* right, GamePadButton* a, GamePadButton* b,
                         GamePadDelegate* delegate) {
    return create(nullptr, nullptr, left, right, a, b, delegate);
}

bool GamePad::initGamePad(GamePadButton* b1, GamePadButton* b2, GamePadButton* b3, GamePadButton* b4,
                          GamePadButton* b5, GamePadButton* b6, GamePadDelegate* delegate) {
    if (!engine::Layer::init()) return false;
    delegate_ = delegate;
    GamePadButton* buttons[6] = {b1, b2, b3, b4, b5, b6};
    for (int i = 0; i < 6; ++i) {
        // The type comes from the slot, not from the count of buttons: the four-button form passes
        // null for slots 0 and 1, so its left button sits at index 2 and gets BUTTON_LEFT.
        if (!buttons[i]) continue;
        buttons[i]->setButtonType(kSlotTypes[i]);
        addChild(buttons[i]);
    }
    setTouchMode(engine::TouchMode::AllAtOnce);
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    enabled_ = true;
    return true;
}

// The listener captures this, so it must not outlive the pad, even one destroyed without onExit.
GamePad::~GamePad() { engine::GameKeyDispatcher::getInstance().removeListener(this); }

void GamePad::onEnter() {
    engine::Layer::onEnter();
    engine::GameKeyDispatcher::getInstance().addListener(
        this, [this](engine::GameKey key, bool down) { return gameKey(key, down); });
}

void GamePad::onExit() {
    engine::GameKeyDispatcher::getInstance().removeListener(this);
    // A release arriving after the pad enters again then finds no held press and is not reported.
    keysHeld_.clear();
    engine::Layer::onExit();
}

engine::MenuItem* GamePad::itemForTouch(const engine::Vec2& point) const {
    // Children are kept by z-order, then arrival; the buttons share one z-order, so this is
    // the order in which they were added.
    for (engine::Node* child : getChildren()) {
        auto* item = dynamic_cast<engine::MenuItem*>(child);
        if (!item || !item->isVisible()) continue;
        // Disabled items are returned too, so callers test isEnabled themselves and touchesMoved
        // can release a button disabled under the finger.
        if (item->containsWorldPoint(point)) return item;
    }
    return nullptr;
}

engine::MenuItem* GamePad::itemForTouch(engine::Touch* touch) const {
    return touch ? itemForTouch(touch->getLocation()) : nullptr;
}

GamePadButton* GamePad::buttonOfType(BUTTONTYPE type) const {
    for (engine::Node* child : getChildren()) {
        auto* button = dynamic_cast<GamePadButton*>(child);
        if (button && button->getButtonType() == type) return button;
    }
    return nullptr;
}

bool GamePad::acceptsInput() const { return enabled_ && !suspended_ && isEffectivelyVisible(); }

void GamePad::setSuspended(bool suspended) {
    if (suspended == suspended_) return;
    suspended_ = suspended;
    // Resuming presses nothing again; a button needs a new press, or a finger sliding onto it.
    if (!suspended) return;
    keysHeld_.clear();
    retain();
    // A copy, because the delegate called by releaseButton may change the child list during the
    // loop.
    const std::vector<engine::Node*> kids = getChildren();
    for (engine::Node* child : kids) {
        auto* item = dynamic_cast<engine::MenuItem*>(child);
        // The selected look marks what is down, whether a finger or a key pressed it.
        if (item && item->isSelected()) releaseButton(item);
    }
    engine::Ref::release();
}

void GamePad::report(BUTTONTYPE type, bool down) {
    if (!delegate_) return;
    // Noted before the delegate runs, so anything its reaction records comes after the press that
    // caused it.
    MatchRecorder::note(MatchRecording::Kind::Pad, static_cast<int>(type), down);
    // Bits 1, 2, 4 and 8 go to the direction calls, 16 and 32 to the action calls.
    if (type < BUTTON_A) {
        if (down) delegate_->onDirectClickDown(type);
        else delegate_->onDirectClickUp(type);
    } else {
        if (down) delegate_->onABClickDown(type);
        else delegate_->onABClickUp(type);
    }
}

void GamePad::pressButton(engine::MenuItem* item) {
    item->selected();
    // A plain menu item on the pad changes its look but reports nothing.
    if (auto* button = dynamic_cast<GamePadButton*>(item)) report(button->getButtonType(), true);
}

void GamePad::releaseButton(engine::MenuItem* item) {
    item->unselected();
    if (auto* button = dynamic_cast<GamePadButton*>(item)) report(button->getButtonType(), false);
}

void GamePad::touchesBegan(const engine::TouchSet& touches) {
    if (!acceptsInput()) return;
    // The delegate may change the pad (disable it, hide buttons): keep it alive meanwhile.
    retain();
    for (engine::Touch* touch : touches) {
        engine::MenuItem* item = itemForTouch(touch);
        if (item && item->isEnabled()) pressButton(item);
    }
    engine::Ref::release();
}

void GamePad::touchesMoved(const engine::TouchSet& touches) {
    if (!acceptsInput()) return;
    retain();
    for (engine::Touch* touch : touches) {
        engine::MenuItem* current = itemForTouch(touch->getLocation());
        // No finger's button is stored; the one it was on is found again from its previous
        // position.
        engine::MenuItem* previous = itemForTouch(touch->getPreviousLocation());
        if (current == previous) continue;
        // Release goes before press: the match sets its direction to 0 on any direction release,
        // so sliding from left to right in the other order would stop the figure.
        if (previous) releaseButton(previous);
        if (current && current->isEnabled()) pressButton(current);
    }
    engine::Ref::release();
}

void GamePad::touchesEnded(const engine::TouchSet& touches) {
    if (!acceptsInput()) return;
    retain();
    for (engine::Touch* touch : touches) {
        engine::MenuItem* item = itemForTouch(touch);
        if (item && item->isEnabled()) releaseButton(item);
    }
    engine::Ref::release();
}

void GamePad::pressType(BUTTONTYPE type, bool down) {
    GamePadButton* button = buttonOfType(type);
    // Neither acceptsInput nor the button's enabled state is asked, and keysHeld_ stays as it is.
    if (!button) return;
    retain();
    if (down) pressButton(button);
    else releaseButton(button);
    engine::Ref::release();
}

void GamePad::touchesCancelled(const engine::TouchSet& touches) { touchesEnded(touches); }

bool GamePad::gameKey(engine::GameKey key, bool down) {
    BUTTONTYPE type;
    if (!keyToType(key, type)) return false;
    bool& held = keysHeld_[type];
    if (down && held) return true;  // a key repeat
    // A switched-off, suspended or hidden pad (a screen over the match) lets the key go on
    // to the menus.
    if (!acceptsInput()) {
        // The press is forgotten, so its release is not reported even if the pad accepts input
        // again by then.
        held = false;
        return false;
    }
    if (!down && !held) return true;  // a release whose press the pad did not take
    // Cleared before the button is checked: a press on a missing, hidden or disabled button is
    // taken but not remembered, so its release is swallowed above.
    held = false;
    GamePadButton* button = buttonOfType(type);
    if (!button || !button->isVisible() || !button->isEnabled()) return true;
    // Set before the call, since the delegate may suspend the pad, which clears keysHeld_ and
    // leaves this reference dangling.
    held = down;
    retain();
    if (down) pressButton(button);
    else releaseButton(button);
    engine::Ref::release();
    return true;
}
