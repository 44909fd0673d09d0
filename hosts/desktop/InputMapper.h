// InputMapper.h: turns the desktop's input into the game's: the mouse and touch screens
// become touches, the keyboard and gamepads become the game keys (walk, jump, hit, power),
// the menu focus keys and the Back key, as the key bindings say (KeyBindings.h has the
// defaults: arrows or A / D walk, Up / W / Space jump, J / X / Enter hit, K / Z / Left
// Shift power, Escape / Backspace Back; d-pad or left stick, A jump, X or B hit, Y or a
// shoulder power, Back; in menus arrows, d-pad and stick move the focus, Enter / Space /
// A press, Escape / B / Back go back).
//
// In a match of two players (--versus) a key's player-2 actions come first: when the match
// takes them the key does nothing else. The second gamepad plays player 2.
// A key goes to the game pad first; when no pad takes it (no match on, or the pad is
// switched off) its menu actions move or press the menu focus and its Back action is the
// Back key. Moving the mouse hides the menu focus.
#pragma once

#include <SDL.h>

#include <functional>

#include "engine/input/GameKey.h"
#include "hosts/desktop/KeyBindings.h"

class InputMapper {
public:
    InputMapper() = default;
    explicit InputMapper(KeyBindings bindings) : bindings_(std::move(bindings)) {}

    // Handles one event; false when it is not input.
    bool handle(const SDL_Event& event, int drawableWidth, int drawableHeight, int windowWidth, int windowHeight);

    // The same paths the scripted input takes.
    static void touchDown(int id, float x, float y, bool designPoints);
    static void touchMove(int id, float x, float y, bool designPoints);
    static void touchUp(int id, float x, float y, bool designPoints);
    static void gameKey(engine::GameKey key, bool down);

    const KeyBindings& bindings() const { return bindings_; }

    // Online play: the player's walk, jump, hit and power keys (player 1's or player 2's
    // bindings alike) go to `tap` first; when it takes them, the match does not see them (the
    // game sees them later, in step with the other side). And where `touchesOpen` says no, a
    // finger or a click going down (at x, y in window pixels) is not delivered (the on-screen
    // pad would press at once).
    using KeyTap = std::function<bool(engine::GameKey key, bool down)>;
    void setKeyTap(KeyTap tap) { keyTap_ = std::move(tap); }
    void setTouchGate(std::function<bool(float x, float y)> touchesOpen) { touchesOpen_ = std::move(touchesOpen); }

private:
    // A key or button's actions, pressed or released.
    void actions(const std::vector<BoundAction>& actions, bool down);
    // Which of the two gamepads an event's instance id is (0 or 1), -1 for neither.
    int padIndex(SDL_JoystickID which) const;
    void stickAxis(int pad, Uint8 axis, Sint16 value);

    KeyBindings bindings_;
    KeyTap keyTap_;
    std::function<bool(float x, float y)> touchesOpen_;
    bool mouseDown_ = false;
    // Per gamepad: the left stick's direction (-1 left or up, 0 centre, 1 right or down).
    int stickX_[2] = {0, 0};
    int stickY_[2] = {0, 0};
    SDL_GameController* controllers_[2] = {nullptr, nullptr};
};
