// WebKeyBindings.cpp: the default bindings in the browser's key and button names.
#include "hosts/web/WebKeyBindings.h"

#include <algorithm>

// Fills one place of bindings_ per action, indexed by the enum's value, from Left at 0 to P2Power
// at 16. A new action needs a larger kActionCount, and player 1's actions must stay before P2Left,
// since isPlayer2 compares by order.
WebKeyBindings::WebKeyBindings() {
    auto set = [&](WebAction a, std::vector<std::string> keys, std::vector<int> buttons) {
        bindings_[static_cast<int>(a)] = Binding{std::move(keys), std::move(buttons)};
    };
    set(WebAction::Left, {"ArrowLeft", "KeyA"}, {PadLeft});
    set(WebAction::Right, {"ArrowRight", "KeyD"}, {PadRight});
    set(WebAction::Jump, {"ArrowUp", "KeyW", "Space"}, {PadA, PadUp});
    set(WebAction::Hit, {"KeyJ", "KeyX", "Enter"}, {PadX, PadB});
    set(WebAction::Power, {"KeyK", "KeyZ", "ShiftLeft"}, {PadY, PadLeftShoulder, PadRightShoulder});
    set(WebAction::Back, {"Escape", "Backspace", "BrowserBack"}, {PadBack, PadB});
    set(WebAction::MenuUp, {"ArrowUp", "KeyW"}, {PadUp});
    set(WebAction::MenuDown, {"ArrowDown", "KeyS"}, {PadDown});
    set(WebAction::MenuLeft, {"ArrowLeft", "KeyA"}, {PadLeft});
    set(WebAction::MenuRight, {"ArrowRight", "KeyD"}, {PadRight});
    set(WebAction::MenuSelect, {"Enter", "NumpadEnter", "Space"}, {PadA});
    set(WebAction::AutoMove, {"Tab"}, {PadLeftStick});
    set(WebAction::P2Left, {"ArrowLeft"}, {PadLeft});
    set(WebAction::P2Right, {"ArrowRight"}, {PadRight});
    set(WebAction::P2Jump, {"ArrowUp"}, {PadA, PadUp});
    set(WebAction::P2Hit, {"ControlRight", "Slash", "Numpad0"}, {PadX, PadB});
    set(WebAction::P2Power, {"ShiftRight", "Period", "NumpadDecimal"}, {PadY, PadLeftShoulder, PadRightShoulder});
}

// Collects by enum value, so "ArrowLeft" gives Left, MenuLeft, P2Left. An unbound key gives an
// empty list, by which the keyboard handler knows to leave it to the browser.
std::vector<WebAction> WebKeyBindings::actionsForKey(const std::string& code) const {
    std::vector<WebAction> out;
    for (int a = 0; a < kActionCount; ++a) {
        const auto& keys = bindings_[a].keys;
        if (std::find(keys.begin(), keys.end(), code) != keys.end()) out.push_back(static_cast<WebAction>(a));
    }
    return out;
}

std::vector<WebAction> WebKeyBindings::actionsForButton(int button, bool secondPad) const {
    std::vector<WebAction> out;
    for (int a = 0; a < kActionCount; ++a) {
        // Each gamepad sees its own player's half of the table. Button 1 (B) gives Hit and Back on
        // the first gamepad, but just P2Hit on the second, which therefore cannot press Back or
        // walk the menus.
        if (isPlayer2(static_cast<WebAction>(a)) != secondPad) continue;
        const auto& buttons = bindings_[a].buttons;
        if (std::find(buttons.begin(), buttons.end(), button) != buttons.end()) out.push_back(static_cast<WebAction>(a));
    }
    return out;
}
