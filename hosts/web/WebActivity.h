// WebActivity.h: the platform activity of the web host: the desktop's answers (no ads, no
// leaderboard; the reward video is the same stand-in, reported watched after a short wait),
// except that a page cannot close itself: leaving the game ends it and the page says so,
// with a button to play again.
#pragma once

#include "hosts/desktop/DesktopActivity.h"

class WebActivity : public DesktopActivity {
public:
    bool call(void* activity, const std::string& name, const std::string& signature,
              const std::vector<BridgeArg>& args) override;
    // Whether the game asked to leave.
    bool leaving() const { return leaving_; }

private:
    bool leaving_ = false;
};
