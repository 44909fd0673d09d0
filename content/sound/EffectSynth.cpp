// EffectSynth.cpp: every layer kind reads its own keys; a key no kind reads is an error, so a
// typo in the sound table cannot silently change a sound.
//
// Sections: common layer keys and mixing; tone; noise; bell; voice; crowd; notes; echo.
#include "EffectSynth.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "Oscillator.h"
#include "Pitch.h"
#include "common/Rng.h"
#include "Svf.h"
#include "VoiceSynth.h"

namespace {

// Mixes the bytes of a name into a seed. Each byte is XORed in before the multiply, so the order
// of the characters counts, and the unsigned product wraps on overflow by definition. render()
// seeds its layers from this, so a file name gives the same random detail on every run, while
// renaming the file changes it.
uint64_t hashName(const std::string& s) {
    uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ULL;
    return h;
}

// Glides by equal ratios rather than equal steps in Hz, which the ear hears as an even slide: from
// 400 to 1600 Hz, half the glide time gives 400 * 4^0.5 = 800. After the glide the pitch stays at
// f1. Without a positive glide time and two positive frequencies it stays at f0, which also keeps
// the division and the power defined.
double glideHz(double f0, double f1, double t, double glide) {
    if (glide <= 0.0 || f0 <= 0.0 || f1 <= 0.0) return f0;
    const double x = std::clamp(t / glide, 0.0, 1.0);
    return f0 * std::pow(f1 / f0, x);
}

// Leaves mode untouched when the name is unknown. "white" is not a filter, so noise() has to sort
// it out before calling this.
bool parseFilterMode(const std::string& name, Svf::Mode& mode) {
    if (name == "lp") mode = Svf::Mode::LowPass;
    else if (name == "bp") mode = Svf::Mode::BandPass;
    else if (name == "hp") mode = Svf::Mode::HighPass;
    else return false;
    return true;
}

}  // namespace

// ---- common layer keys and mixing ------------------------------------------------------------

bool EffectSynth::render(const SoundEntry& entry, std::vector<float>& out, std::string& error) const {
    const size_t n = static_cast<size_t>(std::lround(entry.seconds * sampleRate_));
    out.assign(n, 0.0f);
    const uint64_t base = hashName(entry.file);
    // Each layer gets its own seed from its position, so two identical noise layers do not play
    // the same samples. Inserting a layer shifts the seeds of those after it, unless they set
    // "seed" themselves.
    for (size_t i = 0; i < entry.layers.size(); ++i) {
        if (!renderLayer(entry.layers[i], entry.seconds, base + i * 7919, out, error)) return false;
    }
    // "peak" has to be read before the check below, because a key counts as unused until something
    // has asked for it.
    const double peakDb = entry.options.number("peak", -3.0);
    if (!entry.options.readError().empty() || !entry.options.unused().empty()) {
        error = "line " + std::to_string(entry.line) + ": only \"peak=<dBFS>\" may follow the length";
        return false;
    }
    float peak = 0.0f;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    // Stops silent output before the division by peak; an entry without layers ends here too.
    if (peak <= 1e-6f) {
        error = "line " + std::to_string(entry.line) + ": " + entry.file + " renders as silence";
        return false;
    }
    // Converts dBFS to a linear factor: -3 dB gives 10^(-3/20), about 0.708, and -6 dB about
    // 0.501. Layer gains therefore only set the balance between layers, not the final loudness.
    const float scale = static_cast<float>(std::pow(10.0, peakDb / 20.0)) / peak;
    for (float& s : out) s *= scale;
    // A few milliseconds of fade at each end: the layers' envelopes are smooth already, but a
    // layer cut by the effect's end must not click.
    const size_t fadeIn = std::min(n / 4, static_cast<size_t>(0.003 * sampleRate_));
    const size_t fadeOut = std::min(n / 4, static_cast<size_t>(0.008 * sampleRate_));
    for (size_t i = 0; i < fadeIn; ++i)
        out[i] *= static_cast<float>(0.5 - 0.5 * std::cos(M_PI * (i + 0.5) / fadeIn));
    for (size_t i = 0; i < fadeOut; ++i)
        out[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(M_PI * (i + 0.5) / fadeOut));
    return true;
}

// Renders one layer into a buffer of its own, applies the echo there and then adds it to the mix
// with its gain. The order matters for the key check: the kind's method and echo() must both have
// read their keys before unused() is asked, or valid keys would be reported as unknown. A key
// should therefore be read even when its value turns out not to matter, as "q" is without "lp".
bool EffectSynth::renderLayer(const SoundLayer& layer, double total, uint64_t seed,
                              std::vector<float>& mix, std::string& error) const {
    const ParamList& p = layer.params;
    auto fail = [&](const std::string& message) {
        // The whole string is built before it is assigned, so message may be a reference to error
        // itself, as it is in fail(error) below.
        error = "line " + std::to_string(layer.line) + ": " + layer.kind + ": " + message;
        return false;
    };
    const double at = p.number("at", 0.0);
    // Without "dur" a layer runs to the end of the effect: at 0.5 in a 2 second effect gives 1.5
    // seconds.
    const double seconds = p.number("dur", total - at);
    const double gain = p.number("gain", 1.0);
    EnvelopeShape shape;
    shape.attack = p.number("a", 0.002);
    shape.hold = p.number("h", 0.0);
    shape.decay = p.number("d", 0.0);
    shape.sustain = p.number("sus", 0.0);
    shape.release = p.number("r", 0.01);
    if (at < 0.0 || seconds <= 0.0 || at >= total) return fail("the layer lies outside the effect");
    const size_t start = static_cast<size_t>(std::lround(at * sampleRate_));
    // Since at is below total, start cannot round past mix.size() and the subtraction cannot wrap.
    // Only count is clipped, not seconds: at 44100 Hz a 1 second layer at 0.8 in a 1.2 second
    // effect gets 17640 samples (0.4 s), while its envelope and glide still run on the full
    // second.
    const size_t count = std::min(mix.size() - start, static_cast<size_t>(std::lround(seconds * sampleRate_)));
    std::vector<float> buffer(count, 0.0f);
    // The modulo keeps the default seed below 100000, small enough to pass through a double
    // exactly. The context holds a reference and a raw pointer, so it must not outlive this call.
    Context c{p, shape, seconds, static_cast<uint64_t>(p.number("seed", static_cast<double>(seed % 100000))),
              buffer.data(), count};
    bool ok = false;
    if (layer.kind == "tone") ok = tone(c, error);
    else if (layer.kind == "noise") ok = noise(c, error);
    else if (layer.kind == "bell") ok = bell(c, error);
    else if (layer.kind == "voice") ok = voice(c, error);
    else if (layer.kind == "crowd") ok = crowd(c, error);
    else if (layer.kind == "notes") ok = notes(c, error);
    else return fail("unknown layer kind");
    if (!ok) return fail(error);
    echo(p, buffer.data(), count);
    if (!p.readError().empty()) return fail(p.readError());
    const std::vector<std::string> unknown = p.unused();
    if (!unknown.empty()) return fail("unknown key \"" + unknown.front() + "\"");
    for (size_t i = 0; i < count; ++i) mix[start + i] += static_cast<float>(buffer[i] * gain);
    return true;
}

// ---- tone: one oscillator with a pitch glide, vibrato, tremolo and an optional filter -------

bool EffectSynth::tone(const Context& c, std::string& error) const {
    Oscillator::Wave wave;
    if (!Oscillator::parseWave(c.p.text("wave", "sine"), wave)) {
        error = "unknown wave";
        return false;
    }
    Oscillator osc(wave, sampleRate_);
    osc.setDuty(c.p.number("duty", 0.5));
    const double f0 = c.p.number("f0", 440.0);
    const double f1 = c.p.number("f1", f0);
    const double glide = c.p.number("glide", c.seconds);
    const double vib = c.p.number("vib", 0.0);
    const double vibHz = c.p.number("vibhz", 6.0);
    const double am = c.p.number("am", 0.0);
    const double amDepth = c.p.number("amdepth", 0.0);
    const double lp = c.p.number("lp", 0.0);
    Svf filter(Svf::Mode::LowPass, sampleRate_);
    filter.set(lp > 0.0 ? lp : 20000.0, c.p.number("q", 0.707));
    // The gate closes one release time early so that the release ends with the layer. A 1 second
    // layer with r 0.2 starts fading at 0.8. The other kinds that pass c.seconds - release do the
    // same.
    const Envelope env(c.shape, c.seconds - c.shape.release);
    for (size_t i = 0; i < c.count; ++i) {
        const double t = i / sampleRate_;
        double hz = glideHz(f0, f1, t, glide);
        // "vib" is a depth in semitones to either side: 1 swings the pitch between 2^(-1/12) and
        // 2^(1/12) times its centre.
        if (vib > 0.0) hz *= std::pow(2.0, vib / 12.0 * std::sin(2.0 * M_PI * vibHz * t));
        float s = osc.next(hz);
        if (lp > 0.0) s = filter.process(s);
        double level = env.level(t);
        // Tremolo only ever lowers the level, between 1 - amDepth and 1. The cosine is at its top
        // when t is 0, so the layer starts in a trough: amdepth 0.6 begins at 0.4 and reaches 1
        // half a tremolo period later.
        if (am > 0.0) level *= 1.0 - amDepth * (0.5 + 0.5 * std::cos(2.0 * M_PI * am * t));
        c.out[i] = static_cast<float>(s * level);
    }
    return true;
}

// ---- noise: white noise through a sweeping filter --------------------------------------------

bool EffectSynth::noise(const Context& c, std::string& error) const {
    const std::string modeName = c.p.text("mode", "white");
    Svf::Mode mode = Svf::Mode::LowPass;
    const bool filtered = modeName != "white";
    if (filtered && !parseFilterMode(modeName, mode)) {
        error = "mode is white, lp, bp or hp";
        return false;
    }
    const double f0 = c.p.number("f0", 1000.0);
    const double f1 = c.p.number("f1", f0);
    const double glide = c.p.number("glide", c.seconds);
    const double q = c.p.number("q", 0.707);
    const double am = c.p.number("am", 0.0);
    const double amDepth = c.p.number("amdepth", 0.0);
    Svf filter(mode, sampleRate_);
    Rng rng(c.seed);
    const Envelope env(c.shape, c.seconds - c.shape.release);
    for (size_t i = 0; i < c.count; ++i) {
        const double t = i / sampleRate_;
        float s = rng.noise();
        if (filtered) {
            // Retuning on every eighth sample saves work and is fine enough for a smooth sweep.
            // Sample 0 is included, so the filter is tuned before it handles anything.
            if (i % 8 == 0) filter.set(glideHz(f0, f1, t, glide), q);
            s = filter.process(s);
        }
        double level = env.level(t);
        if (am > 0.0) level *= 1.0 - amDepth * (0.5 + 0.5 * std::cos(2.0 * M_PI * am * t));
        c.out[i] = static_cast<float>(s * level);
    }
    return true;
}

// ---- bell: inharmonic partials, the higher ones dying sooner ---------------------------------

bool EffectSynth::bell(const Context& c, std::string& error) const {
    const double f0 = c.p.number("f0", 1000.0);
    const std::vector<double> ratios = c.p.numbers("ratios", {1.0, 2.76, 5.4, 8.93});
    if (ratios.empty() || f0 <= 0.0) {
        error = "a bell needs f0 and ratios";
        return false;
    }
    const double decay = c.shape.decay > 0.0 ? c.shape.decay : 0.3;
    EnvelopeShape shape = c.shape;
    shape.decay = 0.0;  // each partial decays on its own below
    const Envelope env(shape, c.seconds - shape.release);
    Rng rng(c.seed);
    for (size_t k = 0; k < ratios.size(); ++k) {
        const double hz = f0 * ratios[k];
        // Leaves out partials close to or above half the sample rate, where they would fold back
        // as false low tones. At 44100 Hz the limit is 19845 Hz. A skipped partial draws no phase,
        // so the later ones take the random numbers it would have used.
        if (hz >= sampleRate_ * 0.45) continue;
        const double amp = 1.0 / (1.0 + 0.8 * k);
        // With the default decay of 0.3 s the four standard partials get time constants of about
        // 0.3, 0.176, 0.125 and 0.097 s, and amplitudes of 1, 0.56, 0.38 and 0.29.
        const double tau = decay / (1.0 + 0.7 * k);
        const double phase = rng.uniform();
        for (size_t i = 0; i < c.count; ++i) {
            const double t = i / sampleRate_;
            c.out[i] += static_cast<float>(amp * std::exp(-t / tau) *
                                           std::sin(2.0 * M_PI * (hz * t + phase)) * env.level(t));
        }
    }
    return true;
}

// ---- voice: a shout or a scream ---------------------------------------------------------------

bool EffectSynth::voice(const Context& c, std::string& error) const {
    VoiceParams v;
    const std::string sex = c.p.text("sex", "male");
    if (sex != "male" && sex != "female") {
        error = "sex is male or female";
        return false;
    }
    v.female = sex == "female";
    v.startHz = c.p.number("f0", v.female ? 300.0 : 150.0);
    // The peak and end pitches fall back to the start pitch, so a layer that gives only "f0" holds
    // a level pitch.
    v.peakHz = c.p.number("fpeak", v.startHz);
    v.endHz = c.p.number("f1", v.startHz);
    v.peakAt = std::clamp(c.p.number("peakat", 0.3), 0.01, 0.99);
    const std::string from = c.p.text("vowel0", "a");
    const std::string to = c.p.text("vowel1", from);
    // The length tests come first, so an empty or longer text is rejected before its first
    // character is looked up.
    if (from.size() != 1 || to.size() != 1 || !VoiceSynth::knownVowel(from[0]) ||
        !VoiceSynth::knownVowel(to[0])) {
        error = "vowels are a, e, i, o or u";
        return false;
    }
    v.vowelFrom = from[0];
    v.vowelTo = to[0];
    v.breath = c.p.number("breath", 0.15);
    v.onsetBreath = c.p.number("hbreath", 0.0);
    v.jitter = c.p.number("jitter", 0.01);
    v.roughness = c.p.number("rough", 0.0);
    v.vibratoSemitones = c.p.number("vib", 0.0);
    v.vibratoHz = c.p.number("vibhz", 5.5);
    v.seed = c.seed;
    VoiceSynth::render(v, Envelope(c.shape, c.seconds - c.shape.release), sampleRate_, 1.0f, c.out,
                       c.count);
    return true;
}

// ---- crowd: many cheering voices, a murmur and hand claps --------------------------------------

bool EffectSynth::crowd(const Context& c, std::string&) const {
    const int count = static_cast<int>(c.p.number("count", 30));
    const double femaleShare = c.p.number("female", 0.4);
    const double pitchLo = c.p.number("pitchlo", 160.0);
    const double pitchHi = c.p.number("pitchhi", 300.0);
    const double spread = c.p.number("spread", 0.2);
    const double breath = c.p.number("breath", 0.45);
    const double murmur = c.p.number("murmur", 0.3);
    const int claps = static_cast<int>(c.p.number("claps", 0));
    const double clapGain = c.p.number("clapgain", 0.5);
    Rng rng(c.seed);
    const char vowelsFrom[3] = {'a', 'e', 'o'};
    const char vowelsTo[2] = {'a', 'e'};
    // Unrelated voices add up in power, not amplitude, so dividing by the square root keeps the
    // crowd about equally loud at any size: 30 voices get 0.18 each, 100 get 0.1. The max avoids
    // dividing by zero when count is 0.
    const float voiceGain = static_cast<float>(1.0 / std::sqrt(std::max(1, count)));
    for (int i = 0; i < count; ++i) {
        VoiceParams v;
        v.female = rng.uniform() < femaleShare;
        const double base = rng.range(static_cast<float>(pitchLo), static_cast<float>(pitchHi)) *
                            (v.female ? 1.8 : 1.0);
        v.startHz = base;
        v.peakHz = base * rng.range(1.2f, 1.45f);
        v.endHz = base * rng.range(0.8f, 1.0f);
        v.peakAt = rng.range(0.15f, 0.4f);
        v.vowelFrom = vowelsFrom[rng.next() % 3];
        v.vowelTo = vowelsTo[rng.next() % 2];
        v.breath = breath;
        v.jitter = 0.02;
        v.vibratoSemitones = rng.range(0.1f, 0.5f);
        v.vibratoHz = rng.range(4.0f, 7.0f);
        v.seed = rng.next();
        const double onset = rng.range(0.0f, static_cast<float>(spread));
        // Voices stop at different times, so the cheer thins out instead of ending at once. In a 3
        // second layer, a voice that starts at 0.2 lasts between 1.68 and 2.8 seconds.
        const double length = std::max(0.1, (c.seconds - onset) * rng.range(0.6f, 1.0f));
        EnvelopeShape shape;
        shape.attack = rng.range(0.04f, 0.15f);
        shape.release = length * rng.range(0.25f, 0.45f);
        const size_t start = static_cast<size_t>(onset * sampleRate_);
        // A large "spread" can place an onset beyond the buffer; such a voice is dropped, as the
        // pointer and the remaining count below would be invalid.
        if (start >= c.count) continue;
        VoiceSynth::render(v, Envelope(shape, length - shape.release), sampleRate_,
                           voiceGain * rng.range(0.5f, 1.0f), c.out + start, c.count - start);
    }
    Svf murmurFilter(Svf::Mode::BandPass, sampleRate_);
    murmurFilter.set(900.0, 0.6);
    for (size_t i = 0; i < c.count; ++i) c.out[i] += static_cast<float>(murmur * murmurFilter.process(rng.noise()));
    for (int k = 0; k < claps; ++k) {
        const size_t start = static_cast<size_t>(rng.range(0.0f, static_cast<float>(c.seconds - 0.06)) * sampleRate_);
        Svf clap(Svf::Mode::BandPass, sampleRate_);
        clap.set(rng.range(1100.0f, 1800.0f), 1.2);
        const double g = clapGain * rng.range(0.5f, 1.0f);
        const size_t len = std::min(c.count - start, static_cast<size_t>(0.05 * sampleRate_));
        for (size_t i = 0; i < len; ++i) {
            const double t = i / sampleRate_;
            // A clap is filtered noise with a 0.8 ms rise against a click and an 11 ms decay. At
            // its 50 ms cut-off the decay is down to about 1 percent, so the end is not heard as a
            // step.
            c.out[start + i] += static_cast<float>(g * std::exp(-t / 0.011) * clap.process(rng.noise()) *
                                                   std::min(1.0, t / 0.0008));
        }
    }
    const Envelope env(c.shape, c.seconds - c.shape.release);
    for (size_t i = 0; i < c.count; ++i) c.out[i] *= static_cast<float>(env.level(i / sampleRate_));
    return true;
}

// ---- notes: a little tune, one note (or chord, "C5+E5") per step ------------------------------

bool EffectSynth::notes(const Context& c, std::string& error) const {
    Oscillator::Wave wave;
    if (!Oscillator::parseWave(c.p.text("wave", "square"), wave)) {
        error = "unknown wave";
        return false;
    }
    const double duty = c.p.number("duty", 0.5);
    const double legato = c.p.number("legato", 0.9);
    const double detune = c.p.number("detune", 0.0);
    const double lp = c.p.number("lp", 0.0);
    const double q = c.p.number("q", 0.707);
    const double vib = c.p.number("vib", 0.0);
    const double vibHz = c.p.number("vibhz", 5.5);
    const std::string list = c.p.text("notes", "");
    std::stringstream in(list);
    std::string token;
    double when = 0.0;
    Rng rng(c.seed);
    while (std::getline(in, token, ',')) {
        const size_t slash = token.find('/');
        if (slash == std::string::npos) {
            error = "a note is <pitch>/<seconds>, found \"" + token + "\"";
            return false;
        }
        // atof gives 0 for text that is not a number and for the empty text after a trailing
        // slash, so "C5/x" and "C5/" both fail the test below.
        const double step = std::atof(token.c_str() + slash + 1);
        if (step <= 0.0) {
            error = "bad note length in \"" + token + "\"";
            return false;
        }
        const std::string pitches = token.substr(0, slash);
        // "r" is a rest: it makes no sound but still moves the time on.
        if (pitches != "r") {
            std::stringstream chord(pitches);
            std::string name;
            while (std::getline(chord, name, '+')) {
                int midi = 0;
                if (!Pitch::parseNote(name, midi)) {
                    error = "\"" + name + "\" is not a note";
                    return false;
                }
                // Here the release comes after the gate instead of inside the step: a 0.2 s step
                // with legato 0.9 and r 0.01 closes at 0.18 and is silent from 0.19.
                const Envelope env(c.shape, step * legato);
                const size_t start = static_cast<size_t>(when * sampleRate_);
                // The comparison comes before the subtraction because both are unsigned; a note
                // starting past the buffer gets length 0 instead of a huge one.
                const size_t len = std::min(c.count > start ? c.count - start : 0,
                                            static_cast<size_t>(env.end() * sampleRate_) + 1);
                const int voices = detune > 0.0 ? 2 : 1;
                for (int vce = 0; vce < voices; ++vce) {
                    Oscillator osc(wave, sampleRate_, rng.uniform());
                    osc.setDuty(duty);
                    Svf filter(Svf::Mode::LowPass, sampleRate_);
                    filter.set(lp > 0.0 ? lp : 20000.0, q);
                    // "detune" is the full distance between the two oscillators in cents: 10 puts
                    // them at -5 and +5. Pitch::frequency takes semitones, hence the division by
                    // 100.
                    const double cents = voices == 2 ? (vce == 0 ? -detune : detune) * 0.5 : 0.0;
                    const double hz = Pitch::frequency(midi + cents / 100.0);
                    for (size_t i = 0; i < len; ++i) {
                        const double t = i / sampleRate_;
                        double f = hz;
                        if (vib > 0.0)
                            f *= std::pow(2.0, vib / 12.0 * std::sin(2.0 * M_PI * vibHz * t) * std::min(1.0, t / 0.15));
                        float s = osc.next(f);
                        if (lp > 0.0) s = filter.process(s);
                        c.out[start + i] += static_cast<float>(s * env.level(t) / voices);
                    }
                }
            }
        }
        when += step;
    }
    // Each accepted step is positive, so a time still at zero means the list was empty.
    if (when <= 0.0) {
        error = "no notes";
        return false;
    }
    return true;
}

// ---- echo: a feedback delay on any layer -------------------------------------------------------

void EffectSynth::echo(const ParamList& p, float* samples, size_t count) const {
    // All three keys are read before the early return, so "echofb" or "echomix" beside a zero
    // "echo" is not reported as unknown.
    const double delay = p.number("echo", 0.0);
    const double feedback = p.number("echofb", 0.35);
    const double mix = p.number("echomix", 0.35);
    if (delay <= 0.0) return;
    const size_t d = static_cast<size_t>(delay * sampleRate_);
    // A delay under one sample would make wet feed on itself, and one as long as the buffer leaves
    // no room for a repeat.
    if (d == 0 || d >= count) return;
    std::vector<float> wet(count, 0.0f);
    // The dry sound enters wet once and then recirculates. With the defaults, a click of 1 repeats
    // at 0.35, 0.1225 and 0.043 after mixing. The buffer does not grow, so repeats past the
    // layer's end are lost and "dur" must leave room for them.
    for (size_t i = d; i < count; ++i) wet[i] = samples[i - d] + static_cast<float>(feedback) * wet[i - d];
    for (size_t i = 0; i < count; ++i) samples[i] += static_cast<float>(mix) * wet[i];
}
