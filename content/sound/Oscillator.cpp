// Oscillator.cpp: polynomial band-limited steps keep saw and pulse free of harsh aliasing in
// the high notes of jingles and whistles.
#include "Oscillator.h"

#include <cmath>

namespace {

double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

bool Oscillator::parseWave(const std::string& name, Wave& wave) {
    if (name == "sine") wave = Wave::Sine;
    else if (name == "tri") wave = Wave::Triangle;
    else if (name == "saw") wave = Wave::Saw;
    else if (name == "square" || name == "pulse") wave = Wave::Pulse;
    else return false;
    return true;
}

float Oscillator::next(double frequencyHz) {
    const double dt = std::fmin(frequencyHz / sampleRate_, 0.49);
    const double t = phase_;
    double v = 0.0;
    switch (wave_) {
    case Wave::Sine:
        v = std::sin(2.0 * M_PI * t);
        break;
    case Wave::Triangle:
        v = 1.0 - 4.0 * std::fabs(t - 0.5);
        break;
    case Wave::Saw:
        v = 2.0 * t - 1.0 - polyBlep(t, dt);
        break;
    case Wave::Pulse: {
        v = t < duty_ ? 1.0 : -1.0;
        v += polyBlep(t, dt);
        v -= polyBlep(std::fmod(t + 1.0 - duty_, 1.0), dt);
        v -= 2.0 * duty_ - 1.0;  // remove the offset of an uneven duty
        break;
    }
    }
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= std::floor(phase_);
    return static_cast<float>(v);
}
