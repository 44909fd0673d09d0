// OnlineLink.h: the network under an online match: one ENet connection over UDP between
// the hosting game and the one that joined it. The handshake and the end (Hello, Welcome,
// Refuse, Apart, Bye) go reliably, in order; the frame inputs go unsequenced on a channel of
// their own, each message complete in itself.
//
// Everything that arrives is decoded here; a datagram that is not one whole message, that
// is too long, or that comes from anyone but the one other game is dropped and counted. A
// third game that tries to connect to the host is turned away.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "hosts/desktop/online/OnlineMessage.h"

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;

class OnlineLink {
public:
    // The port a host listens on when none is given.
    static constexpr uint16_t kDefaultPort = 27960;

    struct Stats {
        // UDP payload, ENet's headers, acknowledgements and pings included (all that ENet sends)
        uint64_t bytesSent = 0, bytesReceived = 0;
        uint64_t packetsSent = 0, packetsReceived = 0;  // datagrams
        uint64_t messagesSent = 0;    // messages handed to ENet (each flushed in a datagram of its own)
        uint32_t throttle = 0;        // ENet's share of unsequenced packets it sends, of 32
        uint64_t dropped = 0;         // malformed, too long, or a message of the wrong kind
        uint64_t strangers = 0;       // connections from a third address turned away
    };
    enum class Event { None, Connected, Message, Gone };

    OnlineLink();
    ~OnlineLink();
    OnlineLink(const OnlineLink&) = delete;
    OnlineLink& operator=(const OnlineLink&) = delete;

    // Host: listens on `port` of every address of this machine. Guest: starts connecting to
    // `address` (a name or a numeric address) at `port`. False with `error`.
    bool listen(uint16_t port, std::string& error);
    bool connect(const std::string& address, uint16_t port, std::string& error);

    // Waits up to `timeoutMs` for the next event and says what it was: the other game
    // connected, a message came (in `message`), or the other game went away (it said so, or
    // ENet gave up on it). None when nothing came in time.
    Event poll(int timeoutMs, OnlineMessage& message);
    // Sends `message`: reliably and in order, or (Frames) unsequenced.
    void send(const OnlineMessage& message);
    // Sends what is queued now.
    void flush();
    // Says goodbye properly (waits up to `waitMs` for it to go), then closes.
    void close(int waitMs);

    bool connected() const { return peer_ != nullptr && connected_; }
    // "ADDRESS:PORT" of the other game, empty before it connects.
    std::string peerName() const;
    // ENet's measure of the round trip and its spread, milliseconds.
    double roundTripMs() const;
    double roundTripSpreadMs() const;
    Stats stats() const;

    // Splits "HOST[:PORT]" (an IPv4 address or a name); false for a bad port.
    static bool splitAddress(const std::string& text, std::string& host, uint16_t& port);

private:
    ENetHost* host_ = nullptr;
    ENetPeer* peer_ = nullptr;
    bool connected_ = false;
    bool hosting_ = false;
    Stats counted_;
};
