// Envelope.cpp: raised-cosine edges so that no layer starts or stops with a step (a click).
#include "Envelope.h"

#include <algorithm>
#include <cmath>

Envelope::Envelope(const EnvelopeShape& shape, double gateSeconds)
    : shape_(shape), gate_(std::max(0.0, gateSeconds)) {}

double Envelope::held(double t) const {
    if (t < shape_.attack) return 0.5 - 0.5 * std::cos(M_PI * t / shape_.attack);
    const double afterHold = t - shape_.attack - shape_.hold;
    if (afterHold <= 0.0 || shape_.decay <= 0.0) return 1.0;
    // With decay 0.3 and sustain 0.5, the level 0.3 seconds after the hold is 0.5 + 0.5 * 0.368 =
    // 0.684.
    return shape_.sustain + (1.0 - shape_.sustain) * std::exp(-afterHold / shape_.decay);
}

double Envelope::level(double t) const {
    if (t < 0.0) return 0.0;
    if (t <= gate_) return held(t);
    const double r = shape_.release;
    if (r <= 0.0 || t >= gate_ + r) return 0.0;
    const double x = (t - gate_) / r;
    // Starts from the level reached at the gate, so closing it mid-attack makes no jump: attack
    // 0.1 and gate 0.05 release from 0.5.
    return held(gate_) * (0.5 + 0.5 * std::cos(M_PI * x));
}
