// Svf.cpp: coefficients are recomputed only when the cutoff or q change, so sweeping filters
// stay cheap enough for hundreds of voices.
#include "Svf.h"

#include <algorithm>
#include <cmath>

void Svf::set(double cutoffHz, double q) {
    if (cutoffHz == lastCutoff_ && q == lastQ_) return;
    lastCutoff_ = cutoffHz;
    lastQ_ = q;
    const double fc = std::clamp(cutoffHz, 10.0, sampleRate_ * 0.45);
    const double g = std::tan(M_PI * fc / sampleRate_);
    k_ = 1.0 / std::max(q, 0.05);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

float Svf::process(float in) {
    const double v3 = in - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    switch (mode_) {
    case Mode::LowPass: return static_cast<float>(v2);
    case Mode::BandPass: return static_cast<float>(k_ * v1);
    case Mode::HighPass: return static_cast<float>(in - k_ * v1 - v2);
    }
    return 0.0f;
}

void Svf::reset() {
    ic1_ = ic2_ = 0.0;
}
