// GamePadDelegate.h: the pad's button bits and the four press and release operations that
// whoever owns the pad (the match) implements.
#pragma once

// One bit per button. Values below BUTTON_A are directions, BUTTON_A and above are actions.
enum BUTTONTYPE {
    BUTTON_DIR1 = 1,    // extra direction slot of the six-button pad (the match leaves it empty)
    BUTTON_DIR2 = 2,    // second extra direction slot (empty in the match)
    BUTTON_LEFT = 4,    // walk left
    BUTTON_RIGHT = 8,   // walk right
    BUTTON_A = 16,      // jump
    BUTTON_B = 32,      // hit (swing)
};

class GamePadDelegate {
public:
    virtual ~GamePadDelegate() = default;

    virtual void onDirectClickDown(BUTTONTYPE type) = 0;
    virtual void onDirectClickUp(BUTTONTYPE type) = 0;
    virtual void onABClickDown(BUTTONTYPE type) = 0;
    virtual void onABClickUp(BUTTONTYPE type) = 0;

protected:
    GamePadDelegate() = default;
    GamePadDelegate(const GamePadDelegate&) = default;
    GamePadDelegate& operator=(const GamePadDelegate&) = default;
};
