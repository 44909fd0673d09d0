// Oscillator.h: band-limited basic waveforms (sine, triangle, saw, pulse) whose frequency may
// change every sample, for glides and vibrato.
#pragma once

#include <string>

class Oscillator {
public:
    enum class Wave { Sine, Triangle, Saw, Pulse };

    // Parses "sine", "tri", "saw", "square" (a pulse of duty 0.5) or "pulse"; false if unknown.
    static bool parseWave(const std::string& name, Wave& wave);

    Oscillator(Wave wave, double sampleRate, double phase = 0.0)
        : wave_(wave), sampleRate_(sampleRate), phase_(phase) {}
    void setDuty(double duty) { duty_ = duty; }
    // One sample at the given frequency, then the phase advances.
    float next(double frequencyHz);

private:
    Wave wave_;
    double sampleRate_;
    double phase_;
    double duty_ = 0.5;
};
