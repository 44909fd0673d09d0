// WebInput.h: the browser's input turned into the game's, as the desktop turns its own:
// the mouse and the touch screen's fingers (several at once) become touches; the keyboard
// and gamepads (the Gamepad API, standard layout) become the game keys, the menu focus and
// the Back key, by the bindings of WebKeyBindings.
//
// Touch points arrive in CSS pixels of the canvas; they are scaled to the canvas's drawing
// buffer (the GL view's frame) with the pixel ratio the host sets. Gamepads are read once a
// frame (poll), since the Gamepad API has no events for buttons. The first gamepad plays
// player 1 and walks the menus, the second plays player 2.
#pragma once

#include <string>
#include <vector>

#include "hosts/web/WebKeyBindings.h"

class WebInput {
public:
    // Registers the event handlers on the canvas (`canvasSelector`, as "#canvas") and the
    // keyboard handlers on the window.
    void attach(const char* canvasSelector);
    // Drawing-buffer pixels per CSS pixel of the canvas.
    void setPixelRatio(float ratio) { pixelRatio_ = ratio; }
    // Reads the gamepads and acts on what changed since the last poll.
    void poll();
    // Lets go of everything held (the tab was hidden): touches end, keys are released.
    void releaseAll();
    // Whether the page's input reaches the game (a replay takes none).
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // The paths the handlers take; public so the page's own controls can use them.
    static void touch(int phase, int id, float xPixels, float yPixels);
    void key(const std::string& code, bool down);
    void button(int pad, int button, bool down);

    const WebKeyBindings& bindings() const { return bindings_; }

private:
    // A key or button's actions, pressed or released (player 2 first, then the match's pad,
    // then the menus and Back).
    void actions(const std::vector<WebAction>& list, bool down);
    void stick(int pad, int axis, double value);

    WebKeyBindings bindings_;
    float pixelRatio_ = 1.f;
    bool enabled_ = true;
    bool mouseDown_ = false;
    std::vector<int> fingersDown_;
    std::vector<std::string> keysDown_;
    // Per gamepad: its index in the Gamepad API (-1 none), buttons held, the stick's direction.
    struct Pad {
        long index = -1;
        bool held[32] = {};
        int stick[2] = {0, 0};
    };
    Pad pads_[2];
};
