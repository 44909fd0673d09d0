// InputMapper.cpp: desktop input to touches, game keys, the menu focus and the Back key.
#include "hosts/desktop/InputMapper.h"

#include "engine/core/Director.h"
#include "engine/input/GameKeyDispatcher.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TextInput.h"
#include "engine/ui/MenuFocus.h"
#include "engine/input/TouchDispatcher.h"
#include "hosts/desktop/SdlLibrary.h"

namespace {
// The mouse is one finger with an id no touch screen uses.
constexpr int kMouseTouchId = 0;
// Touch-screen fingers get ids from here on.
constexpr int kFingerIdBase = 1;
// Stick travel (of 32767) that counts as a push.
constexpr Sint16 kStickThreshold = 12000;

engine::TouchDispatcher* touches() { return engine::Director::getInstance()->getTouchDispatcher(); }
engine::MenuFocus* focus() { return engine::Director::getInstance()->getMenuFocus(); }

// Every touch, from the mouse, a finger or a script, ends here as a batch of one. Phase 0 begins a
// touch, 1 moves it, and any other value ends it. The flag tells the dispatcher which coordinate
// space x and y are in, so they are passed on unconverted.
void sendTouch(int phase, int id, float x, float y, bool designPoints) {
    const engine::TouchPoint p{id, engine::Vec2(x, y)};
    const engine::TouchSpace space = designPoints ? engine::TouchSpace::DesignPoints : engine::TouchSpace::WindowPixels;
    switch (phase) {
    case 0: touches()->touchesBegan(&p, 1, space); break;
    case 1: touches()->touchesMoved(&p, 1, space); break;
    default: touches()->touchesEnded(&p, 1, space); break;
    }
}

bool padKey(BoundAction action, engine::GameKey& key) {
    switch (action) {
    case BoundAction::Left: key = engine::GameKey::Left; return true;
    case BoundAction::Right: key = engine::GameKey::Right; return true;
    case BoundAction::Jump: key = engine::GameKey::Jump; return true;
    case BoundAction::Hit: key = engine::GameKey::Hit; return true;
    case BoundAction::Power: key = engine::GameKey::Power; return true;
    case BoundAction::AutoMove: key = engine::GameKey::AutoMove; return true;
    case BoundAction::P2Left: key = engine::GameKey::Left2; return true;
    case BoundAction::P2Right: key = engine::GameKey::Right2; return true;
    case BoundAction::P2Jump: key = engine::GameKey::Jump2; return true;
    case BoundAction::P2Hit: key = engine::GameKey::Hit2; return true;
    case BoundAction::P2Power: key = engine::GameKey::Power2; return true;
    default: return false;
    }
}
}  // namespace

void InputMapper::touchDown(int id, float x, float y, bool designPoints) { sendTouch(0, id, x, y, designPoints); }
void InputMapper::touchMove(int id, float x, float y, bool designPoints) { sendTouch(1, id, x, y, designPoints); }
void InputMapper::touchUp(int id, float x, float y, bool designPoints) { sendTouch(2, id, x, y, designPoints); }

// Back goes to the keypad dispatcher and every other key to the game key dispatcher, with both its
// press and its release.
void InputMapper::gameKey(engine::GameKey key, bool down) {
    if (key == engine::GameKey::Back) {
        // Back acts once, when pressed.
        if (down) engine::Director::getInstance()->getKeypadDispatcher()->dispatchBackClicked();
        // The release of Back is swallowed here too, so it does not reach the game key dispatcher.
        return;
    }
    engine::GameKeyDispatcher::getInstance().dispatch(key, down);
}

void InputMapper::actions(const std::vector<BoundAction>& list, bool down) {
    // Whoever takes it, a key in use means the next screen shows its focus at once (told
    // after the key has acted: the first key on a screen still only shows the focus).
    struct KeyUse {
        bool pressed;
        ~KeyUse() {
            if (pressed) focus()->keyUsed();
        }
    } use{down && !list.empty()};
    if (keyTap_) {
        bool tapped = false;
        for (BoundAction a : list) {
            engine::GameKey key;
            if (a == BoundAction::Back) {
                if (keyTap_(engine::GameKey::Back, down)) tapped = true;
                continue;
            }
            if (!padKey(a, key)) continue;
            // Whichever player's binding it is, it is this machine's player.
            if (key >= engine::GameKey::Left2)
                key = static_cast<engine::GameKey>(static_cast<int>(key) - static_cast<int>(engine::GameKey::Left2));
            if (keyTap_(key, down)) tapped = true;
        }
        if (tapped) return;
    }
    // Player 2 first: only a match of two players takes its keys, and then the key is its.
    bool player2Took = false;
    for (BoundAction a : list) {
        engine::GameKey key;
        if (KeyBindings::isPlayer2(a) && padKey(a, key) && engine::GameKeyDispatcher::getInstance().dispatch(key, down))
            player2Took = true;
    }
    if (player2Took) return;
    // The pad next: a release always goes there (it forgets keys it does not hold).
    bool padTook = false;
    for (BoundAction a : list) {
        engine::GameKey key;
        if (!KeyBindings::isPlayer2(a) && padKey(a, key) && engine::GameKeyDispatcher::getInstance().dispatch(key, down))
            padTook = true;
    }
    if (padTook || !down) return;
    for (BoundAction a : list) {
        switch (a) {
        case BoundAction::Back: gameKey(engine::GameKey::Back, true); return;
        case BoundAction::MenuUp:
            if (focus()->move(engine::FocusDirection::Up)) return;
            break;
        case BoundAction::MenuDown:
            if (focus()->move(engine::FocusDirection::Down)) return;
            break;
        case BoundAction::MenuLeft:
            if (focus()->move(engine::FocusDirection::Left)) return;
            break;
        case BoundAction::MenuRight:
            if (focus()->move(engine::FocusDirection::Right)) return;
            break;
        case BoundAction::MenuSelect:
            if (focus()->activate()) return;
            break;
        default: break;
        }
    }
}

int InputMapper::padIndex(SDL_JoystickID which) const {
    for (int i = 0; i < 2; ++i)
        if (controllers_[i] && sdl().SDL_JoystickInstanceID(sdl().SDL_GameControllerGetJoystick(controllers_[i])) == which) return i;
    return -1;
}

void InputMapper::stickAxis(int pad, Uint8 axis, Sint16 value) {
    // Values from -12000 to 12000 count as centre, so -20000 gives -1 and 12000 still gives 0.
    const int direction = value < -kStickThreshold ? -1 : value > kStickThreshold ? 1 : 0;
    int& held = axis == SDL_CONTROLLER_AXIS_LEFTX ? stickX_[pad] : stickY_[pad];
    // A stick reports many values during one push; acting only when the direction changes turns
    // the push into a single press.
    if (direction == held) return;
    const bool second = pad == 1;
    const BoundAction left = second ? BoundAction::P2Left : BoundAction::Left;
    const BoundAction right = second ? BoundAction::P2Right : BoundAction::Right;
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
        // The stick walks like the d-pad, and the first gamepad's moves the menu focus like it.
        if (held != 0) actions({held < 0 ? left : right}, false);
        if (direction != 0) {
            // The second gamepad sends no menu action, so only the first one steers the focus.
            if (second) actions({direction < 0 ? left : right}, true);
            else
                actions({direction < 0 ? left : right, direction < 0 ? BoundAction::MenuLeft : BoundAction::MenuRight},
                        true);
        }
    } else if (direction != 0 && !second) {
        // Up and down only move the menu focus and never jump. No release is sent, because menu
        // actions ignore releases.
        actions({direction < 0 ? BoundAction::MenuUp : BoundAction::MenuDown}, true);
    }
    // Stored last, since the code above needs the old direction to release it. A stick thrown from
    // left to right thus releases left before it presses right.
    held = direction;
}

bool InputMapper::handle(const SDL_Event& e, int drawableW, int drawableH, int windowW, int windowH) {
    // Mouse coordinates come in window units; the GL view works in drawable pixels (they
    // differ on high-density screens).
    const float sx = windowW > 0 ? static_cast<float>(drawableW) / windowW : 1.f;
    const float sy = windowH > 0 ? static_cast<float>(drawableH) / windowH : 1.f;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
        if (touchesOpen_ && !touchesOpen_(e.button.x * sx, e.button.y * sy)) return true;
        focus()->hide();
        mouseDown_ = true;
        touchDown(kMouseTouchId, e.button.x * sx, e.button.y * sy, false);
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
        focus()->hide();
        if (!mouseDown_) return true;
        touchMove(kMouseTouchId, e.motion.x * sx, e.motion.y * sy, false);
        return true;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) return true;
        mouseDown_ = false;
        touchUp(kMouseTouchId, e.button.x * sx, e.button.y * sy, false);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const int id = kFingerIdBase + static_cast<int>(e.tfinger.fingerId & 0xffff);
        const float x = e.tfinger.x * drawableW, y = e.tfinger.y * drawableH;
        focus()->hide();
        if (e.type == SDL_FINGERDOWN && touchesOpen_ && !touchesOpen_(x, y)) return true;
        if (e.type == SDL_FINGERDOWN) touchDown(id, x, y, false);
        else if (e.type == SDL_FINGERMOTION) touchMove(id, x, y, false);
        else touchUp(id, x, y, false);
        return true;
    }
    case SDL_TEXTINPUT:
        engine::TextInput::getInstance().typed(e.text.text);
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (engine::TextInput::getInstance().isActive()) {
            // A field takes text: printable keys arrive as text, Backspace erases (held, it
            // repeats), Enter ends the text; the rest (arrows, Escape) act as bound.
            const SDL_Keycode sym = e.key.keysym.sym;
            if (sym == SDLK_BACKSPACE) {
                if (e.type == SDL_KEYDOWN) engine::TextInput::getInstance().erase();
                return true;
            }
            if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) {
                if (e.type == SDL_KEYDOWN && !e.key.repeat) engine::TextInput::getInstance().enter();
                return true;
            }
            if (sym >= 32 && sym < 127) return true;
        }
        if (e.key.repeat) return true;
        actions(bindings_.actionsForKey(e.key.keysym.sym), e.type == SDL_KEYDOWN);
        return true;
    case SDL_CONTROLLERDEVICEADDED:
        // The first gamepad plays player 1 (and the menus), the second player 2.
        for (SDL_GameController*& pad : controllers_)
            if (!pad) {
                pad = sdl().SDL_GameControllerOpen(e.cdevice.which);
                break;
            }
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        for (SDL_GameController*& pad : controllers_)
            if (pad && sdl().SDL_GameControllerFromInstanceID(e.cdevice.which) == pad) {
                sdl().SDL_GameControllerClose(pad);
                pad = nullptr;
            }
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // Scripted buttons (and any pad not opened here) count as the first gamepad's.
        actions(bindings_.actionsForButton(e.cbutton.button, padIndex(e.cbutton.which) == 1),
                e.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
    case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
            stickAxis(padIndex(e.caxis.which) == 1 ? 1 : 0, e.caxis.axis, e.caxis.value);
        return true;
    default:
        return false;
    }
}
