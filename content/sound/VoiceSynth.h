// VoiceSynth.h: a small formant voice for the figures' shouts and screams and for the crowd:
// a buzzing glottal source with a pitch contour, breath noise, and four vowel resonances that
// glide from one vowel to another.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Envelope.h"

struct VoiceParams {
    bool female = false;
    double startHz = 150.0;   // pitch at the start
    double peakHz = 200.0;    // pitch at the peak of the contour
    double endHz = 120.0;     // pitch at the end
    double peakAt = 0.3;      // where the peak lies, as a fraction of the length
    char vowelFrom = 'a';     // one of a e i o u
    char vowelTo = 'a';
    double breath = 0.15;     // breath noise, 0 = none, 1 = as loud as the buzz
    double onsetBreath = 0.0; // seconds of breath alone before the buzz ("h" of "hah")
    double jitter = 0.01;     // random pitch wobble as a fraction of the pitch
    double roughness = 0.0;   // amplitude modulation at half the pitch: a strained voice
    double vibratoSemitones = 0.0;
    double vibratoHz = 5.5;
    uint64_t seed = 1;
};

class VoiceSynth {
public:
    static bool knownVowel(char vowel);
    // Adds the voice, shaped by the envelope, to out[0 .. count); the voice lasts for the
    // envelope's end.
    static void render(const VoiceParams& voice, const Envelope& envelope, double sampleRate,
                       float gain, float* out, size_t count);
};
