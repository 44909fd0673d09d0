// OnlineLobby.h: what the game's online screen asks of the platform: games hosted on the
// local network, and starting a match as host or guest. The platform plays the match itself
// (the desktop host's online play); the game only offers the choice. Where no platform
// offers online play (none is set), the main menu shows no online entry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class OnlineLobby {
public:
    struct Game {
        std::string address;  // what join() takes
        int character = 0;    // the host's character
    };
    virtual ~OnlineLobby() = default;

    // The UDP port a game is hosted on unless another is given.
    virtual uint16_t defaultPort() const = 0;
    // Starts or stops looking for games on the local network.
    virtual void startLooking() = 0;
    virtual void stopLooking() = 0;
    // The games found since looking started, in the order they answered; never waits.
    virtual std::vector<Game> gamesFound() = 0;
    // Hosts a match with this side's player as `character` (0 to 9), or joins the one at
    // `address` (HOST or HOST:PORT; `character` is the screen's pick, which a platform whose
    // guest chooses on its selection screen leaves aside): the platform takes over from here.
    // False when `address` is not one (nothing happens then).
    virtual void host(int character) = 0;
    virtual bool join(const std::string& address, int character) = 0;

    // The platform's lobby (null: no online play). Not owned.
    static OnlineLobby* current();
    static void setCurrent(OnlineLobby* lobby);
};
