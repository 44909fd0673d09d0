// OnlineMessage.h: the messages two games exchange in an online match, and their bytes on
// the wire (docs/online.md has the table). Encoding never fails; decoding takes any bytes
// from the network and either fills a message that holds together or says why it dropped
// them (too long, cut short, an unknown kind, a value out of range, bytes left over). Nothing
// here knows the transport: the same bytes go into an ENet packet or a fuzzer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct OnlineMessage {
    // The first byte of every message.
    enum class Kind : uint8_t {
        Hello = 1,    // guest -> host: who is asking to play, with what
        Welcome = 2,  // host -> guest: the match both will play
        Refuse = 3,   // host -> guest: not this game (what the host runs, so the guest can say)
        Frames = 4,   // both ways, every frame: inputs, acknowledgement, state checks
        Apart = 5,    // both ways: the state checks of a frame differ; the match stops
        Bye = 6,      // both ways: this side leaves (or its match is over)
        LanAsk = 7,   // a game looking for hosts on the local network (a broadcast)
        LanGame = 8,  // a host's answer: the port it waits on, its version, its character
        Choice = 9,   // guest -> host: the player the guest chose (after the Welcome)
    };
    // Why a Bye was sent.
    enum class ByeReason : uint8_t { Quit = 0, MatchOver = 1 };

    static constexpr uint8_t kProtocol = 4;
    // No message is longer; a longer datagram is dropped unread.
    static constexpr size_t kMaxBytes = 512;
    // A Frames message carries at most this many frames' inputs, and this many checks.
    static constexpr size_t kMaxFrames = 64;
    static constexpr size_t kMaxChecks = 1;
    static constexpr size_t kMaxVersion = 32;
    // The input bits of one frame: left, right, jump, hit, power (held down), and the player's
    // asking for the pause screen (one frame).
    static constexpr uint8_t kInputMask = 0x3f;
    static constexpr uint8_t kPauseAsked = 0x20;
    // Frame numbers go in three bytes in an Apart message (77 hours at 60 frames a second).
    static constexpr uint32_t kMaxFrame = 0xffffff;
    // In a Frames message a frame number goes as its low 12 bits (68 s of frames): the
    // receiver takes the frame nearest to the ones it expects (Lockstep). A state check is
    // taken every kCheckEvery frames and goes as its number modulo 256.
    static constexpr uint32_t kWireFrames = 0x1000;
    static constexpr uint32_t kCheckEvery = 10;
    static constexpr uint32_t kWireChecks = 0x100;

    // Frames flags.
    static constexpr uint8_t kPaused = 1;  // the sender's match stands on its pause screen
    // The largest input delay a message can say (five bits).
    static constexpr uint8_t kMaxDelay = 31;

    struct Check {
        uint32_t frame = 0;
        uint32_t digest = 0;
    };
    // What one side brings to the match: its character and what it wears (by EquipType).
    struct Side {
        uint8_t character = 0;
        uint8_t equip[5] = {0, 0, 0, 0, 0};
    };

    Kind kind = Kind::Frames;

    // Hello, Welcome, Refuse: the game speaking.
    uint8_t protocol = kProtocol;
    std::string gameVersion;
    uint64_t contentHash = 0;
    uint16_t replayFormat = 0;
    // Welcome: the host's side and how the match is set up. Choice: the guest's side.
    Side guest;
    Side host;
    uint32_t seed = 0;
    uint16_t frameWidth = 0, frameHeight = 0;
    bool firstPlay = false;
    int32_t score = 0, lastScore = 0, unlock1 = 0, unlock2 = 0;

    // Frames: the sender's inputs for frames firstFrame ... firstFrame + inputs.size() - 1,
    // the first of the receiver's frames it has not got yet, its flags and its newest state
    // checks. Written, firstFrame, ackNext and a check's frame are whole frame numbers; read
    // from the wire they are what the wire keeps of them (firstFrame and ackNext modulo
    // kWireFrames, a check's frame as a multiple of kCheckEvery below kCheckEvery *
    // kWireChecks), which Lockstep takes back to whole numbers. Now and then (sentAt not 0)
    // the clocks for the round trip: the sender's clock (milliseconds, 1 to 65535 and round
    // again), the last clock reading it received from the other side and how long ago it
    // received it (milliseconds, at most 255), and the sender's input delay in frames (shown
    // to the other player).
    uint32_t firstFrame = 0;
    std::vector<uint8_t> inputs;
    uint32_t ackNext = 0;
    uint8_t flags = 0;
    uint8_t delay = 0;
    uint16_t sentAt = 0;
    uint16_t echo = 0;
    uint8_t echoHeld = 0;
    std::vector<Check> checks;

    // Apart: the frame whose checks differ.
    uint32_t frame = 0;
    // Bye.
    ByeReason reason = ByeReason::Quit;
    // LanGame: the UDP port the host waits on (its version and character are above).
    uint16_t gamePort = 0;

    std::vector<uint8_t> encode() const;
    // False, with `why`, for bytes that are not one whole message.
    static bool decode(const uint8_t* data, size_t size, OnlineMessage& out, std::string& why);
};
