// WebInput.cpp: DOM events and gamepad samples to touches, game keys, the menu focus and Back.
#include "hosts/web/WebInput.h"

#include <emscripten/html5.h>

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/input/GameKeyDispatcher.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/ui/MenuFocus.h"

namespace {
// The mouse is one finger with an id no touch screen uses; fingers get ids from 1 on.
constexpr int kMouseTouchId = 0;
constexpr int kFingerIdBase = 1;
// Stick travel (of 1) that counts as a push, as the desktop's 12000 of 32767.
constexpr double kStickThreshold = 12000.0 / 32767.0;

engine::MenuFocus* focus() { return engine::Director::getInstance()->getMenuFocus(); }

// Back and the menu actions give false and leave `key` unwritten, so callers test the result
// before they hand `key` to the dispatcher.
bool padKey(WebAction action, engine::GameKey& key) {
    switch (action) {
    case WebAction::Left: key = engine::GameKey::Left; return true;
    case WebAction::Right: key = engine::GameKey::Right; return true;
    case WebAction::Jump: key = engine::GameKey::Jump; return true;
    case WebAction::Hit: key = engine::GameKey::Hit; return true;
    case WebAction::Power: key = engine::GameKey::Power; return true;
    case WebAction::AutoMove: key = engine::GameKey::AutoMove; return true;
    case WebAction::P2Left: key = engine::GameKey::Left2; return true;
    case WebAction::P2Right: key = engine::GameKey::Right2; return true;
    case WebAction::P2Jump: key = engine::GameKey::Jump2; return true;
    case WebAction::P2Hit: key = engine::GameKey::Hit2; return true;
    case WebAction::P2Power: key = engine::GameKey::Power2; return true;
    default: return false;
    }
}

// The handlers in attach capture nothing, so they convert to plain C callbacks and find their
// object through the pointer given at registration. The WebInput must therefore stay at the same
// address while they are registered.
WebInput* self(void* user) { return static_cast<WebInput*>(user); }

}  // namespace

// Phase 0 begins a touch, 1 moves it and any other value ends it. The point is taken as
// drawing-buffer pixels, so the caller scales it beforehand.
void WebInput::touch(int phase, int id, float x, float y) {
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    const engine::TouchPoint p{id, engine::Vec2(x, y)};
    switch (phase) {
    case 0: touches->touchesBegan(&p, 1, engine::TouchSpace::WindowPixels); break;
    case 1: touches->touchesMoved(&p, 1, engine::TouchSpace::WindowPixels); break;
    default: touches->touchesEnded(&p, 1, engine::TouchSpace::WindowPixels); break;
    }
}

void WebInput::attach(const char* canvas) {
    auto onTouch = [](int type, const EmscriptenTouchEvent* e, void* user) -> EM_BOOL {
        WebInput* in = self(user);
        // With input disabled the touch is still consumed, so the page does not scroll under a
        // finger; the mouse handler below gives its events back to the browser instead.
        if (!in->enabled_) return EM_TRUE;
        focus()->hide();
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            // The event lists the fingers resting on the screen as well; without this test a
            // second finger's press would begin the first one's touch again.
            if (!t.isChanged) continue;
            // The mask keeps the identifier in 0 to 65535, so ids run from 1 to 65536 and cannot
            // meet the mouse's 0: identifier 0 becomes 1.
            const int id = kFingerIdBase + static_cast<int>(t.identifier & 0xffff);
            const float x = static_cast<float>(t.targetX) * in->pixelRatio_;
            const float y = static_cast<float>(t.targetY) * in->pixelRatio_;
            auto& down = in->fingersDown_;
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
                down.push_back(id);
                touch(0, id, x, y);
            } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                touch(1, id, x, y);
            } else {
                // Touch end and touch cancel both come here, so a finger the system takes away
                // ends like a lifted one.
                down.erase(std::remove(down.begin(), down.end(), id), down.end());
                touch(2, id, x, y);
            }
        }
        return EM_TRUE;  // no emulated mouse events, no scrolling or zooming of the page
    };
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, onTouch);

    auto onMouse = [](int type, const EmscriptenMouseEvent* e, void* user) -> EM_BOOL {
        WebInput* in = self(user);
        if (!in->enabled_) return EM_FALSE;
        focus()->hide();
        const float x = static_cast<float>(e->targetX) * in->pixelRatio_;
        const float y = static_cast<float>(e->targetY) * in->pixelRatio_;
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
            if (e->button != 0) return EM_FALSE;
            in->mouseDown_ = true;
            touch(0, kMouseTouchId, x, y);
        } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
            // Moves count during a drag; a hovering mouse sends no touch, as a finger above the
            // glass would not.
            if (in->mouseDown_) touch(1, kMouseTouchId, x, y);
        } else if (in->mouseDown_ && (type == EMSCRIPTEN_EVENT_MOUSELEAVE || e->button == 0)) {
            // Leaving the canvas ends the drag too, because a button let go outside would send its
            // mouseup elsewhere. The flag then keeps a later mouseup from ending the touch twice.
            in->mouseDown_ = false;
            touch(2, kMouseTouchId, x, y);
        }
        return EM_TRUE;
    };
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(canvas, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(canvas, this, EM_TRUE, onMouse);
    emscripten_set_mouseleave_callback(canvas, this, EM_TRUE, onMouse);

    auto onKey = [](int type, const EmscriptenKeyboardEvent* e, void* user) -> EM_BOOL {
        WebInput* in = self(user);
        // Right Ctrl is bound to player 2's hit, and its own keydown already reports ctrlKey as
        // set, so the test below lets that code through.
        const std::string code = e->code;
        // The browser's own shortcuts stay the browser's.
        if (e->altKey || e->metaKey || (e->ctrlKey && code != "ControlRight")) return EM_FALSE;
        if (in->bindings_.actionsForKey(code).empty()) return EM_FALSE;
        // Auto-repeated keydowns are dropped here but still consumed below: a held arrow is one
        // press to the game, and the page stays still.
        if (in->enabled_ && !e->repeat) in->key(code, type == EMSCRIPTEN_EVENT_KEYDOWN);
        return EM_TRUE;  // arrows and Space do not scroll the page
    };
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
}

// keysDown_ holds a code at most once, which lets releaseAll let go of it later. The actions run
// even if the list did not change, so a repeated press or a stray release is still passed on.
void WebInput::key(const std::string& code, bool down) {
    auto it = std::find(keysDown_.begin(), keysDown_.end(), code);
    if (down && it == keysDown_.end()) keysDown_.push_back(code);
    if (!down && it != keysDown_.end()) keysDown_.erase(it);
    actions(bindings_.actionsForKey(code), down);
}

void WebInput::button(int pad, int b, bool down) { actions(bindings_.actionsForButton(b, pad == 1), down); }

// Offers the input to player 2, then player 1's pad, then the menus and Back, stopping at the
// first stage that takes it. ArrowUp gives Jump, MenuUp and P2Jump: P2Jump is tried first, then
// Jump, and the focus moves up if neither dispatch returned true.
void WebInput::actions(const std::vector<WebAction>& list, bool down) {
    engine::GameKeyDispatcher& keys = engine::GameKeyDispatcher::getInstance();
    // Player 2 first: only a match of two players takes its keys, and then the key is its.
    bool player2Took = false;
    for (WebAction a : list) {
        engine::GameKey key;
        if (WebKeyBindings::isPlayer2(a) && padKey(a, key) && keys.dispatch(key, down)) player2Took = true;
    }
    if (player2Took) return;
    // The pad next: a release always goes there (it forgets keys it does not hold).
    bool padTook = false;
    for (WebAction a : list) {
        engine::GameKey key;
        if (!WebKeyBindings::isPlayer2(a) && padKey(a, key) && keys.dispatch(key, down)) padTook = true;
    }
    // Menus and Back act on the press alone, so a release ends here.
    if (padTook || !down) return;
    for (WebAction a : list) {
        switch (a) {
        // The first gamepad's B lists Hit before Back, and gets here when the pad did not take the
        // hit.
        case WebAction::Back: engine::Director::getInstance()->getKeypadDispatcher()->dispatchBackClicked(); return;
        case WebAction::MenuUp:
            if (focus()->move(engine::FocusDirection::Up)) return;
            break;
        case WebAction::MenuDown:
            if (focus()->move(engine::FocusDirection::Down)) return;
            break;
        case WebAction::MenuLeft:
            if (focus()->move(engine::FocusDirection::Left)) return;
            break;
        case WebAction::MenuRight:
            if (focus()->move(engine::FocusDirection::Right)) return;
            break;
        case WebAction::MenuSelect:
            if (focus()->activate()) return;
            break;
        default: break;
        }
    }
}

void WebInput::stick(int pad, int axis, double value) {
    // The threshold is about 0.366: a value of 0.30 gives 0, 0.40 gives 1 and -0.40 gives -1.
    const int direction = value < -kStickThreshold ? -1 : value > kStickThreshold ? 1 : 0;
    int& held = pads_[pad].stick[axis];
    // A stick held over sends one press, not one per frame; it must change direction or return to
    // the middle before it acts again.
    if (direction == held) return;
    const bool second = pad == 1;
    const WebAction left = second ? WebAction::P2Left : WebAction::Left;
    const WebAction right = second ? WebAction::P2Right : WebAction::Right;
    if (axis == 0) {
        // The stick walks like the d-pad, and the first gamepad's moves the menu focus like it.
        if (held != 0) actions({held < 0 ? left : right}, false);
        // A swing from left to right between two polls has already released left above, so the two
        // directions are never held together by one stick.
        if (direction != 0) {
            if (second) actions({direction < 0 ? left : right}, true);
            else actions({direction < 0 ? left : right, direction < 0 ? WebAction::MenuLeft : WebAction::MenuRight}, true);
        }
    } else if (direction != 0 && !second) {
        // padKey refuses both actions, so they go straight to the menu stage. No release follows,
        // since actions would drop it.
        actions({direction < 0 ? WebAction::MenuUp : WebAction::MenuDown}, true);
    }
    // Stored last, because the release above needs the old direction.
    held = direction;
}

// Takes a fresh sample, frees the slots of gamepads that are gone, seats new ones, then compares
// buttons and stick with the state kept in pads_. The sample must come first, as the status calls
// read from it.
void WebInput::poll() {
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    const int count = emscripten_get_num_gamepads();
    // Gamepads keep their slot while connected; a new one takes the first free slot.
    std::vector<long> connected;
    for (int i = 0; i < count; ++i) {
        EmscriptenGamepadEvent g;
        if (emscripten_get_gamepad_status(i, &g) == EMSCRIPTEN_RESULT_SUCCESS && g.connected) connected.push_back(g.index);
    }
    for (Pad& p : pads_)
        if (p.index >= 0 && std::find(connected.begin(), connected.end(), p.index) == connected.end()) {
            const int slot = static_cast<int>(&p - pads_);
            // What the lost gamepad held is released before its slot is wiped; otherwise its keys
            // would stay pressed in the game.
            for (int b = 0; b < 32; ++b)
                if (p.held[b]) button(slot, b, false);
            stick(slot, 0, 0.0);
            p = Pad();
        }
    for (long index : connected) {
        // Seated gamepads are not moved: if the first is unplugged, the second goes on as player 2
        // and the next newcomer becomes player 1. With both slots taken, a third gamepad is passed
        // over.
        if (pads_[0].index == index || pads_[1].index == index) continue;
        for (Pad& p : pads_)
            if (p.index < 0) {
                p.index = index;
                break;
            }
    }
    for (int slot = 0; slot < 2; ++slot) {
        Pad& p = pads_[slot];
        if (p.index < 0) continue;
        EmscriptenGamepadEvent g;
        if (emscripten_get_gamepad_status(static_cast<int>(p.index), &g) != EMSCRIPTEN_RESULT_SUCCESS) continue;
        // Pad::held has 32 places, so further buttons are not read.
        for (int b = 0; b < std::min(g.numButtons, 32); ++b) {
            const bool now = g.digitalButton[b] != 0;
            if (now == p.held[b]) continue;
            // Recorded even while input is disabled, so a button pressed in that time does not
            // count as a new press once input is enabled.
            p.held[b] = now;
            if (enabled_) button(slot, b, now);
        }
        if (enabled_ && g.numAxes >= 2) {
            stick(slot, 0, g.axis[0]);
            stick(slot, 1, g.axis[1]);
        }
    }
}

void WebInput::releaseAll() {
    engine::Director::getInstance()->getTouchDispatcher()->cancelAllTouches();
    mouseDown_ = false;
    fingersDown_.clear();
    // A copy, because key() erases from keysDown_ while the loop runs.
    const std::vector<std::string> keys = keysDown_;
    for (const std::string& k : keys) key(k, false);
    for (int slot = 0; slot < 2; ++slot) {
        for (int b = 0; b < 32; ++b)
            if (pads_[slot].held[b]) {
                // A button still physically down will count as a new press at the next poll with
                // input enabled.
                pads_[slot].held[b] = false;
                button(slot, b, false);
            }
        stick(slot, 0, 0.0);
        // The vertical axis presses no game key, so forgetting its direction is enough.
        pads_[slot].stick[1] = 0;
    }
}
