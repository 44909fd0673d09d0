// WebKeyBindings.h: which keys and gamepad buttons do what in the browser: the desktop's
// default bindings (hosts/desktop/KeyBindings), written in the browser's names. Keys are
// named by KeyboardEvent.code (the key's place on the keyboard: "ArrowLeft", "KeyA",
// "Space", "ShiftLeft", "Enter"); buttons by their index in the Gamepad API's standard
// layout (0 A, 1 B, 2 X, 3 Y, 4 / 5 the shoulders, 8 Back, 12 to 15 the d-pad).
//   walk        arrows or A / D            d-pad, left stick
//   jump        Up / W / Space             A, d-pad up
//   hit         J / X / Enter              X or B
//   power       K / Z / Left Shift         Y or a shoulder
//   Back        Escape / Backspace         Back, B
//   menus       arrows, W A S D move the focus; Enter / Space / A press it
//   auto-move   Tab                        the left stick's press
//   player 2    (a match of two players) arrows, Right Ctrl / Slash / Numpad 0 hit,
//               Right Shift / Period / Numpad . power; the second gamepad
// One input may serve several actions: player 2's come first in a match of two players,
// then the match's pad; what the pad does not take goes to the menus and the Back key.
#pragma once

#include <string>
#include <vector>

enum class WebAction {
    Left, Right, Jump, Hit, Power, Back, MenuUp, MenuDown, MenuLeft, MenuRight, MenuSelect, AutoMove,
    P2Left, P2Right, P2Jump, P2Hit, P2Power
};

class WebKeyBindings {
public:
    static constexpr int kActionCount = 17;
    // The standard layout's buttons the bindings use.
    enum PadButton { PadA = 0, PadB = 1, PadX = 2, PadY = 3, PadLeftShoulder = 4, PadRightShoulder = 5, PadBack = 8,
                     PadLeftStick = 10, PadUp = 12, PadDown = 13, PadLeft = 14, PadRight = 15 };

    WebKeyBindings();

    // The actions of a key (by KeyboardEvent.code) / a gamepad button, in action order. A
    // button of the first gamepad serves player 1, the menus and Back; one of the second
    // (`secondPad`) only player 2.
    std::vector<WebAction> actionsForKey(const std::string& code) const;
    std::vector<WebAction> actionsForButton(int button, bool secondPad = false) const;
    static bool isPlayer2(WebAction action) { return action >= WebAction::P2Left; }

private:
    struct Binding {
        std::vector<std::string> keys;
        std::vector<int> buttons;
    };
    Binding bindings_[kActionCount];
};
