// DesktopActivity.h: the platform activity of the desktop host. There are no ads, reward
// videos, leaderboard or store here: those queries answer false (so the result screen makes
// no video offer), leaving the game quits, and every other call is only logged so a player
// can see what the game asked for.
//
// There is no rating page, no leaderboard and no question before leaving here (the game
// shows its own board of best scores and asks itself); the host tells the names of the keys
// and gamepad buttons bound to each action, so the game can name them to the player.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "services/PlatformActivity.h"

class DesktopActivity : public PlatformActivity {
public:
    // Every call so far, in order, as "name(arg, ...)": the automation dump shows them.
    const std::vector<std::string>& calls() const { return calls_; }

    bool getInstance(void*& activity) override;

    bool offers(PlatformFeature feature) const override;
    ControlNames controlNames(ControlAction action) const override;
    // The names the host's key bindings give an action.
    void setControlNames(ControlAction action, ControlNames names) { controls_[action] = std::move(names); }
    // Called once, when the game first asks for a name, to set them (reading the bindings
    // needs the windowing library, which a run that never names a key does not load).
    void setControlNamesSource(std::function<void()> source) { namesSource_ = std::move(source); }

protected:
    bool hasMethod(BridgeMethod method) override;
    bool call(void* activity, BridgeMethod method, const std::vector<BridgeArg>& args) override;

private:
    std::vector<std::string> calls_;
    std::map<ControlAction, ControlNames> controls_;
    mutable std::function<void()> namesSource_;
};
