// online_bytes.cpp: the bytes a second each side of an online match sends, measured on two
// lockstep sides that play 10,000 frames through a simulated 40 +- 10 ms round trip (two
// Frames messages a frame each way, one with the frame's keys and one half a frame later, as
// the game sends them; the round-trip clocks every 100 ms; the keys of a player who walks,
// taps hit and now and then jumps), against the plain layout of the same messages (four-byte
// frame numbers, a byte per frame's keys, the clocks and the three newest checks in every
// message) sent the same way in the same run. Each message also carries what ENet adds to an
// unsequenced packet (10 bytes: its 2-byte header and the 8-byte command). Prints the
// figure, the baseline and their ratio (the aim: at most 2000 bytes a second).
#include <cstdio>
#include <deque>
#include <vector>

#include <benchmark/benchmark.h>

#include "hosts/desktop/online/Lockstep.h"
#include "hosts/desktop/online/OnlineMessage.h"

namespace {

constexpr int kFrames = 10000;
constexpr size_t kEnetHeader = 10;
constexpr double kClocksEveryMs = 100.0;

// The plain layout: what the messages held before they were packed.
size_t plainSize(const OnlineMessage& m) { return 1 + 1 + 1 + 4 + 1 + m.inputs.size() + 4 + 2 + 2 + 1 + 1 + 3 * 8; }

uint8_t keysAt(int frame, int salt) {
    uint8_t k = 0;
    const int f = frame + salt * 17;
    if (f % 41 == 0) k |= 8;              // a tap of hit
    if ((f / 30) % 3 == 0) k |= 1;        // walking left for half a second
    else if ((f / 30) % 3 == 1) k |= 2;   // then right
    if (f % 173 == 0) k |= 4;             // a jump
    return k;
}

struct Sent {
    double at;  // ms, when it arrives
    OnlineMessage m;
};

// Plays the frames; returns the packed and the plain bytes a second one side sends.
void play(double& packed, double& plain) {
    Lockstep a(3), b(3);
    std::deque<Sent> toA, toB;
    size_t packedBytes = 0, plainBytes = 0;
    uint32_t jitter = 12345;
    auto oneWay = [&jitter] {
        jitter = jitter * 1103515245u + 12345u;
        return 20.0 + static_cast<double>((jitter >> 16) % 1001) / 100.0 - 5.0;
    };
    double clocksAt = -1000.0;
    // Half-frame steps: the frame's keys and a message at the even ones, a message again at
    // the odd ones.
    for (int h = 0; h < 2 * kFrames; ++h) {
        const int f = h / 2;
        const double now = h * Lockstep::kFrameMs / 2.0;
        while (!toA.empty() && toA.front().at <= now) {
            a.takeRemote(toA.front().m);
            toA.pop_front();
        }
        while (!toB.empty() && toB.front().at <= now) {
            b.takeRemote(toB.front().m);
            toB.pop_front();
        }
        if (h % 2 == 0) {
            a.takeLocal(static_cast<uint32_t>(f), keysAt(f, 0), 3);
            b.takeLocal(static_cast<uint32_t>(f), keysAt(f, 1), 3);
            if (f % 10 == 0 && f > 0) {
                a.localCheck(static_cast<uint32_t>(f), 0x12345678u + static_cast<uint32_t>(f));
                b.localCheck(static_cast<uint32_t>(f), 0x12345678u + static_cast<uint32_t>(f));
            }
        }
        OnlineMessage ma = a.outgoing(0), mb = b.outgoing(0);
        if (now - clocksAt >= kClocksEveryMs) {
            ma.sentAt = mb.sentAt = static_cast<uint16_t>(h % 65535 + 1);
            ma.echo = mb.echo = static_cast<uint16_t>(h % 65535 + 1);
            ma.echoHeld = mb.echoHeld = 8;
            ma.delay = mb.delay = 3;
            clocksAt = now;
        }
        packedBytes += ma.encode().size() + kEnetHeader;
        plainBytes += plainSize(ma) + kEnetHeader;
        const double arriveB = now + oneWay(), arriveA = now + oneWay();
        // Jitter may reorder: keep each queue in arrival order.
        auto insert = [](std::deque<Sent>& q, Sent s) {
            auto it = q.end();
            while (it != q.begin() && (it - 1)->at > s.at) --it;
            q.insert(it, std::move(s));
        };
        insert(toB, {arriveB, ma});
        insert(toA, {arriveA, mb});
    }
    const double seconds = kFrames * Lockstep::kFrameMs / 1000.0;
    packed = static_cast<double>(packedBytes) / seconds;
    plain = static_cast<double>(plainBytes) / seconds;
}

void BM_OnlineBytesPerSecond(benchmark::State& state) {
    double packed = 0.0, plain = 0.0;
    for (auto _ : state) play(packed, plain);
    state.counters["bytes_per_s"] = packed;
    state.counters["plain_bytes_per_s"] = plain;
}
BENCHMARK(BM_OnlineBytesPerSecond)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    double packed = 0.0, plain = 0.0;
    play(packed, plain);
    std::printf("online bytes a second each way at 40 +- 10 ms: %.0f (plain layout %.0f), ratio %.2f; aim at most 2000\n",
                packed, plain, packed / plain);
    return 0;
}
