// DesktopActivity.h: the platform activity of the desktop host. There are no ads,
// leaderboard or store here: those queries answer false, leaving the game quits, and every
// other call is only logged so a player can see what the game asked for.
//
// The reward video is a stand-in, so the reward path can be played: a video is always
// available, and playing one shows nothing but reports it watched to its end (the native
// callback with true, which posts "watched") kVideoSeconds of game time later, on the game
// thread. Each request is answered once; a new request while one is pending restarts the
// wait. The answer goes out even when the screen that asked is gone; nobody then listens.
#pragma once

#include <string>
#include <vector>

#include "services/PlatformActivity.h"

class DesktopActivity : public PlatformActivity {
public:
    static constexpr float kVideoSeconds = 1.5f;

    ~DesktopActivity() override;

    // Every call so far, in order, as "name(arg, ...)": the automation dump shows them.
    const std::vector<std::string>& calls() const { return calls_; }

    bool getInstance(void*& activity) override;

protected:
    bool hasMethod(BridgeMethod method) override;
    bool call(void* activity, BridgeMethod method, const std::vector<BridgeArg>& args) override;

private:
    std::vector<std::string> calls_;
};
