// Lockstep.cpp: assigning, receiving and acknowledging frame inputs; comparing checks.
#include "hosts/desktop/online/Lockstep.h"

#include <algorithm>
#include <cmath>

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

size_t Lockstep::takeRemote(const OnlineMessage& m) {
    if (m.kind != OnlineMessage::Kind::Frames) return 0;
    size_t fresh = 0;
    // Only the next frame in order extends the stream; a message that starts beyond it was
    // preceded by one that got lost, and the one after it will carry the gap again.
    if (m.firstFrame <= remoteNext_) {
        for (size_t i = 0; i < m.inputs.size(); ++i) {
            const uint32_t f = m.firstFrame + static_cast<uint32_t>(i);
            if (f < remoteNext_) continue;
            remote_.push_back(m.inputs[i] & OnlineMessage::kInputMask);
            ++remoteNext_;
            ++fresh;
        }
    }
    // An acknowledgement never goes back, nor beyond what was sent.
    if (m.ackNext > acked_) acked_ = std::min(m.ackNext, localNext_);
    for (const OnlineMessage::Check& c : m.checks) {
        if (remoteChecks_.count(c.frame)) continue;
        remoteChecks_[c.frame] = c.digest;
        while (remoteChecks_.size() > kKeptChecks) remoteChecks_.erase(remoteChecks_.begin());
        compare(c.frame);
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
    for (Outgoing& o : recentChecks_) {
        if (m.checks.size() < OnlineMessage::kMaxChecks) m.checks.push_back(o.check);
        --o.sends;
    }
    recentChecks_.erase(std::remove_if(recentChecks_.begin(), recentChecks_.end(), [](const Outgoing& o) { return o.sends <= 0; }),
                        recentChecks_.end());
    return m;
}

void Lockstep::localCheck(uint32_t frame, uint32_t digest) {
    localChecks_[frame] = digest;
    while (localChecks_.size() > kKeptChecks) localChecks_.erase(localChecks_.begin());
    recentChecks_.push_back({{frame, digest}, 3});
    if (recentChecks_.size() > OnlineMessage::kMaxChecks) recentChecks_.erase(recentChecks_.begin());
    compare(frame);
}

void Lockstep::compare(uint32_t frame) {
    const auto mine = localChecks_.find(frame);
    const auto theirs = remoteChecks_.find(frame);
    if (mine == localChecks_.end() || theirs == remoteChecks_.end()) return;
    if (mine->second != theirs->second && (apartAt_ < 0 || frame < apartAt_)) apartAt_ = frame;
}
