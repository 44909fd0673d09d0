// DesktopLobby.h: the desktop's answer to the game's online screen (OnlineLobby): the games
// hosted on the local network, found by LanDiscovery, and the choice to host or join, which
// it hands to the desktop host to play (the host ends the menus' run and starts an online
// one).
#pragma once

#include <functional>
#include <string>

#include "hosts/desktop/online/LanDiscovery.h"
#include "services/OnlineLobby.h"

class DesktopLobby : public OnlineLobby {
public:
    // `chosen(true, "", character)` to host, `chosen(false, address, character)` to join.
    using Chosen = std::function<void(bool host, const std::string& address, int character)>;
    DesktopLobby(std::string broadcast, uint16_t port, std::string gameVersion, Chosen chosen);

    uint16_t defaultPort() const override { return port_; }
    void startLooking() override;
    void stopLooking() override;
    // Games of this version only: another could not play with this one.
    std::vector<Game> gamesFound() override;
    void host(int character) override;
    bool join(const std::string& address, int character) override;

private:
    std::string broadcast_;
    uint16_t port_;
    std::string gameVersion_;
    Chosen chosen_;
    LanDiscovery search_;
    bool looking_ = false;
};
