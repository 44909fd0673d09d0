// InputMapper.cpp: desktop input to touches, game keys and the Back key.
#include "hosts/desktop/InputMapper.h"

#include "engine/Director.h"
#include "engine/GameKeyDispatcher.h"
#include "engine/KeypadDispatcher.h"
#include "engine/TouchDispatcher.h"

namespace {
// The mouse is one finger with an id no touch screen uses.
constexpr int kMouseTouchId = 0;
// Touch-screen fingers get ids from here on.
constexpr int kFingerIdBase = 1;
// Stick travel (of 32767) that counts as a push.
constexpr Sint16 kStickThreshold = 12000;

engine::TouchDispatcher* touches() { return engine::Director::getInstance()->getTouchDispatcher(); }

void sendTouch(int phase, int id, float x, float y, bool designPoints) {
    const engine::TouchPoint p{id, engine::Vec2(x, y)};
    const engine::TouchSpace space = designPoints ? engine::TouchSpace::DesignPoints : engine::TouchSpace::WindowPixels;
    switch (phase) {
    case 0: touches()->touchesBegan(&p, 1, space); break;
    case 1: touches()->touchesMoved(&p, 1, space); break;
    default: touches()->touchesEnded(&p, 1, space); break;
    }
}
}  // namespace

void InputMapper::touchDown(int id, float x, float y, bool designPoints) { sendTouch(0, id, x, y, designPoints); }
void InputMapper::touchMove(int id, float x, float y, bool designPoints) { sendTouch(1, id, x, y, designPoints); }
void InputMapper::touchUp(int id, float x, float y, bool designPoints) { sendTouch(2, id, x, y, designPoints); }

void InputMapper::gameKey(engine::GameKey key, bool down) {
    if (key == engine::GameKey::Back) {
        // Back acts once, when pressed.
        if (down) engine::Director::getInstance()->getKeypadDispatcher()->dispatchBackClicked();
        return;
    }
    engine::GameKeyDispatcher::getInstance().dispatch(key, down);
}

bool InputMapper::keyFor(SDL_Keycode key, engine::GameKey& out) {
    switch (key) {
    case SDLK_LEFT: case SDLK_a: out = engine::GameKey::Left; return true;
    case SDLK_RIGHT: case SDLK_d: out = engine::GameKey::Right; return true;
    case SDLK_UP: case SDLK_w: case SDLK_SPACE: out = engine::GameKey::Jump; return true;
    case SDLK_j: case SDLK_x: case SDLK_RETURN: out = engine::GameKey::Hit; return true;
    case SDLK_k: case SDLK_z: case SDLK_LSHIFT: out = engine::GameKey::Power; return true;
    case SDLK_ESCAPE: case SDLK_BACKSPACE: case SDLK_AC_BACK: out = engine::GameKey::Back; return true;
    default: return false;
    }
}

bool InputMapper::buttonFor(Uint8 button, engine::GameKey& out) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = engine::GameKey::Left; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = engine::GameKey::Right; return true;
    case SDL_CONTROLLER_BUTTON_A: case SDL_CONTROLLER_BUTTON_DPAD_UP: out = engine::GameKey::Jump; return true;
    case SDL_CONTROLLER_BUTTON_X: case SDL_CONTROLLER_BUTTON_B: out = engine::GameKey::Hit; return true;
    case SDL_CONTROLLER_BUTTON_Y: case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = engine::GameKey::Power; return true;
    case SDL_CONTROLLER_BUTTON_BACK: out = engine::GameKey::Back; return true;
    default: return false;
    }
}

void InputMapper::stickAxis(Sint16 value) {
    const int direction = value < -kStickThreshold ? -1 : value > kStickThreshold ? 1 : 0;
    if (direction == stickDirection_) return;
    if (stickDirection_ != 0) gameKey(stickDirection_ < 0 ? engine::GameKey::Left : engine::GameKey::Right, false);
    if (direction != 0) gameKey(direction < 0 ? engine::GameKey::Left : engine::GameKey::Right, true);
    stickDirection_ = direction;
}

bool InputMapper::handle(const SDL_Event& e, int drawableW, int drawableH, int windowW, int windowH) {
    // Mouse coordinates come in window units; the GL view works in drawable pixels (they
    // differ on high-density screens).
    const float sx = windowW > 0 ? static_cast<float>(drawableW) / windowW : 1.f;
    const float sy = windowH > 0 ? static_cast<float>(drawableH) / windowH : 1.f;
    engine::GameKey key;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
        mouseDown_ = true;
        touchDown(kMouseTouchId, e.button.x * sx, e.button.y * sy, false);
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return true;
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
        if (e.type == SDL_FINGERDOWN) touchDown(id, x, y, false);
        else if (e.type == SDL_FINGERMOTION) touchMove(id, x, y, false);
        else touchUp(id, x, y, false);
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (e.key.repeat) return true;
        if (keyFor(e.key.keysym.sym, key)) gameKey(key, e.type == SDL_KEYDOWN);
        return true;
    case SDL_CONTROLLERDEVICEADDED:
        if (!controller_) controller_ = SDL_GameControllerOpen(e.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (controller_ && SDL_GameControllerFromInstanceID(e.cdevice.which) == controller_) {
            SDL_GameControllerClose(controller_);
            controller_ = nullptr;
        }
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (buttonFor(e.cbutton.button, key)) gameKey(key, e.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
    case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickAxis(e.caxis.value);
        return true;
    default:
        return false;
    }
}
