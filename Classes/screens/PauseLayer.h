// PauseLayer.h: the pause screen over a running match: a dimmed modal layer whose three
// buttons (home, replay, resume, each with its caption from the string table) fly in from
// the right. The match stops where it stands as the screen opens (the press of Back or of
// the pause button: its clock, physics, actions and pad; the screen's own fly-in runs on).
// When the last button has arrived (0.9 s) the director is paused too, and the buttons and
// the Back key start to work; a menu key pressed before then brings them in at once and
// acts on them (the focus shows on resume as they arrive, however the screen was opened, so
// the first arrow moves it). Resume (or Back) goes on exactly where the match stopped;
// replay restarts the match from round 1; home leads to the character selection.
#pragma once

#include "Shared/ModalLayer.h"

namespace engine {
class Menu;
class MenuItem;
}  // namespace engine

class PauseLayer : public ModalLayer {
public:
    static constexpr int kTagHome = 0;
    static constexpr int kTagReplay = 1;
    static constexpr int kTagResume = 2;
    // A button's caption is the layer's child with the button's tag plus this.
    static constexpr int kTagCaption = 10;
    // Space between a button and its caption: more than the focus frame reaches past it.
    static constexpr float kCaptionGap = 12.f;

    static PauseLayer* create();
    bool init() override;
    const char* className() const override { return "PauseLayer"; }

    void onEnter() override;
    void onExit() override;
    // Resume, once the buttons have arrived.
    void keyBackClicked() override;

    engine::Menu* getMenu() const { return menu_; }
    engine::MenuItem* getButton(int tag) const;
    // Takes a button off the screen, its caption with it (a match that cannot restart).
    void removeButton(int tag);
    // True once the buttons have arrived and the director is paused.
    bool isReady() const { return ready_; }
    // The height of the button row: 100 with the platform's pause ad, else half the window.
    float getRowHeight() const { return rowHeight_; }

protected:
    PauseLayer() = default;

private:
    void arrived();
    // The fly-in cut short by a key: every button at its place, then arrived().
    void arriveAtOnce();
    void menuCallback(engine::Ref* sender);
    void resume();
    void openCharacterSelection();

    engine::Menu* menu_ = nullptr;
    float rowHeight_ = 0.f;
    // Where each button's flight ends, by tag (home, replay, resume).
    float buttonX_[3] = {0.f, 0.f, 0.f};
    bool ready_ = false;
    bool leaving_ = false;
};
