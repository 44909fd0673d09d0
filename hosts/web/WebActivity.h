// WebActivity.h: the platform activity of the web host: the desktop's answers (no ads, no
// reward videos, no leaderboard), except that a page cannot close itself: leaving the game
// ends it and the page says so, with a button to play again.
#pragma once

#include "hosts/desktop/DesktopActivity.h"

class WebActivity : public DesktopActivity {
public:
    // Whether the game asked to leave.
    bool leaving() const { return leaving_; }

protected:
    bool call(void* activity, BridgeMethod method, const std::vector<BridgeArg>& args) override;

private:
    bool leaving_ = false;
};
