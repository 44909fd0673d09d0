// EffectSynth.h: renders one sound effect from its layers in the sound table: tones, filtered
// noise, bells, voices, a crowd and little note sequences, mixed, levelled and faded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Envelope.h"
#include "SoundTable.h"

class EffectSynth {
public:
    explicit EffectSynth(double sampleRate) : sampleRate_(sampleRate) {}

    // Exactly round(seconds x rate) mono samples, the loudest at the entry's "peak" option
    // (dBFS, -3 unless given), with short fades at both ends so the effect never clicks.
    // False with "line N: message" when a layer is malformed.
    bool render(const SoundEntry& entry, std::vector<float>& out, std::string& error) const;

private:
    struct Context {
        const ParamList& p;
        EnvelopeShape shape;
        double seconds;   // the layer's length
        uint64_t seed;
        float* out;       // the layer's own buffer, starting at the layer's start
        size_t count;     // samples in that buffer
    };

    bool renderLayer(const SoundLayer& layer, double total, uint64_t seed, std::vector<float>& mix,
                     std::string& error) const;
    bool tone(const Context& c, std::string& error) const;
    bool noise(const Context& c, std::string& error) const;
    bool bell(const Context& c, std::string& error) const;
    bool voice(const Context& c, std::string& error) const;
    bool crowd(const Context& c, std::string& error) const;
    bool notes(const Context& c, std::string& error) const;
    void echo(const ParamList& p, float* samples, size_t count) const;

    double sampleRate_;
};
