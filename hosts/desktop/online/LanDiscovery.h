// LanDiscovery.h: finding a hosted game on the local network without typing its address. A
// game waiting for a player answers on the port after its game port (27961 by default): a
// game looking for one sends a LanAsk there, to the network's broadcast address, and every
// host that hears it answers with a LanGame (its game port, version and character) to the
// address it came from. Answers that are not one whole LanGame are ignored.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/desktop/online/OnlineMessage.h"

class LanDiscovery {
public:
    struct Game {
        std::string address;  // numeric, as the answer came from
        uint16_t port = 0;    // the game port to join
        std::string gameVersion;
        int character = 0;
    };
    // The port a host answers on, for a game port.
    static uint16_t answerPort(uint16_t gamePort) { return static_cast<uint16_t>(gamePort == 65535 ? 65534 : gamePort + 1); }

    LanDiscovery();
    ~LanDiscovery();
    LanDiscovery(const LanDiscovery&) = delete;
    LanDiscovery& operator=(const LanDiscovery&) = delete;

    // Host: starts answering for a game waiting on `gamePort`; false with `error` (another
    // host on this machine may answer already; the game can still be joined by address).
    bool answer(uint16_t gamePort, const std::string& gameVersion, int character, std::string& error);
    // Host: answers what has been asked since the last call; never waits.
    void serve();
    // Looks for games: asks at `broadcast` (255.255.255.255 for the local network) on the
    // answer port of `gamePort` and collects the answers for `waitMs` milliseconds, each game
    // once, in the order they answered.
    static std::vector<Game> find(const std::string& broadcast, uint16_t gamePort, int waitMs, std::string& error);

    // The same without waiting: start() asks, look() takes the answers come so far (and asks
    // again each second); games() holds all found since start().
    bool start(const std::string& broadcast, uint16_t gamePort, std::string& error);
    void look();
    const std::vector<Game>& games() const { return games_; }
    void stop();

private:
    intptr_t socket_ = -1;
    OnlineMessage answer_;
    // Looking: where the question goes, when it went last, what answered.
    uint32_t askHost_ = 0;
    uint16_t askPort_ = 0;
    double lastAskMs_ = -1e9;
    std::vector<Game> games_;
};
