// Envelope.h: the amplitude shape every layer and note shares: a smooth attack, an optional
// hold, an exponential decay towards a sustain level while the gate is open, then a smooth
// release to silence.
#pragma once

struct EnvelopeShape {
    double attack = 0.002;   // seconds to full level
    double hold = 0.0;       // seconds at full level before the decay
    double decay = 0.0;      // time constant of the decay in seconds; 0 keeps full level
    double sustain = 0.0;    // level the decay settles at
    double release = 0.01;   // seconds from the gate's end to silence
};

class Envelope {
public:
    Envelope(const EnvelopeShape& shape, double gateSeconds);
    // Level at t seconds after the start; 0 from gate + release on.
    double level(double t) const;
    double end() const { return gate_ + shape_.release; }

private:
    double held(double t) const;

    EnvelopeShape shape_;
    double gate_;
};
