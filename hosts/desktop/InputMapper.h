// InputMapper.h: turns the desktop's input into the game's: the mouse and touch screens
// become touches, the keyboard and gamepads become the game keys (walk, jump, hit, power)
// and the Back key.
//
// Keyboard: Left / A walk left, Right / D walk right, Up / W / Space jump, J / X / Enter
// hit, K / Z / Left Shift power, Escape / Backspace Back. Gamepad: d-pad or left stick
// walk, A jump, X or B hit, Y or a shoulder power, Back (Select) Back.
#pragma once

#include <SDL.h>

#include "engine/GameKey.h"

class InputMapper {
public:
    // Handles one event; false when it is not input.
    bool handle(const SDL_Event& event, int drawableWidth, int drawableHeight, int windowWidth, int windowHeight);

    // The same paths the scripted input takes.
    static void touchDown(int id, float x, float y, bool designPoints);
    static void touchMove(int id, float x, float y, bool designPoints);
    static void touchUp(int id, float x, float y, bool designPoints);
    static void gameKey(engine::GameKey key, bool down);

    // The game key of a keyboard key or gamepad button; false when it has none.
    static bool keyFor(SDL_Keycode key, engine::GameKey& out);
    static bool buttonFor(Uint8 button, engine::GameKey& out);

private:
    void stickAxis(Sint16 value);
    bool mouseDown_ = false;
    int stickDirection_ = 0;  // -1 left, 0 centre, 1 right
    SDL_GameController* controller_ = nullptr;
};
