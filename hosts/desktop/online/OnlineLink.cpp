// OnlineLink.cpp: the ENet connection, its channels and what it counts.
#include "hosts/desktop/online/OnlineLink.h"

#include <enet/enet.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace {
constexpr enet_uint8 kReliableChannel = 0;
constexpr enet_uint8 kFramesChannel = 1;
constexpr size_t kChannels = 2;
// What a connecting game says in ENet's own connect, before any message: "RH" and the
// protocol, so a program of another kind on the port is turned away at once.
constexpr enet_uint32 kConnectWord = 0x52480000u | OnlineMessage::kProtocol;
// ENet gives up on a peer that acknowledges nothing for this long (milliseconds).
constexpr enet_uint32 kPeerTimeoutMs = 5000;

int g_users = 0;
bool initialise() {
    if (g_users++ > 0) return true;
    if (enet_initialize() == 0) return true;
    g_users = 0;
    return false;
}
void deinitialise() {
    if (g_users > 0 && --g_users == 0) enet_deinitialize();
}
}  // namespace

OnlineLink::OnlineLink() = default;

OnlineLink::~OnlineLink() { close(0); }

bool OnlineLink::listen(uint16_t port, std::string& error) {
    if (!initialise()) {
        error = "cannot start the network library";
        return false;
    }
    ENetAddress address;
    address.host = ENET_HOST_ANY;
    address.port = port;
    // One slot for the other game and one to turn a third away with.
    host_ = enet_host_create(&address, 2, kChannels, 0, 0);
    if (!host_) {
        deinitialise();
        error = "cannot listen on UDP port " + std::to_string(port) + " (is another game on it?)";
        return false;
    }
    hosting_ = true;
    return true;
}

bool OnlineLink::connect(const std::string& name, uint16_t port, std::string& error) {
    if (!initialise()) {
        error = "cannot start the network library";
        return false;
    }
    ENetAddress address;
    if (enet_address_set_host(&address, name.c_str()) != 0) {
        deinitialise();
        error = "cannot find the address of '" + name + "'";
        return false;
    }
    address.port = port;
    host_ = enet_host_create(nullptr, 1, kChannels, 0, 0);
    if (!host_) {
        deinitialise();
        error = "cannot open a UDP socket";
        return false;
    }
    peer_ = enet_host_connect(host_, &address, kChannels, kConnectWord);
    if (!peer_) {
        close(0);
        error = "cannot start connecting to " + name;
        return false;
    }
    enet_peer_timeout(peer_, 0, kPeerTimeoutMs, kPeerTimeoutMs);
    return true;
}

OnlineLink::Event OnlineLink::poll(int timeoutMs, OnlineMessage& message) {
    if (!host_) return Event::None;
    ENetEvent event;
    // Events of strangers and dropped datagrams are handled here and the wait goes on.
    int wait = timeoutMs < 0 ? 0 : timeoutMs;
    for (int rounds = 0; rounds < 64; ++rounds) {
        const int got = enet_host_service(host_, &event, static_cast<enet_uint32>(wait));
        wait = 0;
        if (got <= 0) return Event::None;
        switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
            if (hosting_ && peer_ && event.peer != peer_) {
                ++counted_.strangers;
                enet_peer_disconnect_now(event.peer, 0);
                continue;
            }
            if (hosting_ && event.data != kConnectWord) {
                ++counted_.strangers;
                enet_peer_disconnect_now(event.peer, 0);
                continue;
            }
            peer_ = event.peer;
            connected_ = true;
            enet_peer_timeout(peer_, 0, kPeerTimeoutMs, kPeerTimeoutMs);
            // ENet pings whenever no acknowledgement came for this long, all the match long
            // (the keys go unacknowledged): once a second is enough, the match watches its own
            // silence.
            enet_peer_ping_interval(peer_, 1000);
            // ENet's throttle would drop some of the unsequenced packets whenever a reliable
            // one's round trip came out long (one in 32 per step down): lockstep's keys are a
            // few bytes a frame and must all go, so it never steps down.
            enet_peer_throttle_configure(peer_, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_SCALE, 0);
            return Event::Connected;
        case ENET_EVENT_TYPE_RECEIVE: {
            const bool ours = event.peer == peer_ && connected_;
            std::string why;
            const bool whole = ours && OnlineMessage::decode(event.packet->data, event.packet->dataLength, message, why);
            enet_packet_destroy(event.packet);
            if (!ours) {
                ++counted_.strangers;
                continue;
            }
            if (!whole) {
                if (counted_.dropped < 10) engine::log("online: dropped a datagram: %s", why.c_str());
                ++counted_.dropped;
                continue;
            }
            return Event::Message;
        }
        case ENET_EVENT_TYPE_DISCONNECT:
            if (event.peer != peer_) continue;
            peer_ = nullptr;
            connected_ = false;
            return Event::Gone;
        default: continue;
        }
    }
    return Event::None;
}

void OnlineLink::send(const OnlineMessage& message) {
    if (!peer_ || !connected_) return;
    const std::vector<uint8_t> bytes = message.encode();
    const bool frames = message.kind == OnlineMessage::Kind::Frames;
    ENetPacket* packet =
        enet_packet_create(bytes.data(), bytes.size(), frames ? ENET_PACKET_FLAG_UNSEQUENCED : ENET_PACKET_FLAG_RELIABLE);
    if (!packet) return;
    if (enet_peer_send(peer_, frames ? kFramesChannel : kReliableChannel, packet) != 0) enet_packet_destroy(packet);
    else ++counted_.messagesSent;
}

void OnlineLink::flush() {
    if (host_) enet_host_flush(host_);
}

void OnlineLink::close(int waitMs) {
    if (!host_) return;
    if (peer_ && connected_ && waitMs > 0) {
        enet_peer_disconnect_later(peer_, 0);
        ENetEvent event;
        for (int rounds = 0; rounds < 100 && enet_host_service(host_, &event, static_cast<enet_uint32>(waitMs)) > 0;
             ++rounds) {
            if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
            if (event.type == ENET_EVENT_TYPE_DISCONNECT && event.peer == peer_) break;
        }
    }
    if (peer_) enet_peer_reset(peer_);
    peer_ = nullptr;
    connected_ = false;
    enet_host_destroy(host_);
    host_ = nullptr;
    deinitialise();
}

std::string OnlineLink::peerName() const {
    if (!peer_) return std::string();
    char ip[64] = {0};
    if (enet_address_get_host_ip(&peer_->address, ip, sizeof ip) != 0) return std::string();
    return std::string(ip) + ":" + std::to_string(peer_->address.port);
}

double OnlineLink::roundTripMs() const { return peer_ ? static_cast<double>(peer_->roundTripTime) : 0.0; }
double OnlineLink::roundTripSpreadMs() const {
    return peer_ ? static_cast<double>(peer_->roundTripTimeVariance) : 0.0;
}

OnlineLink::Stats OnlineLink::stats() const {
    Stats s = counted_;
    if (host_) {
        s.bytesSent = host_->totalSentData;
        s.bytesReceived = host_->totalReceivedData;
        s.packetsSent = host_->totalSentPackets;
        s.packetsReceived = host_->totalReceivedPackets;
    }
    if (peer_) s.throttle = peer_->packetThrottle;
    return s;
}

bool OnlineLink::splitAddress(const std::string& text, std::string& host, uint16_t& port) {
    port = kDefaultPort;
    host = text;
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos) return !host.empty();
    host = text.substr(0, colon);
    const std::string digits = text.substr(colon + 1);
    if (host.empty() || digits.empty() || digits.size() > 5) return false;
    for (char c : digits)
        if (c < '0' || c > '9') return false;
    const long value = std::strtol(digits.c_str(), nullptr, 10);
    if (value < 1 || value > 65535) return false;
    port = static_cast<uint16_t>(value);
    return true;
}
