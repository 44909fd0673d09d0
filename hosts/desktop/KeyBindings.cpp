// KeyBindings.cpp: the bindings file: defaults, parsing with line numbers, writing.
#include "hosts/desktop/KeyBindings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "engine/io/FileUtils.h"
#include "engine/core/Log.h"
#include "hosts/desktop/SdlLibrary.h"

namespace {

// Keeps, for each action, the keys and gamepad buttons that trigger it, and moves that table
// between memory and an editable text file. The constructor fills in the defaults, load() reads a
// file over them through parse(), and text() writes the table in the form parse() reads. Input
// goes the other way, from a key or button to the list of actions it serves. BoundAction's number
// is the shared index into the bindings, these names and the comments below, so all of them must
// keep the enum's order.
const char* const kActionNames[KeyBindings::kActionCount] = {
    "left",    "right",    "jump",     "hit",     "power",     "back",    "menu-up",  "menu-down",
    "menu-left", "menu-right", "menu-select", "auto-move", "p2-left", "p2-right", "p2-jump", "p2-hit", "p2-power"};

// Written above each action's line by text(). Too few entries here or in the names would still
// compile and leave null pointers at the end, which text() then reads.
const char* const kComments[KeyBindings::kActionCount] = {
    "walk left", "walk right", "jump", "hit (swing the racket)", "power (the super hit)", "Back (pause, leave a screen)",
    "menu focus up", "menu focus down", "menu focus left", "menu focus right", "press the focused menu item",
    "switch automatic moving on or off (the four-arrow button in a match)",
    "player 2 walks left (two players, --versus; pad: buttons are the second gamepad's)", "player 2 walks right",
    "player 2 jumps", "player 2 hits", "player 2's power (the super hit)"};

// The carriage return counts as blank, so a file with Windows line endings reads the same. A
// string of blanks only gives an empty one.
std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

}  // namespace

namespace {

// SDL's own names of the keys and buttons the defaults use, so that bindings holding only those
// are named and written, and a file holding the defaults read, without loading SDL (a headless
// run's loading screen names keys). KeyBindingsTest holds them to SDL's names.
const char* defaultKeyName(SDL_Keycode key) {
    // text() writes these names and parse() reads them back through SDL, so a spelling SDL does
    // not know would turn a default into an unknown key. Null means the table has no name and SDL
    // must be asked. A key added to the defaults needs a case here too, or writing the defaults
    // loads SDL.
    switch (key) {
        case SDLK_LEFT: return "Left";
        case SDLK_RIGHT: return "Right";
        case SDLK_UP: return "Up";
        case SDLK_DOWN: return "Down";
        case SDLK_a: return "A";
        case SDLK_d: return "D";
        case SDLK_w: return "W";
        case SDLK_s: return "S";
        case SDLK_j: return "J";
        case SDLK_x: return "X";
        case SDLK_k: return "K";
        case SDLK_z: return "Z";
        case SDLK_SPACE: return "Space";
        case SDLK_RETURN: return "Return";
        case SDLK_LSHIFT: return "Left Shift";
        case SDLK_RSHIFT: return "Right Shift";
        case SDLK_RCTRL: return "Right Ctrl";
        case SDLK_ESCAPE: return "Escape";
        case SDLK_BACKSPACE: return "Backspace";
        case SDLK_AC_BACK: return "AC Back";
        case SDLK_KP_ENTER: return "Keypad Enter";
        case SDLK_TAB: return "Tab";
        case SDLK_SLASH: return "/";
        case SDLK_PERIOD: return ".";
        case SDLK_KP_0: return "Keypad 0";
        case SDLK_KP_PERIOD: return "Keypad .";
        default: return nullptr;
    }
}

const char* defaultButtonName(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return "a";
        case SDL_CONTROLLER_BUTTON_B: return "b";
        case SDL_CONTROLLER_BUTTON_X: return "x";
        case SDL_CONTROLLER_BUTTON_Y: return "y";
        case SDL_CONTROLLER_BUTTON_BACK: return "back";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "leftstick";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "leftshoulder";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "rightshoulder";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "dpup";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "dpdown";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "dpleft";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "dpright";
        default: return nullptr;
    }
}

// SDL's name of a key or button: SDL's own once it is loaded, else the table's where it has one,
// else SDL is loaded for it.
const char* sdlKeyName(SDL_Keycode key) {
    const char* known = SdlLibrary::loaded() ? nullptr : defaultKeyName(key);
    return known ? known : sdl().SDL_GetKeyName(key);
}

const char* sdlButtonName(int button) {
    const char* known = SdlLibrary::loaded() ? nullptr : defaultButtonName(button);
    return known ? known : sdl().SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
}

}  // namespace

// Answers from the table alone, null where it has no entry, so the result does not depend on
// whether SDL is loaded.
const char* KeyBindings::tableKeyName(int key) { return defaultKeyName(static_cast<SDL_Keycode>(key)); }
const char* KeyBindings::tableButtonName(int button) { return defaultButtonName(button); }

// The same key may stand under several actions: with these defaults the left arrow gives Left,
// MenuLeft and P2Left, and the receiver decides which one acts. Changing a default also changes
// text(), so a file written with the former defaults no longer matches in load(); it is parsed and
// keeps the former keys.
KeyBindings::KeyBindings() {
    auto set = [&](BoundAction a, std::vector<SDL_Keycode> keys, std::vector<int> buttons) {
        bindings_[static_cast<int>(a)] = Binding{std::move(keys), std::move(buttons)};
    };
    set(BoundAction::Left, {SDLK_LEFT, SDLK_a}, {SDL_CONTROLLER_BUTTON_DPAD_LEFT});
    set(BoundAction::Right, {SDLK_RIGHT, SDLK_d}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT});
    set(BoundAction::Jump, {SDLK_UP, SDLK_w, SDLK_SPACE}, {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_DPAD_UP});
    set(BoundAction::Hit, {SDLK_j, SDLK_x, SDLK_RETURN}, {SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_B});
    set(BoundAction::Power, {SDLK_k, SDLK_z, SDLK_LSHIFT},
        {SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER});
    set(BoundAction::Back, {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK}, {SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_B});
    set(BoundAction::MenuUp, {SDLK_UP, SDLK_w}, {SDL_CONTROLLER_BUTTON_DPAD_UP});
    set(BoundAction::MenuDown, {SDLK_DOWN, SDLK_s}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN});
    set(BoundAction::MenuLeft, {SDLK_LEFT, SDLK_a}, {SDL_CONTROLLER_BUTTON_DPAD_LEFT});
    set(BoundAction::MenuRight, {SDLK_RIGHT, SDLK_d}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT});
    set(BoundAction::MenuSelect, {SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE}, {SDL_CONTROLLER_BUTTON_A});
    set(BoundAction::AutoMove, {SDLK_TAB}, {SDL_CONTROLLER_BUTTON_LEFTSTICK});
    // Player 2 at the right of the keyboard; player 1 then keeps W A D and the left hand's keys.
    set(BoundAction::P2Left, {SDLK_LEFT}, {SDL_CONTROLLER_BUTTON_DPAD_LEFT});
    set(BoundAction::P2Right, {SDLK_RIGHT}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT});
    set(BoundAction::P2Jump, {SDLK_UP}, {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_DPAD_UP});
    set(BoundAction::P2Hit, {SDLK_RCTRL, SDLK_SLASH, SDLK_KP_0}, {SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_B});
    set(BoundAction::P2Power, {SDLK_RSHIFT, SDLK_PERIOD, SDLK_KP_PERIOD},
        {SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER});
}

const char* KeyBindings::actionName(BoundAction action) { return kActionNames[static_cast<int>(action)]; }

// Works on top of what the object already holds: an action without a valid line stays as it was.
// Problems are appended and never stop the reading, so one bad line costs only itself.
void KeyBindings::parse(const std::string& text, std::vector<std::string>& problems) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    int firstLine[kActionCount] = {};  // where each action was first bound, 0 when not yet
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so the number in a message is the
        // one an editor shows.
        ++lineNo;
        const size_t hash = line.find('#');
        // A '#' starts a comment wherever it stands, so it cannot be used as a key name.
        if (hash != std::string::npos) line.erase(hash);
        line = trim(line);
        if (line.empty()) continue;
        const std::string where = "line " + std::to_string(lineNo) + ": ";
        // Only the first '=' divides the line, so "hit = =" binds the = key.
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            problems.push_back(where + "expected ACTION = KEYS, got '" + line + "'; the line is ignored");
            continue;
        }
        const std::string name = trim(line.substr(0, eq));
        const auto* found = std::find(std::begin(kActionNames), std::end(kActionNames), name);
        if (found == std::end(kActionNames)) {
            problems.push_back(where + "unknown action '" + name + "'; the line is ignored");
            continue;
        }
        // The name's position in the array is the action's number.
        const int action = static_cast<int>(found - std::begin(kActionNames));
        if (firstLine[action] != 0)
            problems.push_back(where + "a second line for " + name + " (the first is line " +
                               std::to_string(firstLine[action]) + "); this line is the one used");
        else
            firstLine[action] = lineNo;
        // Gathered apart from bindings_, so that a bad item late in the list does not leave the
        // action half changed.
        Binding parsed;
        std::string bad;
        std::istringstream items(line.substr(eq + 1));
        std::string item;
        while (std::getline(items, item, ',')) {
            item = trim(item);
            // Stray commas do no harm: "J, , X," gives J and X.
            if (item.empty()) continue;
            // rfind from position 0 tests only the start of the item; the + 4 below skips the same
            // four characters of "pad:".
            if (item.rfind("pad:", 0) == 0) {
                const SDL_GameControllerButton b = sdl().SDL_GameControllerGetButtonFromString(item.c_str() + 4);
                if (b == SDL_CONTROLLER_BUTTON_INVALID) {
                    bad = "unknown gamepad button '" + item + "'";
                    break;
                }
                parsed.buttons.push_back(b);
            } else {
                const SDL_Keycode k = sdl().SDL_GetKeyFromName(item.c_str());
                if (k == SDLK_UNKNOWN) {
                    bad = "unknown key '" + item + "'";
                    break;
                }
                parsed.keys.push_back(k);
            }
        }
        // An empty list is refused, so "jump =" does not leave jump without a key. An earlier
        // reason in `bad` is kept.
        if (bad.empty() && parsed.keys.empty() && parsed.buttons.empty()) bad = "no key or button";
        if (!bad.empty()) {
            problems.push_back(where + bad + " for " + name + "; " + name + " keeps its default");
            continue;
        }
        // Replaces keys and buttons together: "hit = H" leaves hit with the H key and no gamepad
        // button, as the line names none.
        bindings_[action] = std::move(parsed);
    }
}

// Depends on the bindings alone, since load() compares a file with this text byte by byte to
// recognise untouched defaults. The default line for hit comes out as "hit = J, X, Return, pad:x,
// pad:b".
std::string KeyBindings::text() const {
    std::string out =
        "# Rally Hawk key bindings: ACTION = KEY, KEY, ... (SDL key names; gamepad buttons as pad:NAME).\n"
        "# One key may serve several actions: a match takes it first (player 2's actions first in a\n"
        "# match of two players), then the menus and Back.\n"
        "# Delete this file to get the defaults back.\n";
    for (int a = 0; a < kActionCount; ++a) {
        out += "\n# " + std::string(kComments[a]) + "\n" + kActionNames[a] + " =";
        // Carried on from the keys to the buttons, so the first item written, of either kind,
        // follows a plain space and the later ones a comma.
        const char* sep = " ";
        for (SDL_Keycode k : bindings_[a].keys) {
            out += sep + std::string(sdlKeyName(k));
            sep = ", ";
        }
        for (int b : bindings_[a].buttons) {
            // The name must not be null here. The default buttons are all in the table, and
            // parse() keeps only buttons that SDL recognised.
            out += sep + std::string("pad:") + sdlButtonName(b);
            sep = ", ";
        }
        out += "\n";
    }
    return out;
}

namespace {

// Keeps the order of first appearance. Dropping empty names is how a key that should not be shown
// disappears from the lists.
void addOnce(std::vector<std::string>& names, const std::string& name) {
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

// Names for showing to the player, not for the file: "Esc" is not a name SDL reads back, so text()
// uses sdlKeyName() instead.
std::string keyName(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT: return "\u2190";
        case SDLK_UP: return "\u2191";
        case SDLK_RIGHT: return "\u2192";
        case SDLK_DOWN: return "\u2193";
        case SDLK_RETURN: return "Enter";
        case SDLK_ESCAPE: return "Esc";
        case SDLK_AC_BACK: return "";  // a phone's Back key, not on a keyboard
        default: break;
    }
    const char* name = sdlKeyName(key);
    return name ? name : "";
}

// Also for display only: the button the file calls "pad:leftshoulder" is shown as "LB".
std::string buttonName(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return "A";
        case SDL_CONTROLLER_BUTTON_B: return "B";
        case SDL_CONTROLLER_BUTTON_X: return "X";
        case SDL_CONTROLLER_BUTTON_Y: return "Y";
        case SDL_CONTROLLER_BUTTON_BACK: return "Back";
        case SDL_CONTROLLER_BUTTON_START: return "Start";
        case SDL_CONTROLLER_BUTTON_GUIDE: return "Guide";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "LB";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "RB";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "LS";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "RS";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "D-pad \u2190";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "D-pad \u2192";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "D-pad \u2191";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "D-pad \u2193";
        default: break;
    }
    const char* name = sdlButtonName(button);
    return name ? name : "";
}

}  // namespace

// With the defaults, Back gives "Esc" and "Backspace"; its third key has an empty name and is left
// out.
std::vector<std::string> KeyBindings::keyNames(BoundAction action) const {
    std::vector<std::string> out;
    for (SDL_Keycode k : bindings_[static_cast<int>(action)].keys) addOnce(out, keyName(k));
    return out;
}

// With the defaults, Power gives "Y", "LB" and "RB". Player 2's actions give the same kind of
// names, with nothing to say they mean the second gamepad.
std::vector<std::string> KeyBindings::buttonNames(BoundAction action) const {
    std::vector<std::string> out;
    for (int b : bindings_[static_cast<int>(action)].buttons) addOnce(out, buttonName(b));
    return out;
}

// The list is in the enum's order, and InputMapper tries menu and Back actions in that order until
// one acts. Back comes before the menu actions, so a key bound to both goes back and never reaches
// the menu focus. An unbound key gives an empty list.
std::vector<BoundAction> KeyBindings::actionsForKey(SDL_Keycode key) const {
    std::vector<BoundAction> out;
    for (int a = 0; a < kActionCount; ++a) {
        const auto& keys = bindings_[a].keys;
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) out.push_back(static_cast<BoundAction>(a));
    }
    return out;
}

std::vector<BoundAction> KeyBindings::actionsForButton(int button, bool secondPad) const {
    std::vector<BoundAction> out;
    for (int a = 0; a < kActionCount; ++a) {
        // Each gamepad sees only its own player's actions: by default A gives Jump and MenuSelect
        // on the first, and P2Jump alone on the second. The second therefore reaches neither the
        // menus nor Back.
        if (isPlayer2(static_cast<BoundAction>(a)) != secondPad) continue;
        const auto& buttons = bindings_[a].buttons;
        if (std::find(buttons.begin(), buttons.end(), button) != buttons.end()) out.push_back(static_cast<BoundAction>(a));
    }
    return out;
}

// A variable that is set but empty counts as unset. With neither usable the result is empty rather
// than a path relative to the current directory.
std::string KeyBindings::configDir() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::string(xdg) + "/rallyhawk";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/rallyhawk";
    return "";
}

void KeyBindings::writeDefaults(const std::string& path) {
    struct stat link {};
    // lstat looks at the name itself, so anything already there stops the writing, even a link
    // whose target is gone; a player's own file is not replaced.
    if (path.empty() || ::lstat(path.c_str(), &link) == 0) return;
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos) engine::FileUtils::createDirectories(path.substr(0, slash));
    // A fresh object, so the defaults are written whatever bindings are in use.
    const std::string text = KeyBindings().text();
    if (!engine::FileUtils::writeFileAtomically(path, text.data(), text.size()))
        engine::logWarning("key bindings: cannot write the defaults to %s", path.c_str());
    else
        engine::log("key bindings: wrote the defaults to %s", path.c_str());
}

// Always returns usable bindings: each failure leaves the defaults and logs a warning. When
// nothing is at the path, a non-null `writeLater` receives it and the disk is left alone, so the
// caller can run writeDefaults() at a better time; in the other cases it is not touched. An empty
// path means no file is read or written.
KeyBindings KeyBindings::load(const std::string& path, std::string* writeLater) {
    KeyBindings bindings;
    if (path.empty()) return bindings;
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0) {
        // Not there yet: the defaults are written for the player to edit.
        if (writeLater)
            *writeLater = path;
        else
            writeDefaults(path);
        return bindings;
    }
    struct stat target {};
    // lstat has found the link, and stat, which follows it, fails when the target cannot be
    // reached.
    if (S_ISLNK(link.st_mode) && ::stat(path.c_str(), &target) != 0) {
        engine::logWarning("key bindings: %s is a link to nothing; using the defaults (nothing is written through it)",
                           path.c_str());
        return bindings;
    }
    // Opened without waiting: a FIFO would block the start until someone wrote to it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    // Checks the opened descriptor rather than the path, so the file examined is the very one read
    // below. The order matters: st is looked at only once the open and fstat have succeeded.
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const char* what = fd < 0                ? "cannot be read"
                           : S_ISDIR(st.st_mode) ? "is a directory, not a file"
                                                 : "is not a regular file";
        if (fd >= 0) ::close(fd);
        engine::logWarning("key bindings: %s %s; using the defaults", path.c_str(), what);
        return bindings;
    }
    std::string text;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
    ::close(fd);
    // The defaults as written: nothing to parse (and no SDL to load for their names).
    if (text == bindings.text()) return bindings;
    std::vector<std::string> problems;
    // `bindings` still holds the defaults here, so actions the file leaves out keep them.
    bindings.parse(text, problems);
    for (const std::string& p : problems) engine::logWarning("key bindings: %s: %s", path.c_str(), p.c_str());
    return bindings;
}
