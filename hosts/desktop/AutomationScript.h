// AutomationScript.h: the scripted input of automated runs: one event per line,
// "FRAME EVENT ARGS", applied at the start of that frame. Events:
//   tap X Y            a touch down this frame and up the next (design points)
//   down ID X Y        touch ID goes down / moves / goes up at X Y
//   move ID X Y
//   up ID X Y
//   key NAME down|up   NAME: left, right, jump, hit, power, back; a second player's left2,
//                      right2, jump2, hit2, power2 (--versus)
//   dump PATH          writes the scene dump (JSON) to PATH
//   shot PATH          writes a screenshot (PNG) to PATH (window modes only)
//   quit               ends the run
// Events that go through the host's own input and window paths, as a player's would:
//   click X Y          a left click at window pixel X Y (origin top-left), down this frame,
//                      up the next
//   keyboard NAME down|up  a keyboard key by its SDL name ("Left", "F11", "Return", "Q"),
//                      through the key bindings
//   button NAME down|up    a gamepad button by its SDL name ("a", "b", "dpup", "back")
//   type TEXT          TEXT typed on the keyboard (into the text field that takes it)
//   resize W H         sets the window's size in window units (window modes only)
//   fullscreen         toggles fullscreen, as F11 does (window modes only)
// Blank lines and lines starting with '#' are ignored. Frames run from 0 to kMaxFrame and
// coordinates are finite numbers within kMaxCoordinate either way; anything else is a bad
// line. A directory is no script.
#pragma once

#include <string>
#include <vector>

#include "engine/input/GameKey.h"

struct ScriptEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, Key, Dump, Shot, Quit, MouseDown, MouseUp, Keyboard, Button, Resize, Fullscreen, Text };
    int frame = 0;
    Kind kind = Kind::Quit;
    int touchId = 0;
    float x = 0.f, y = 0.f;
    engine::GameKey key = engine::GameKey::Left;
    bool down = false;
    std::string path;  // dump / shot: the file; keyboard / button: the SDL name
};

class AutomationScript {
public:
    // The largest frame of an event (the same bound as --frames): a tap's release one frame
    // later still fits.
    static constexpr int kMaxFrame = 100000000;
    static constexpr float kMaxCoordinate = 1000000.f;

    // Parses the text; on the first bad line returns false with "line N: what is wrong".
    // Sorting is done once for the whole text, so any order of lines costs n log n.
    bool parse(const std::string& text, std::string& error);
    bool load(const std::string& file, std::string& error);
    void add(const ScriptEvent& event);

    // Events of one frame, in file order (a tap's release shows up in the next frame); found
    // by binary search.
    std::vector<ScriptEvent> eventsAt(int frame) const;
    // The last frame that has an event, -1 for an empty script.
    int lastFrame() const;
    bool empty() const { return events_.empty(); }

private:
    std::vector<ScriptEvent> events_;
};
