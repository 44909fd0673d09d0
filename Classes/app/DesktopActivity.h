// DesktopActivity.h: the platform activity of the desktop host. There are no ads, videos,
// leaderboard or store here: the queries answer false, leaving the game quits, and every
// other call is only logged so a player can see what the game asked for.
#pragma once

#include "app/PlatformActivity.h"

class DesktopActivity : public PlatformActivity {
public:
    bool getInstance(void*& activity) override;
    bool hasMethod(const std::string& name, const std::string& signature) override;
    bool call(void* activity, const std::string& name, const std::string& signature,
              const std::vector<BridgeArg>& args) override;
};
