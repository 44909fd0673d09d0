// DesktopActivity.h: the platform activity of the desktop host. There are no ads, videos,
// leaderboard or store here: the queries answer false, leaving the game quits, and every
// other call is only logged so a player can see what the game asked for.
#pragma once

#include <string>
#include <vector>

#include "app/PlatformActivity.h"

class DesktopActivity : public PlatformActivity {
public:
    // Every call so far, in order, as "name(arg, ...)": the automation dump shows them.
    const std::vector<std::string>& calls() const { return calls_; }

    bool getInstance(void*& activity) override;
    bool hasMethod(const std::string& name, const std::string& signature) override;
    bool call(void* activity, const std::string& name, const std::string& signature,
              const std::vector<BridgeArg>& args) override;

private:
    std::vector<std::string> calls_;
};
