// DesktopLobby.cpp: looking for games, and passing the choice on.
#include "hosts/desktop/online/DesktopLobby.h"

#include "engine/core/Log.h"
#include "hosts/desktop/online/OnlineLink.h"

// Bridges the game's online screen to the network search and hands the player's decision to one
// callback. startLooking opens the search, and each gamesFound call then drives it, since nothing
// runs in between. host and join only report the choice through chosen_.
DesktopLobby::DesktopLobby(std::string broadcast, uint16_t port, std::string gameVersion, Chosen chosen)
    : broadcast_(std::move(broadcast)), port_(port), gameVersion_(std::move(gameVersion)), chosen_(std::move(chosen)) {}

void DesktopLobby::startLooking() {
    std::string error;
    looking_ = search_.start(broadcast_, port_, error);
    if (!looking_) engine::logWarning("online: cannot look for games on the local network: %s", error.c_str());
}

void DesktopLobby::stopLooking() {
    search_.stop();
    looking_ = false;
}

std::vector<OnlineLobby::Game> DesktopLobby::gamesFound() {
    if (looking_) search_.look();
    std::vector<Game> out;
    for (const LanDiscovery::Game& g : search_.games())
        if (g.gameVersion == gameVersion_) out.push_back({g.address + ":" + std::to_string(g.port), g.character});
    return out;
}

void DesktopLobby::host(int character) {
    if (chosen_) chosen_(true, std::string(), character);
}

bool DesktopLobby::join(const std::string& address, int character) {
    std::string name;
    uint16_t port = 0;
    // The split serves only as a check: name and port are discarded and the callback gets the text
    // as typed.
    if (!OnlineLink::splitAddress(address, name, port)) return false;
    if (chosen_) chosen_(false, address, character);
    return true;
}
