// Lockstep.cpp: assigning, receiving and acknowledging frame inputs; comparing checks.
#include "hosts/desktop/online/Lockstep.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// Checks kept for comparison on each side: a minute of them is far more than the lead of
// one side over the other can ever be.
constexpr size_t kKeptChecks = 400;
}  // namespace

int Lockstep::delayFor(double roundTripMs, double roundTripSpreadMs) {
    const double oneWay = std::max(0.0, roundTripMs) / 2.0 + std::max(0.0, roundTripSpreadMs);
    const int frames = static_cast<int>(std::ceil(oneWay / kFrameMs - 1e-9)) + 1;
    return std::clamp(frames, kMinDelay, kMaxDelay);
}

Lockstep::Lockstep(int delay) {
    delay_ = std::clamp(delay, kMinDelay, kMaxDelay);
    local_.assign(static_cast<size_t>(delay_), 0);
    localNext_ = static_cast<uint32_t>(delay_);
}

void Lockstep::setStartDelay(int delay) {
    delay = std::clamp(delay, kMinDelay, kMaxDelay);
    while (localNext_ < static_cast<uint32_t>(delay)) {
        local_.push_back(0);
        ++localNext_;
    }
    delay_ = static_cast<int>(localNext_);
}

void Lockstep::takeLocal(uint32_t frame, uint8_t input, int delay) {
    input &= OnlineMessage::kInputMask;
    delay = std::clamp(delay, kMinDelay, kMaxDelay);
    const uint32_t target = frame + static_cast<uint32_t>(delay);
    const uint8_t last = local_.empty() ? 0 : local_.back();
    if (target < localNext_) {
        // The delay shrinks: only a repeated input may be left out.
        if (input == last) {
            delay_ = static_cast<int>(localNext_ - 1 - frame);
            return;
        }
        local_.push_back(input);
        ++localNext_;
    } else {
        // The delay grows: the gap repeats what was held.
        while (localNext_ < target) {
            local_.push_back(last);
            ++localNext_;
        }
        local_.push_back(input);
        ++localNext_;
    }
    delay_ = static_cast<int>(localNext_ - 1 - frame);
}

uint32_t Lockstep::nearest(uint32_t wire, uint32_t modulus, uint32_t near) {
    // The candidates are wire + k * modulus; the one within half a modulus of `near`.
    const uint32_t below = near - near % modulus + wire % modulus;
    long long best = static_cast<long long>(below);
    for (long long candidate : {best - static_cast<long long>(modulus), best + static_cast<long long>(modulus)})
        if (candidate >= 0 && std::llabs(candidate - static_cast<long long>(near)) <
                                  std::llabs(best - static_cast<long long>(near)))
            best = candidate;
    return static_cast<uint32_t>(best);
}

size_t Lockstep::takeRemote(const OnlineMessage& m) {
    if (m.kind != OnlineMessage::Kind::Frames) return 0;
    size_t fresh = 0;
    // The wire keeps the low bits of the frame numbers: the first frame is the one nearest
    // to the next expected, the acknowledgement the one nearest to (and not beyond) the
    // frames this side has sent. A datagram older than half the wire's span never comes
    // (ENet drops unsequenced datagrams that far behind the newest).
    const uint32_t first = nearest(m.firstFrame, OnlineMessage::kWireFrames, remoteNext_);
    // Only the next frame in order extends the stream; a message that starts beyond it was
    // preceded by one that got lost, and the one after it will carry the gap again.
    if (first <= remoteNext_) {
        for (size_t i = 0; i < m.inputs.size(); ++i) {
            const uint32_t f = first + static_cast<uint32_t>(i);
            if (f < remoteNext_) continue;
            remote_.push_back(m.inputs[i] & OnlineMessage::kInputMask);
            ++remoteNext_;
            ++fresh;
        }
    }
    // An acknowledgement never goes back, nor beyond what was sent.
    const uint32_t behind = (localNext_ - m.ackNext) % OnlineMessage::kWireFrames;
    if (behind <= localNext_) acked_ = std::max(acked_, localNext_ - behind);
    const uint32_t checkSpan = OnlineMessage::kCheckEvery * OnlineMessage::kWireChecks;
    for (const OnlineMessage::Check& wire : m.checks) {
        const uint32_t frame = nearest(wire.frame, checkSpan, remoteNext_);
        if (frame % OnlineMessage::kCheckEvery != 0 || remoteChecks_.count(frame)) continue;
        remoteChecks_[frame] = wire.digest;
        while (remoteChecks_.size() > kKeptChecks) remoteChecks_.erase(remoteChecks_.begin());
        compare(frame);
    }
    return fresh;
}

OnlineMessage Lockstep::outgoing(uint8_t flags) {
    OnlineMessage m;
    m.kind = OnlineMessage::Kind::Frames;
    m.flags = flags;
    m.delay = static_cast<uint8_t>(delay_);
    m.firstFrame = acked_;
    const uint32_t end = std::min<uint32_t>(localNext_, acked_ + static_cast<uint32_t>(OnlineMessage::kMaxFrames));
    m.inputs.assign(local_.begin() + acked_, local_.begin() + end);
    m.ackNext = remoteNext_;
    // The oldest check still to go (a message has room for one; checks are kCheckEvery
    // frames apart, so the next comes after the last sends of this one).
    if (!recentChecks_.empty()) {
        m.checks.push_back(recentChecks_.front().check);
        if (--recentChecks_.front().sends <= 0) recentChecks_.erase(recentChecks_.begin());
    }
    return m;
}

void Lockstep::localCheck(uint32_t frame, uint32_t digest) {
    // Checks go on the wire by their number: only those of every kCheckEvery-th frame.
    if (frame % OnlineMessage::kCheckEvery != 0) return;
    localChecks_[frame] = digest;
    while (localChecks_.size() > kKeptChecks) localChecks_.erase(localChecks_.begin());
    recentChecks_.push_back({{frame, digest}, kCheckSends});
    // Should checks ever come faster than they go, the oldest is given up.
    if (recentChecks_.size() > 2) recentChecks_.erase(recentChecks_.begin());
    compare(frame);
}

void Lockstep::compare(uint32_t frame) {
    const auto mine = localChecks_.find(frame);
    const auto theirs = remoteChecks_.find(frame);
    if (mine == localChecks_.end() || theirs == remoteChecks_.end()) return;
    if (mine->second != theirs->second && (apartAt_ < 0 || frame < apartAt_)) apartAt_ = frame;
}
