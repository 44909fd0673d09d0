// KeyBindings.h: which keyboard keys and gamepad buttons do what, read from a small text
// file in the user's config directory and written there with the defaults on first start.
//
// The file has one action a line, `ACTION = INPUT, INPUT, ...`; `#` starts a comment.
// INPUT is a keyboard key by its SDL name ("Left", "A", "Space", "Left Shift", "Return")
// or a gamepad button as `pad:NAME` with SDL's button names ("pad:a", "pad:dpleft",
// "pad:leftshoulder", "pad:back"). Actions:
//   left, right, jump, hit, power   the game pad (walk, jump, swing, the power button)
//   back                            the Back key (Escape)
//   menu-up, menu-down, menu-left, menu-right   move the menu focus to the nearest item that way
//   menu-select                     press the focused menu item
//   auto-move                       the match's automatic-moving switch (the four arrows)
//   p2-left, p2-right, p2-jump, p2-hit, p2-power   player 2 in a match of two players
//                                   (--versus); their pad: buttons are the second gamepad's
// One input may serve several actions: in a match of two players player 2's actions come
// first (an arrow key then walks player 2 only); otherwise the game pad takes it when a match is on;
// what the pad does not take goes to the menus and the Back key. A line that cannot be
// read (an unknown action, an unknown key or button, no `=`) is reported with its line
// number and that action keeps its default.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

enum class BoundAction {
    Left, Right, Jump, Hit, Power, Back, MenuUp, MenuDown, MenuLeft, MenuRight, MenuSelect, AutoMove,
    P2Left, P2Right, P2Jump, P2Hit, P2Power
};

class KeyBindings {
public:
    static constexpr int kActionCount = 17;

    // The defaults.
    KeyBindings();

    // Reads the bindings text; each problem is appended to `problems` as
    // "line N: what is wrong; ACTION keeps its default". Actions the text leaves out keep
    // their defaults.
    void parse(const std::string& text, std::vector<std::string>& problems);
    // The text of the current bindings (what is written on first start).
    std::string text() const;

    // The actions of a keyboard key / gamepad button, in action order. A button of the first
    // gamepad serves the actions of player 1, the menus and Back; one of the second gamepad
    // (`secondPad`) only player 2's.
    std::vector<BoundAction> actionsForKey(SDL_Keycode key) const;
    std::vector<BoundAction> actionsForButton(int button, bool secondPad = false) const;
    static bool isPlayer2(BoundAction action) { return action >= BoundAction::P2Left; }

    static const char* actionName(BoundAction action);

    // The keys and buttons of an action as a player reads them, in binding order: arrows as
    // arrows ("←"), other keys by their names ("Space", "Enter"), gamepad buttons by their
    // face names ("A", "LB", "D-pad ←"); a name given twice is listed once.
    std::vector<std::string> keyNames(BoundAction action) const;
    std::vector<std::string> buttonNames(BoundAction action) const;

    // $XDG_CONFIG_HOME/rallyhawk, else ~/.config/rallyhawk; empty when neither is known.
    static std::string configDir();
    static const char* fileName() { return "bindings.conf"; }
    // Reads `path`, or writes the defaults there when it does not exist yet; problems are
    // logged as warnings naming the file and the line. With `writeLater`, a missing file is not
    // written now: its path is left there, for writeDefaults at a better moment.
    static KeyBindings load(const std::string& path, std::string* writeLater = nullptr);
    // The names the bindings use for the default keys and buttons without SDL (null for
    // others); they must be SDL's own.
    static const char* tableKeyName(int key);
    static const char* tableButtonName(int button);
    // Writes the default bindings to `path` for the player to edit (never over anything).
    static void writeDefaults(const std::string& path);

private:
    struct Binding {
        std::vector<SDL_Keycode> keys;
        std::vector<int> buttons;  // SDL_GameControllerButton values
    };
    Binding bindings_[kActionCount];
};
