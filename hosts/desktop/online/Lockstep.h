// Lockstep.h: the bookkeeping of delay-based lockstep between two games, without any
// network: which frames' inputs each side has, which of them the other side has
// acknowledged, what goes into the next Frames message, and whether the two sides' state
// checks agree.
//
// Each side plays its own input D frames late: what its player holds while frame F runs is
// that side's input for frame F + D. A frame runs only when both sides' inputs for it are
// in. D is the sender's own affair (the receiver only sees a stream of frames), so each side
// adapts its D to the round trip it measures, without agreeing on it: growing D repeats the
// last input into the new gap, shrinking it waits for a frame whose input repeats the one
// before, so no press is ever lost or doubled.
//
// Inputs are sent redundantly: every message carries all of this side's inputs from the
// first frame the other side has not acknowledged, so a lost message costs nothing once the
// next one arrives.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "hosts/desktop/online/OnlineMessage.h"

class Lockstep {
public:
    // One frame is 1/60 s.
    static constexpr double kFrameMs = 1000.0 / 60.0;
    static constexpr int kMinDelay = 1;
    static constexpr int kMaxDelay = 12;

    // The delay for a measured round trip: the one-way time plus its spread, in whole frames,
    // and one frame for the input to be sent after it is read.
    static int delayFor(double roundTripMs, double roundTripSpreadMs);

    // Starts with this side's delay: its first `delay` frames have no input.
    explicit Lockstep(int delay = 2);

    // Before the first takeLocal: this side starts with (at least) `delay` empty frames. The
    // frames already sent stay as they were; the other side's stream is kept.
    void setStartDelay(int delay);

    // Frame `frame` is about to run: what this side's player holds now is its input for frame
    // frame + delay (or later, see above).
    void takeLocal(uint32_t frame, uint8_t input, int delay);
    // The other side's inputs from a Frames message; the number of frames that were new.
    size_t takeRemote(const OnlineMessage& frames);

    // Both inputs of `frame` are in.
    bool ready(uint32_t frame) const { return frame < localNext_ && frame < remoteNext_; }
    uint8_t localInput(uint32_t frame) const { return frame < localNext_ ? local_[frame] : 0; }
    uint8_t remoteInput(uint32_t frame) const { return frame < remoteNext_ ? remote_[frame] : 0; }
    // The first frame whose input this side has not assigned yet / has not received yet.
    uint32_t localNext() const { return localNext_; }
    uint32_t remoteNext() const { return remoteNext_; }
    // The first of this side's frames the other side has not acknowledged.
    uint32_t acked() const { return acked_; }
    // This side's delay: the frames from the one running to the last input assigned.
    int delay() const { return delay_; }

    // The Frames message to send now (each state check goes out with kCheckSends of them, so
    // a lost one is made good without every message carrying it).
    OnlineMessage outgoing(uint8_t flags);
    static constexpr int kCheckSends = 3;

    // The whole number that is `wire` modulo `modulus` and nearest to `near` (not below 0).
    static uint32_t nearest(uint32_t wire, uint32_t modulus, uint32_t near);

    // State checks. This side's check of `frame`; the other's arrive with its messages.
    // Only the check of every OnlineMessage::kCheckEvery-th frame counts. The first frame at
    // which the two differ stays known (-1 while they agree).
    void localCheck(uint32_t frame, uint32_t digest);
    long long apartAt() const { return apartAt_; }

private:
    void compare(uint32_t frame);

    std::vector<uint8_t> local_;
    std::vector<uint8_t> remote_;
    uint32_t localNext_ = 0;
    uint32_t remoteNext_ = 0;
    uint32_t acked_ = 0;
    int delay_ = 2;
    // This side's checks still to be sent, each with the number of messages left to go in,
    // and the checks of both sides kept for comparison.
    struct Outgoing {
        OnlineMessage::Check check;
        int sends;
    };
    std::vector<Outgoing> recentChecks_;
    std::map<uint32_t, uint32_t> localChecks_;
    std::map<uint32_t, uint32_t> remoteChecks_;
    long long apartAt_ = -1;
};
