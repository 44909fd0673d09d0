// GameShop.h: the reward-video offer on the result screen. For about eight seconds a time bar
// shrinks under a button that plays a reward video; a video watched to its end (the platform
// posts "watched") pays extra gold on the result screen that holds the offer (its owner).
// When the time runs out first, the owner goes on as if there had been no offer.
//
// A press answers at once: the button dims and a line under it says the video is starting
// (the platform may take a moment before its video covers the game).
//
// Paying once: the button works once; pressing it stops the countdown (a video takes longer
// than the offer lasts) and the offer then waits for "watched" for at most kVideoWaitSeconds
// of game time, after which it closes without a reward, as a timeout does. The first
// "watched" pays; the offer then stops observing, so a second one, or one that arrives after
// the offer has closed, reaches nobody.
//
// Touches: while on the stage it claims every touch at -129; its menu at -130 is asked first,
// so only the video button works.
#pragma once

#include "engine/nodes/LayerColor.h"

namespace engine {
class MenuItem;
class ProgressTimer;
}  // namespace engine

class OverLayer;

class GameShop : public engine::LayerColor {
public:
    static constexpr int kTouchPriority = -129;
    static constexpr int kMenuTouchPriority = -130;
    static constexpr int kTagVideo = 1;
    // One countdown step: every 0.08 s the bar loses 1 %, so the offer stands about 8 s:
    // time to read it and decide.
    static constexpr float kStepSeconds = 0.08f;
    static constexpr float kStepPercent = 1.f;
    static constexpr int kTagPlaying = 2;
    // How long a pressed offer waits for "watched" (game time; the platform may stop the
    // game loop while it shows the video).
    static constexpr float kVideoWaitSeconds = 60.f;

    static GameShop* create();
    ~GameShop() override;
    bool init() override;
    const char* className() const override { return "GameShop"; }

    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch) override;
    // Every touch is claimed: nothing below is reached, by a finger or by the menu focus.
    bool claimsEveryTouch() const override { return true; }

    engine::ProgressTimer* getTimeBar() const { return timeBar_; }
    engine::MenuItem* getVideoButton() const { return videoButton_; }
    bool isVideoAvailable() const { return available_; }
    // True from the press of the video button on.
    bool isWaitingForVideo() const { return waiting_; }

protected:
    GameShop() = default;

private:
    void countdown(float dt);
    void videoCallback(engine::Ref* sender);
    void watched();
    // No reward: the owner shows its ad and its buttons, the offer goes.
    void timeOut();
    void stopObserving();

    OverLayer* owner_ = nullptr;
    engine::ProgressTimer* timeBar_ = nullptr;
    engine::MenuItem* videoButton_ = nullptr;
    bool available_ = false;
    bool waiting_ = false;
    bool closed_ = false;
    bool observing_ = false;
};
