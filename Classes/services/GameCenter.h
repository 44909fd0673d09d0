// GameCenter.h: the bridge to the platform activity (ads, reward videos, leaderboard,
// rating, more games, the promotional icon, leaving the game). Every call looks the
// activity up afresh, then makes the typed call of the platform activity; a failed lookup
// makes the call a no-op and a query false.
#pragma once

#include <string>
#include <vector>

#include "services/PlatformActivity.h"
#include "engine/core/Ref.h"

class GameCenter : public engine::Ref {
public:
    static GameCenter* sharedCenter();

    // Refreshes the activity reference from the static "getInstance".
    void getActivity();

    void showBanner();
    void hideBanner();
    void changeBannerPosition();
    void resetBannerPosition();
    void showInterstitial(bool flag, int value, const std::string& place);
    // x, y, w, h in design points; passed on as fractions of the window size (w and h only
    // when greater than 0).
    bool showPauseAd(bool flag, const std::string& place, int x, int y, int w, int h);
    void hideNativeAd();
    bool hasVideo();
    void playVideo();
    bool hasMoreGame();
    void moreGame();
    bool hasIcon();
    void showIcon();
    void showLeaderboard();
    void submibScore(int score);
    void rate();
    void exitGame();

    // What the platform offers and which keys it has (PlatformActivity): with no platform
    // installed, everything is offered and there are no keys, as on a phone.
    bool offers(PlatformFeature feature);
    ControlNames controlNames(ControlAction action);

    class GC {
    public:
        ~GC();
    };

private:
    GameCenter() = default;
    // Looks the activity up afresh; the platform to call, null when none is installed.
    PlatformActivity* platform();
    void* m_activity = nullptr;
};

// What the activity's native `WatchedVedio` hands on (the JNI export lives with the Android
// host): true posts "watched" on the game thread at the start of the next frame, whichever
// thread called; false does nothing.
void WatchedVedio(bool watched);
