// VoiceSynth.cpp: formant values are averages of adult speakers; a female voice raises them by
// about a sixth, which is what makes the same vowel sound female.
#include "VoiceSynth.h"

#include <algorithm>
#include <cmath>

#include "Oscillator.h"
#include "common/Rng.h"
#include "Svf.h"

namespace {

// Builds a voice sample by sample from a buzzing source and breath noise, each sent through its
// own bank of four band-pass filters tuned to the vowel. Pitch follows a contour with jitter and
// vibrato, while the filters glide from the first vowel's formants to the second's. The envelope
// sets the length and shapes the sum, which is added to the caller's buffer.
struct Formants {
    double f[4];
};

Formants vowelFormants(char vowel) {
    switch (vowel) {
    case 'e': return {{530, 1840, 2480, 3500}};
    case 'i': return {{270, 2290, 3010, 3700}};
    case 'o': return {{570, 840, 2410, 3300}};
    case 'u': return {{300, 870, 2240, 3300}};
    default: return {{730, 1090, 2440, 3400}};
    }
}

const double kFormantGain[4] = {1.0, 0.6, 0.32, 0.18};
// Raises each formant by its own factor: the first one of 'a' goes from 730 to about 854 Hz.
const double kFemaleScale[4] = {1.17, 1.16, 1.13, 1.1};

// Eases between 0 and 1 with no slope at either end: 0.25 gives about 0.16 and 0.5 gives 0.5.
// Input outside the range is clamped, which callers rely on.
double smoothstep(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3.0 - 2.0 * x);
}

}  // namespace

bool VoiceSynth::knownVowel(char vowel) {
    return vowel == 'a' || vowel == 'e' || vowel == 'i' || vowel == 'o' || vowel == 'u';
}

void VoiceSynth::render(const VoiceParams& v, const Envelope& envelope, double sampleRate,
                        float gain, float* out, size_t count) {
    const double length = envelope.end();
    const size_t n = std::min(count, static_cast<size_t>(length * sampleRate));
    // One generator feeds the oscillator's start value, the jitter and the breath, so an added or
    // reordered draw changes the sound of every seed.
    Rng rng(v.seed);
    Oscillator buzz(Oscillator::Wave::Saw, sampleRate, rng.uniform());
    Oscillator subHarmonic(Oscillator::Wave::Sine, sampleRate);
    Svf formant[4];
    Svf breathFormant[4];
    for (int i = 0; i < 4; ++i) {
        formant[i] = Svf(Svf::Mode::BandPass, sampleRate);
        breathFormant[i] = Svf(Svf::Mode::BandPass, sampleRate);
    }
    // Glottal pulses are duller than a raw saw: a gentle low-pass tilts the source.
    Svf tilt(Svf::Mode::LowPass, sampleRate);
    tilt.set(v.female ? 4200.0 : 3000.0, 0.6);
    const Formants from = vowelFormants(v.vowelFrom);
    const Formants to = vowelFormants(v.vowelTo);
    double wobble = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double x = t / length;
        double hz;
        // Pitch is interpolated by ratio, so equal steps sound equal: halfway from 150 to 200 Hz
        // is about 173, not 175. All three pitches must be above zero. A peakAt of 0 or 1 is fine,
        // since the branch that would divide by zero is then not taken.
        if (x < v.peakAt)
            hz = v.startHz * std::pow(v.peakHz / v.startHz, smoothstep(x / v.peakAt));
        else
            hz = v.peakHz * std::pow(v.endHz / v.peakHz, smoothstep((x - v.peakAt) / (1.0 - v.peakAt)));
        // The jitter is smoothed noise, so the pitch drifts instead of crackling.
        wobble += (rng.noise() - wobble) * 0.002;
        hz *= 1.0 + v.jitter * wobble * 20.0;
        if (v.vibratoSemitones > 0.0)
            hz *= std::pow(2.0, v.vibratoSemitones / 12.0 * std::sin(2.0 * M_PI * v.vibratoHz * t));
        // Stays 0 during the onset breath, then rises to 1 over 30 ms.
        const double voiced = smoothstep((t - v.onsetBreath) / 0.03);
        double source = tilt.process(buzz.next(hz)) * voiced;
        if (v.roughness > 0.0)
            source *= 1.0 - v.roughness * (0.5 + 0.5 * subHarmonic.next(hz * 0.5));
        // Extra breath fills in while the buzz is absent: a breath of 0.15 starts at 0.75 and
        // settles back as voicing rises.
        const double breathLevel = v.breath + (1.0 - voiced) * 0.6;
        const double noise = rng.noise() * breathLevel;
        const double morph = smoothstep(x);
        double sample = 0.0;
        for (int k = 0; k < 4; ++k) {
            // Sample 0 passes this test, so the filters are tuned before their first use.
            if (i % 16 == 0) {  // the vowel moves slowly; retuning every sample is wasted work
                double f = from.f[k] + (to.f[k] - from.f[k]) * morph;
                if (v.female) f *= kFemaleScale[k];
                // At 730 Hz the bandwidth is 103.8 Hz, a q of about 7; the breath filters get a
                // lower q and so ring less sharply.
                const double bandwidth = 60.0 + f * 0.06;
                formant[k].set(f, f / bandwidth);
                breathFormant[k].set(f, f / (bandwidth * 1.5));
            }
            sample += kFormantGain[k] * (formant[k].process(static_cast<float>(source)) +
                                         breathFormant[k].process(static_cast<float>(noise)));
        }
        // Adds to what is there, so voices can be layered; the buffer must hold valid samples
        // beforehand.
        out[i] += static_cast<float>(sample * envelope.level(t)) * gain;
    }
}
