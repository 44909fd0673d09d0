// Svf.h: a state-variable filter (trapezoidal form), stable while its cutoff sweeps, which is
// what whooshes, formants and filtered synth voices need.
#pragma once

class Svf {
public:
    enum class Mode { LowPass, BandPass, HighPass };

    Svf() = default;
    Svf(Mode mode, double sampleRate) : mode_(mode), sampleRate_(sampleRate) {}

    void setMode(Mode mode) { mode_ = mode; }
    // Cutoff (or centre) in hertz, clamped below Nyquist; q is the resonance (0.5 = gentle).
    void set(double cutoffHz, double q);
    // Band-pass output is scaled to unity gain at the centre frequency.
    float process(float in);
    void reset();

private:
    Mode mode_ = Mode::LowPass;
    double sampleRate_ = 44100.0;
    double k_ = 1.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
    double lastCutoff_ = -1.0, lastQ_ = -1.0;
};
