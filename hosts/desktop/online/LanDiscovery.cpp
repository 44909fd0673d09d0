// LanDiscovery.cpp: the broadcast question and its answers, on plain UDP sockets.
#include "hosts/desktop/online/LanDiscovery.h"

#include <enet/enet.h>

#include <chrono>

namespace {
// Lets a waiting game answer broadcast questions and a searching game collect the answers, each
// over one non-blocking UDP socket. A host calls answer once and then serve repeatedly; a searcher
// calls start and then look repeatedly, or find, which runs that loop itself. Both roles share
// socket_, so taking up either one first drops the other. Nothing runs in the background:
// questions and answers move only inside these calls.
constexpr size_t kMaxDatagram = OnlineMessage::kMaxBytes;

bool sendTo(ENetSocket socket, const ENetAddress& to, const OnlineMessage& m) {
    std::vector<uint8_t> bytes = m.encode();
    ENetBuffer buffer;
    buffer.data = bytes.data();
    buffer.dataLength = bytes.size();
    return enet_socket_send(socket, &to, &buffer, 1) == static_cast<int>(bytes.size());
}

// One datagram if there is one now: its bytes decoded into `m` (false when nothing came or
// what came is not a whole message).
bool receive(ENetSocket socket, ENetAddress& from, OnlineMessage& m, bool& any) {
    // One byte over the largest message, so a longer datagram cannot be cut to exactly the maximum
    // and pass for a whole one.
    uint8_t bytes[kMaxDatagram + 1];
    ENetBuffer buffer;
    buffer.data = bytes;
    buffer.dataLength = sizeof bytes;
    const int got = enet_socket_receive(socket, &from, &buffer, 1);
    // Kept apart from the result so that callers stop when nothing is waiting but read on past a
    // malformed datagram.
    any = got > 0;
    if (got <= 0) return false;
    std::string why;
    return OnlineMessage::decode(bytes, static_cast<size_t>(got), m, why);
}
}  // namespace

LanDiscovery::LanDiscovery() = default;

LanDiscovery::~LanDiscovery() { stop(); }

bool LanDiscovery::answer(uint16_t gamePort, const std::string& gameVersion, int character, std::string& error) {
    stop();
    const ENetSocket s = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    if (s == ENET_SOCKET_NULL) {
        error = "cannot open a UDP socket";
        return false;
    }
    ENetAddress here;
    here.host = ENET_HOST_ANY;
    here.port = answerPort(gamePort);
    enet_socket_set_option(s, ENET_SOCKOPT_NONBLOCK, 1);
    if (enet_socket_bind(s, &here) != 0) {
        enet_socket_destroy(s);
        error = "cannot answer on UDP port " + std::to_string(here.port);
        return false;
    }
    // Stored only once the bind has succeeded: after a failure socket_ stays -1 and serve()
    // returns at once.
    socket_ = static_cast<intptr_t>(s);
    answer_ = OnlineMessage();
    answer_.kind = OnlineMessage::Kind::LanGame;
    answer_.gamePort = gamePort;
    answer_.gameVersion = gameVersion;
    answer_.host.character = static_cast<uint8_t>(character);
    return true;
}

void LanDiscovery::serve() {
    if (socket_ < 0) return;
    const ENetSocket s = static_cast<ENetSocket>(socket_);
    // A bounded number of questions per call: a flood only costs its share.
    for (int i = 0; i < 16; ++i) {
        ENetAddress from;
        OnlineMessage m;
        bool any = false;
        const bool whole = receive(s, from, m, any);
        if (!any) return;
        if (whole && m.kind == OnlineMessage::Kind::LanAsk && m.protocol == OnlineMessage::kProtocol)
            sendTo(s, from, answer_);
    }
}

namespace {
double clockMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

bool LanDiscovery::start(const std::string& broadcast, uint16_t gamePort, std::string& error) {
    stop();
    ENetAddress to;
    if (enet_address_set_host_ip(&to, broadcast.c_str()) != 0) {
        error = "'" + broadcast + "' is not an address";
        return false;
    }
    const ENetSocket s = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    if (s == ENET_SOCKET_NULL) {
        error = "cannot open a UDP socket";
        return false;
    }
    enet_socket_set_option(s, ENET_SOCKOPT_BROADCAST, 1);
    enet_socket_set_option(s, ENET_SOCKOPT_NONBLOCK, 1);
    socket_ = static_cast<intptr_t>(s);
    askHost_ = to.host;
    askPort_ = answerPort(gamePort);
    // Far enough in the past that the look() below sends the first question immediately.
    lastAskMs_ = -1e9;
    games_.clear();
    look();
    return true;
}

void LanDiscovery::look() {
    // askPort_ is 0 while this object answers as a host, so look() cannot consume the questions
    // meant for serve().
    if (socket_ < 0 || askPort_ == 0) return;
    const ENetSocket s = static_cast<ENetSocket>(socket_);
    // At most one question a second, however often this is called: after one at 5000 ms, a call at
    // 5990 sends nothing and one at 6000 asks again.
    if (clockMs() - lastAskMs_ >= 1000.0) {
        ENetAddress to;
        to.host = askHost_;
        to.port = askPort_;
        OnlineMessage ask;
        ask.kind = OnlineMessage::Kind::LanAsk;
        sendTo(s, to, ask);
        lastAskMs_ = clockMs();
    }
    for (int i = 0; i < 64; ++i) {
        ENetAddress from;
        OnlineMessage m;
        bool any = false;
        const bool whole = receive(s, from, m, any);
        if (!any) break;
        if (!whole || m.kind != OnlineMessage::Kind::LanGame) continue;
        char ip[64] = {0};
        if (enet_address_get_host_ip(&from, ip, sizeof ip) != 0) continue;
        bool known = false;
        // A host answers every repeated question, so address and game port together identify a
        // game; its first answer is the one kept.
        for (const Game& g : games_) known = known || (g.address == ip && g.port == m.gamePort);
        if (!known) games_.push_back({ip, m.gamePort, m.gameVersion, m.host.character});
    }
}

// Can be called repeatedly, as -1 marks no socket. The games found stay readable until the next
// successful start() clears them.
void LanDiscovery::stop() {
    if (socket_ >= 0) enet_socket_destroy(static_cast<ENetSocket>(socket_));
    socket_ = -1;
    askPort_ = 0;
}

std::vector<LanDiscovery::Game> LanDiscovery::find(const std::string& broadcast, uint16_t gamePort, int waitMs,
                                                   std::string& error) {
    LanDiscovery search;
    if (!search.start(broadcast, gamePort, error)) return {};
    const double until = clockMs() + waitMs;
    while (clockMs() < until) {
        enet_uint32 wait = ENET_SOCKET_WAIT_RECEIVE;
        // Wakes early when a datagram arrives, otherwise after 20 ms, so look() also gets its turn
        // to ask again.
        enet_socket_wait(static_cast<ENetSocket>(search.socket_), &wait, 20);
        search.look();
    }
    return search.games();
}
