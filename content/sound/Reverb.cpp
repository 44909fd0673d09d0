// Reverb.cpp: delay lengths are mutually prime-ish so the echoes do not ring at one pitch;
// the right channel's lines are a little longer, which widens the room.
#include "Reverb.h"

namespace {

const int kCombLengths[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
const int kAllPassLengths[4] = {556, 441, 341, 225};
const int kStereoSpread = 23;

}  // namespace

// A size of 1 gives a feedback of 0.98, still below 1, so the combs decay; a larger size could
// make them grow without end.
Reverb::Reverb(double sampleRate, double size, double damp)
    : feedback_(static_cast<float>(0.7 + 0.28 * size)), damp_(static_cast<float>(damp * 0.4)) {
    const double scale = sampleRate / 44100.0;
    for (int i = 0; i < 8; ++i) {
        Comb l, r;
        // The lengths are samples at 44100 Hz and are scaled to keep the same delay in time: at
        // 48000 Hz, 1116 becomes 1214 after truncation.
        l.line.assign(static_cast<size_t>(kCombLengths[i] * scale), 0.0f);
        r.line.assign(static_cast<size_t>((kCombLengths[i] + kStereoSpread) * scale), 0.0f);
        combsL_.push_back(l);
        combsR_.push_back(r);
    }
    for (int i = 0; i < 4; ++i) {
        AllPass l, r;
        l.line.assign(static_cast<size_t>(kAllPassLengths[i] * scale), 0.0f);
        r.line.assign(static_cast<size_t>((kAllPassLengths[i] + kStereoSpread) * scale), 0.0f);
        passesL_.push_back(l);
        passesR_.push_back(r);
    }
}

float Reverb::run(float in, std::vector<Comb>& combs, std::vector<AllPass>& passes) {
    float out = 0.0f;
    for (Comb& c : combs) {
        // The oldest sample is read before its slot is overwritten, which makes the delay exactly
        // one line length. The store is a low-pass inside the feedback loop, so highs lose more on
        // each trip round.
        const float y = c.line[c.pos];
        c.store = y * (1.0f - damp_) + c.store * damp_;
        c.line[c.pos] = in + c.store * feedback_;
        if (++c.pos == c.line.size()) c.pos = 0;
        out += y;
    }
    for (AllPass& a : passes) {
        const float buffered = a.line[a.pos];
        a.line[a.pos] = out + buffered * 0.5f;
        if (++a.pos == a.line.size()) a.pos = 0;
        out = buffered - out;
    }
    return out;
}

void Reverb::process(std::vector<float>& left, std::vector<float>& right) {
    for (size_t i = 0; i < left.size(); ++i) {
        // The mono input has to be taken before left[i] is overwritten. Comb and all-pass state
        // carries over from one sample, and one call, to the next.
        const float in = (left[i] + right[i]) * 0.015f;
        left[i] = run(in, combsL_, passesL_);
        right[i] = run(in, combsR_, passesR_);
    }
}
