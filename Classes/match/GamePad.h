// GamePad.h: the on-screen game pad: a window-sized layer of buttons that follows every
// finger on its own, so one thumb can hold a direction while the other jumps or hits, and
// turns presses and releases into calls on its delegate.
//
// Fingers: a finger going down on an enabled button presses it; a finger sliding from one
// button to another releases the first (even when it has been disabled meanwhile) and
// presses the second if it is enabled; a finger lifting releases the enabled button under
// it. Nothing happens while the pad, or anything above it, is hidden, or while the pad is
// disabled.
// Keys: the host's left, right, jump and hit keys press and release the button of that
// kind under the same rules, as if a finger were on it; a key released is reported only
// when its press was.
// Suspended (the match paused), the pad takes no input at all, keys go on to the menus, and
// whatever it held when suspended was let go (reported up), so nothing stays pressed.
#pragma once

#include <map>

#include "engine/input/GameKey.h"
#include "engine/nodes/Layer.h"
#include "match/GamePadDelegate.h"

namespace engine {
class MenuItem;
}

class GamePadButton;

class GamePad : public engine::Layer {
public:
    static constexpr int kTouchPriority = -128;

    // Buttons b1 to b6 get the types 1, 2, 4, 8, 16, 32; null slots are left empty.
    static GamePad* create(GamePadButton* b1, GamePadButton* b2, GamePadButton* b3, GamePadButton* b4,
                           GamePadButton* b5, GamePadButton* b6, GamePadDelegate* delegate);
    static GamePad* create(GamePadButton* b1, GamePadButton* b2, GamePadButton* b3, GamePadButton* b4,
                           GamePadButton* b5, GamePadDelegate* delegate);
    // The match's form: left, right, A (jump), B (hit).
    static GamePad* create(GamePadButton* left, GamePadButton* right, GamePadButton* a, GamePadButton* b,
                           GamePadDelegate* delegate);
    bool initGamePad(GamePadButton* b1, GamePadButton* b2, GamePadButton* b3, GamePadButton* b4,
                     GamePadButton* b5, GamePadButton* b6, GamePadDelegate* delegate);
    ~GamePad() override;
    const char* className() const override { return "GamePad"; }

    bool getEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // Apart from the enabled flag, which the match's rules switch: see the file's contract.
    void setSuspended(bool suspended);
    bool isSuspended() const { return suspended_; }
    GamePadDelegate* getDelegate() const { return delegate_; }
    void setDelegate(GamePadDelegate* delegate) { delegate_ = delegate; }

    // The first visible menu item, in the order the children were added, whose rectangle
    // holds the point (window design points); null if none.
    engine::MenuItem* itemForTouch(const engine::Vec2& point) const;
    engine::MenuItem* itemForTouch(engine::Touch* touch) const;
    // The button reporting `type`, null if the pad has none.
    GamePadButton* buttonOfType(BUTTONTYPE type) const;

    void touchesBegan(const engine::TouchSet& touches) override;
    void touchesMoved(const engine::TouchSet& touches) override;
    void touchesEnded(const engine::TouchSet& touches) override;
    void touchesCancelled(const engine::TouchSet& touches) override;

    // A host key; true when it is one of the pad's keys (it is then taken even if the pad
    // ignores it now, so nothing behind the pad acts on it).
    bool gameKey(engine::GameKey key, bool down);
    // Presses or releases the button of `type` as a finger would, whatever holds it now (a
    // replay's recorded press); nothing without such a button.
    void pressType(BUTTONTYPE type, bool down);

    void onEnter() override;
    void onExit() override;

private:
    GamePad() = default;

    // Visible, enabled and every ancestor visible.
    bool acceptsInput() const;
    void pressButton(engine::MenuItem* item);
    void releaseButton(engine::MenuItem* item);
    void report(BUTTONTYPE type, bool down);

    bool enabled_ = true;
    bool suspended_ = false;
    GamePadDelegate* delegate_ = nullptr;  // not owned
    // Pad keys whose press the pad reported and whose release it has not seen yet.
    std::map<BUTTONTYPE, bool> keysHeld_;
};
