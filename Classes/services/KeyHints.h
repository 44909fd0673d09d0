// KeyHints.h: the words that tell a player which keys and gamepad buttons do what, on a
// platform that has them (the platform names its bound keys, PlatformActivity). On a phone
// there are none, and every text is the touch text alone. A text that speaks of tapping has
// a keyboard wording under its key followed by "_keys" ("t_left_keys": "Press to move
// left"), which a platform with keys shows instead.
#pragma once

#include <string>
#include <vector>

#include "services/PlatformActivity.h"

class KeyHints {
public:
    // "Keys: ← → / A D   Gamepad: D-pad ← →" for the actions, in the player's language; the
    // n-th names of the actions go together. Empty when the platform names no key.
    static std::string keysLine(const std::vector<ControlAction>& actions);
    // The text under `key` as this platform's player reads it: the keyboard wording where the
    // platform has keys and the text has one, else the text itself.
    static std::string text(const std::string& key);
    // The keys that have a keyboard wording ("t_left", "help_power", ...).
    static const std::vector<std::string>& keyboardWorded();
    // The tutorial's hint under `key` ("t_left", ...), with the keys of the action it teaches
    // on a second line where the platform has keys.
    static std::string lesson(const std::string& key);
    // The menus' keys (choose, press, back) as one line; empty without keys.
    static std::string menusLine();
    // True when the platform names any key (a keyboard or a gamepad to talk about).
    static bool hasKeys();

    // The n-th names of each list side by side, a shared first word written once:
    // {{"←", "A"}, {"→", "D"}} gives {"← →", "A D"}; {{"D-pad ←"}, {"D-pad →"}} gives
    // {"D-pad ← →"}. Lists of unequal length pair as far as the shortest goes.
    static std::vector<std::string> pairNames(const std::vector<std::vector<std::string>>& lists);
};
