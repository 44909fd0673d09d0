// OnlineProtocolTest.cpp: the online messages and the lockstep under them, without a
// network: every kind of message reads back as written and bytes that are not one whole
// message are dropped with a reason; two lockstep sides that talk through a wire losing,
// repeating and reordering messages end with the same inputs for every frame, lose no press
// when their delays change, and tell the first frame whose checks differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "hosts/desktop/online/Lockstep.h"
#include "hosts/desktop/online/OnlineLink.h"
#include "hosts/desktop/online/OnlineMessage.h"

namespace {

using Kind = OnlineMessage::Kind;

OnlineMessage roundTrip(const OnlineMessage& m) {
    const std::vector<uint8_t> bytes = m.encode();
    OnlineMessage back;
    std::string why;
    EXPECT_TRUE(OnlineMessage::decode(bytes.data(), bytes.size(), back, why)) << why;
    return back;
}

TEST(OnlineMessageTest, EveryKindReadsBackAsWritten) {
    OnlineMessage hello;
    hello.kind = Kind::Hello;
    hello.gameVersion = "0.1";
    hello.contentHash = 0x0123456789abcdefull;
    hello.replayFormat = 1;
    OnlineMessage h = roundTrip(hello);
    EXPECT_EQ(h.kind, Kind::Hello);
    EXPECT_EQ(h.gameVersion, "0.1");
    EXPECT_EQ(h.contentHash, hello.contentHash);
    EXPECT_EQ(h.replayFormat, 1);

    OnlineMessage welcome = hello;
    welcome.kind = Kind::Welcome;
    welcome.host = {9, {0, 5, 0, 5, 0}};
    welcome.seed = 4000000001u;
    welcome.frameWidth = 960;
    welcome.frameHeight = 640;
    welcome.firstPlay = true;
    welcome.score = 123456;
    welcome.unlock2 = 10;
    OnlineMessage w = roundTrip(welcome);
    EXPECT_EQ(w.host.character, 9);
    EXPECT_TRUE(std::equal(w.host.equip, w.host.equip + 5, welcome.host.equip));
    EXPECT_EQ(w.seed, 4000000001u);
    EXPECT_EQ(w.frameWidth, 960);
    EXPECT_EQ(w.frameHeight, 640);
    EXPECT_TRUE(w.firstPlay);
    EXPECT_EQ(w.score, 123456);
    EXPECT_EQ(w.unlock2, 10);

    // Frames: long runs, single frames and every input bit (the pause asked for among them);
    // with and without clocks and a check. Frame numbers come back as the wire keeps them.
    OnlineMessage frames;
    frames.kind = Kind::Frames;
    frames.firstFrame = 4096 * 3 + 4090;
    frames.inputs = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 31, 31, 31, 31, 31, 31, 31, 31, 31, 1, 1, 2, 4, 8, 16, 16, 32, 63, 32, 5};
    frames.ackNext = 77;
    frames.flags = OnlineMessage::kPaused;
    frames.delay = OnlineMessage::kMaxDelay;
    frames.sentAt = 65535;
    frames.echo = 1;
    frames.echoHeld = 255;
    frames.checks = {{2550, 0xdeadbeefu}};
    OnlineMessage f = roundTrip(frames);
    EXPECT_EQ(f.firstFrame, 4090u);
    EXPECT_EQ(f.inputs, frames.inputs);
    EXPECT_EQ(f.ackNext, 77u);
    EXPECT_EQ(f.flags, OnlineMessage::kPaused);
    EXPECT_EQ(f.delay, OnlineMessage::kMaxDelay);
    EXPECT_EQ(f.sentAt, 65535);
    EXPECT_EQ(f.echo, 1);
    EXPECT_EQ(f.echoHeld, 255);
    ASSERT_EQ(f.checks.size(), 1u);
    EXPECT_EQ(f.checks[0].digest, 0xdeadbeefu);
    EXPECT_EQ(f.checks[0].frame, 2550u);
    OnlineMessage bare;
    bare.kind = Kind::Frames;
    OnlineMessage b = roundTrip(bare);
    EXPECT_TRUE(b.inputs.empty());
    EXPECT_TRUE(b.checks.empty());
    EXPECT_EQ(b.sentAt, 0);
    // A steady message is small: eight equal frames and an acknowledgement near the first
    // frame go in four bytes; one far from it takes a byte more, either way round.
    OnlineMessage steady;
    steady.kind = Kind::Frames;
    steady.firstFrame = 5000;
    steady.inputs.assign(8, 3);
    for (const auto& [ack, bytes] : {std::make_pair(4992u, 4u), std::make_pair(5007u, 4u), std::make_pair(4991u, 5u),
                                     std::make_pair(5008u, 5u), std::make_pair(0u, 5u)}) {
        steady.ackNext = ack;
        EXPECT_EQ(steady.encode().size(), bytes) << ack;
        EXPECT_EQ(roundTrip(steady).ackNext, ack % OnlineMessage::kWireFrames) << ack;
    }

    // The guest's choice, made on its selection screen after the Welcome.
    OnlineMessage choice;
    choice.kind = Kind::Choice;
    choice.guest = {7, {1, 2, 3, 4, 99}};
    const OnlineMessage c = roundTrip(choice);
    EXPECT_EQ(c.guest.character, 7);
    EXPECT_TRUE(std::equal(c.guest.equip, c.guest.equip + 5, choice.guest.equip));

    OnlineMessage apart;
    apart.kind = Kind::Apart;
    apart.frame = 1230;
    EXPECT_EQ(roundTrip(apart).frame, 1230u);
    OnlineMessage lan;
    lan.kind = Kind::LanGame;
    lan.gamePort = 27960;
    lan.gameVersion = "0.1";
    lan.host.character = 3;
    const OnlineMessage l = roundTrip(lan);
    EXPECT_EQ(l.gamePort, 27960);
    EXPECT_EQ(l.gameVersion, "0.1");
    EXPECT_EQ(l.host.character, 3);
    OnlineMessage ask;
    ask.kind = Kind::LanAsk;
    EXPECT_EQ(roundTrip(ask).protocol, OnlineMessage::kProtocol);
    OnlineMessage bye;
    bye.kind = Kind::Bye;
    bye.reason = OnlineMessage::ByeReason::MatchOver;
    EXPECT_EQ(roundTrip(bye).reason, OnlineMessage::ByeReason::MatchOver);
}

TEST(OnlineMessageTest, BytesThatAreNotOneWholeMessageAreDroppedWithAReason) {
    OnlineMessage frames;
    frames.kind = Kind::Frames;
    frames.inputs = {1, 2, 3};
    frames.sentAt = 5;
    frames.checks = {{10, 1}};
    const std::vector<uint8_t> good = frames.encode();
    OnlineMessage hello;
    hello.kind = Kind::Hello;
    hello.gameVersion = "0.1";
    const std::vector<uint8_t> goodHello = hello.encode();

    auto with = [](std::vector<uint8_t> bytes, size_t at, uint8_t value) {
        bytes[at] = value;
        return bytes;
    };
    // (A Frames message's inputs run to its end; a Hello's end is known.)
    std::vector<uint8_t> longer = goodHello;
    longer.push_back(0);
    std::vector<uint8_t> huge(OnlineMessage::kMaxBytes + 1, 0);
    huge[0] = static_cast<uint8_t>(Kind::Bye);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* why;
    };
    // The good Frames message: kind and flags, two bytes of frame numbers, six of clocks, five
    // of the check, then a byte for each input.
    ASSERT_EQ(good.size(), 1u + 2 + 6 + 5 + 3);
    auto plus = [](std::vector<uint8_t> bytes, std::vector<uint8_t> more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return bytes;
    };
    const Case cases[] = {
        {"empty", {}, "empty"},
        {"unknown kind", {99}, "unknown kind"},
        {"too long", huge, "too long"},
        {"cut short", std::vector<uint8_t>(good.begin(), good.begin() + 12), "cut short"},
        {"bytes left over", longer, "left over"},
        {"more frames than a message holds", plus(good, std::vector<uint8_t>(8, 0xe0)), "frames"},
        {"a whole input with unknown bits", plus(good, {0xff, 0x40}), "unknown bits"},
        {"a whole input missing", plus(good, {0xff}), "cut short"},
        {"a clock of 0", with(with(good, 3, 0), 4, 0), "clock"},
        {"a delay above 31 frames", with(good, 8, 32), "delay"},
        {"a text with a control byte", with(goodHello, 3, '\n'), "printable"},
        {"a character above 9", {static_cast<uint8_t>(Kind::Choice), 10, 0, 0, 0, 0, 0}, "character"},
        {"an item above 99", {static_cast<uint8_t>(Kind::Choice), 3, 0, 0, 100, 0, 0}, "item"},
        {"a choice cut short", {static_cast<uint8_t>(Kind::Choice), 3, 0, 0}, "cut short"},
        {"a bad reason to leave", {static_cast<uint8_t>(Kind::Bye), 7}, "reason"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineMessage out;
        std::string why;
        EXPECT_FALSE(OnlineMessage::decode(c.bytes.data(), c.bytes.size(), out, why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
    // Every cut of a good message is refused, never read past its end, up to its inputs,
    // which run to the end of the message: cut among them, it holds fewer frames.
    for (size_t n = 0; n < good.size(); ++n) {
        OnlineMessage out;
        std::string why;
        EXPECT_EQ(OnlineMessage::decode(good.data(), n, out, why), n >= 14) << n;
        if (n >= 14) {
            EXPECT_EQ(out.inputs.size(), n - 14) << n;
        }
    }
}

TEST(OnlineMessageTest, AddressesSplitIntoHostAndPort) {
    std::string host;
    uint16_t port = 0;
    EXPECT_TRUE(OnlineLink::splitAddress("192.0.2.7", host, port));
    EXPECT_EQ(host, "192.0.2.7");
    EXPECT_EQ(port, OnlineLink::kDefaultPort);
    EXPECT_TRUE(OnlineLink::splitAddress("example.org:4000", host, port));
    EXPECT_EQ(host, "example.org");
    EXPECT_EQ(port, 4000);
    for (const char* bad : {"", ":4000", "host:", "host:0", "host:65536", "host:12a", "host:123456"})
        EXPECT_FALSE(OnlineLink::splitAddress(bad, host, port)) << bad;
}

TEST(LockstepTest, TheDelayFollowsTheRoundTrip) {
    EXPECT_EQ(Lockstep::delayFor(0, 0), Lockstep::kMinDelay);
    EXPECT_EQ(Lockstep::delayFor(1, 0.5), 2);
    // 40 +- 10 ms: 20 ms one way and 5 ms of spread, two frames, one to send: three.
    EXPECT_EQ(Lockstep::delayFor(40, 5), 3);
    EXPECT_EQ(Lockstep::delayFor(100, 5), 5);
    EXPECT_EQ(Lockstep::delayFor(5000, 100), Lockstep::kMaxDelay);
}

// A wire that loses, repeats and reorders messages by a fixed pattern; what it carries is
// what the bytes of each message read back as.
struct Wire {
    std::deque<OnlineMessage> inFlight;
    int sent = 0;
    void send(const OnlineMessage& written) {
        ++sent;
        if (sent % 7 == 3) return;          // lost
        const OnlineMessage m = roundTrip(written);
        inFlight.push_back(m);
        if (sent % 11 == 5) inFlight.push_back(m);  // repeated
        if (sent % 13 == 0 && inFlight.size() > 1)   // overtaken by the next one
            std::swap(inFlight[inFlight.size() - 1], inFlight[inFlight.size() - 2]);
    }
    void deliver(Lockstep& to, size_t upTo) {
        for (size_t i = 0; i < upTo && !inFlight.empty(); ++i) {
            to.takeRemote(inFlight.front());
            inFlight.pop_front();
        }
    }
};

TEST(LockstepTest, TwoSidesOverALossyWireAgreeOnEveryFrameAndLoseNoPress) {
    // Past the frame numbers the wire can hold, and the checks' numbers.
    constexpr uint32_t kFrames = 5000;
    static_assert(kFrames > OnlineMessage::kWireFrames && kFrames > OnlineMessage::kCheckEvery * OnlineMessage::kWireChecks);
    Lockstep a(2), b(3);
    Wire ab, ba;
    // Before the match: messages both ways (the warm-up), then each side settles its start
    // delay; what was already sent and received stays.
    for (int i = 0; i < 6; ++i) {
        ab.send(a.outgoing(0));
        ba.send(b.outgoing(0));
        ab.deliver(b, 1);
        ba.deliver(a, 1);
    }
    a.setStartDelay(4);
    b.setStartDelay(1);
    // Each side's player taps a key now and then (down one frame, up the next) and holds
    // another for a while; the delays change along the way, up and down.
    auto keys = [](uint32_t frame, int salt) -> uint8_t {
        uint8_t k = 0;
        if ((frame + salt) % 9 == 0) k |= 8;            // a one-frame tap of hit
        if ((frame / 20 + salt) % 3 == 0) k |= 1;       // left held for 20 frames
        return k;
    };
    auto delayOf = [](uint32_t frame, int base) { return base + static_cast<int>((frame / 50) % 4); };
    std::vector<uint8_t> ranA1, ranA2, ranB1, ranB2;
    uint32_t fa = 0, fb = 0;
    std::vector<uint8_t> heldA, heldB;
    for (int step = 0; step < 8 * static_cast<int>(kFrames) && (fa < kFrames || fb < kFrames); ++step) {
        // Side a runs whenever it can; side b every other step (the slower machine).
        if (fa < kFrames) {
            if (heldA.size() == fa) {
                heldA.push_back(keys(fa, 0));
                a.takeLocal(fa, heldA.back(), delayOf(fa, 1));
                ab.send(a.outgoing(0));
            }
            if (a.ready(fa)) {
                if (fa % 10 == 0) a.localCheck(fa, fa * 7u);
                ranA1.push_back(a.localInput(fa));
                ranA2.push_back(a.remoteInput(fa));
                ++fa;
            }
        }
        if (step % 2 == 0 && fb < kFrames) {
            if (heldB.size() == fb) {
                heldB.push_back(keys(fb, 4));
                b.takeLocal(fb, heldB.back(), delayOf(fb, 2));
                ba.send(b.outgoing(0));
            }
            if (b.ready(fb)) {
                if (fb % 10 == 0) b.localCheck(fb, fb * 7u);
                ranB1.push_back(b.remoteInput(fb));
                ranB2.push_back(b.localInput(fb));
                ++fb;
            }
        }
        // Keep-alives while waiting, as the host sends them.
        if (step % 3 == 0) ab.send(a.outgoing(0));
        if (step % 3 == 1) ba.send(b.outgoing(0));
        ab.deliver(b, 1);
        ba.deliver(a, 1);
    }
    ASSERT_EQ(fa, kFrames);
    ASSERT_EQ(fb, kFrames);
    // Both games pressed the same keys in every frame, and their checks agreed throughout.
    EXPECT_EQ(a.apartAt(), -1);
    EXPECT_EQ(b.apartAt(), -1);
    EXPECT_EQ(ranA1, ranB1);
    EXPECT_EQ(ranA2, ranB2);
    // Every change of each player's keys arrived, in order, none lost or doubled by the
    // changing delays: the frames run show the player's changes of keys, each once (the
    // last few made may fall beyond frame 600 once delayed).
    auto changes = [](const std::vector<uint8_t>& v) {
        std::vector<uint8_t> out;
        for (uint8_t k : v)
            if (out.empty() ? k != 0 : k != out.back()) out.push_back(k);
        return out;
    };
    for (const auto& [ran, held] : {std::make_pair(ranA1, heldA), std::make_pair(ranB2, heldB)}) {
        const std::vector<uint8_t> got = changes(ran), made = changes(held);
        ASSERT_LE(got.size(), made.size());
        EXPECT_GE(got.size() + 3, made.size());
        EXPECT_TRUE(std::equal(got.begin(), got.end(), made.begin()));
        EXPECT_GT(got.size(), 800u);
    }
    // Nothing is pressed in the first frames, before any input could arrive.
    EXPECT_EQ(ranA1[0], 0);
    EXPECT_EQ(ranA2[0], 0);
}

TEST(LockstepTest, TheFirstFrameWhoseChecksDifferIsKnownOnBothSides) {
    Lockstep a(2), b(2);
    for (uint32_t f = 0; f < 60; ++f) {
        a.takeLocal(f, 0, 2);
        b.takeLocal(f, 0, 2);
        if (f % 10 == 0 && f > 0) {
            a.localCheck(f, 1000 + f);
            b.localCheck(f, f >= 30 ? 7 : 1000 + f);
        }
        b.takeRemote(a.outgoing(0));
        a.takeRemote(b.outgoing(0));
        if (f < 30) {
            EXPECT_EQ(a.apartAt(), -1) << f;
            EXPECT_EQ(b.apartAt(), -1) << f;
        }
    }
    EXPECT_EQ(a.apartAt(), 30);
    EXPECT_EQ(b.apartAt(), 30);
}

}  // namespace
