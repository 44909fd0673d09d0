// MusicSynth.cpp: every note is rendered on its own (oscillators, filter, envelope), panned and
// sent to the echo and the room; the buses are summed, folded into one loop and levelled.
#include "MusicSynth.h"

#include <algorithm>
#include <cmath>

#include "Envelope.h"
#include "Oscillator.h"
#include "ParamList.h"
#include "Pitch.h"
#include "Reverb.h"
#include "common/Rng.h"
#include "Svf.h"

namespace {

const double kTailSeconds = 4.0;  // long enough for the room and the echo to die away

}  // namespace

// Gives all six channels the same length; mixInto() relies on this when it checks only dryL.
void MusicSynth::Bus::resize(size_t n) {
    for (auto* v : {&dryL, &dryR, &reverbL, &reverbR, &echoL, &echoR}) v->assign(n, 0.0f);
}

void MusicSynth::mixInto(Bus& bus, size_t start, const std::vector<float>& mono, const ParamList& patch,
                         double velocity, double panOffset) const {
    const double pan = std::clamp(patch.number("pan", 0.0) + panOffset, -1.0, 1.0);
    const double gain = patch.number("gain", 0.3) * velocity;
    // Equal-power panning, scaled so that the centre leaves the gain unchanged: pan 0 gives cos(45
    // degrees) * 1.414 = 1 on both sides, while hard left gives 1.414 and 0.
    const double angle = (pan + 1.0) * M_PI / 4.0;
    const float gl = static_cast<float>(gain * std::cos(angle) * M_SQRT2);
    const float gr = static_cast<float>(gain * std::sin(angle) * M_SQRT2);
    const float reverbSend = static_cast<float>(patch.number("rev", 0.2));
    // In a patch "echo" is how much of the note is sent to the shared echo, not a delay time as in
    // EffectSynth.
    const float echoSend = static_cast<float>(patch.number("echo", 0.0));
    // The inner min keeps the unsigned subtraction from wrapping when a note starts past the bus;
    // n is then 0.
    const size_t n = std::min(mono.size(), bus.dryL.size() - std::min(start, bus.dryL.size()));
    for (size_t i = 0; i < n; ++i) {
        const float l = mono[i] * gl, r = mono[i] * gr;
        bus.dryL[start + i] += l;
        bus.dryR[start + i] += r;
        // The sends are taken after gain and pan, so turning a patch down also turns down its echo
        // and reverb.
        bus.reverbL[start + i] += l * reverbSend;
        bus.reverbR[start + i] += r * reverbSend;
        bus.echoL[start + i] += l * echoSend;
        bus.echoR[start + i] += r * echoSend;
    }
}

bool MusicSynth::renderTone(const ParamList& p, const ScoreNote& note, double spb, Rng& rng, Bus& bus,
                            std::string& error) const {
    Oscillator::Wave wave;
    if (!Oscillator::parseWave(p.text("wave", "saw"), wave)) {
        error = "unknown wave";
        return false;
    }
    EnvelopeShape shape;
    shape.attack = p.number("a", 0.005);
    shape.hold = p.number("h", 0.0);
    shape.decay = p.number("d", 0.3);
    shape.sustain = p.number("sus", 0.6);
    shape.release = p.number("r", 0.1);
    // At 0.5 seconds per beat, a one-beat note with the defaults closes its gate at 0.46 and fades
    // out by 0.56, slightly over the next note.
    const Envelope env(shape, note.beats * spb * p.number("legato", 0.92));
    const int voices = std::clamp(static_cast<int>(p.number("voices", 1)), 1, 4);
    const double detune = p.number("detune", 0.0);
    const double duty = p.number("duty", 0.5);
    const double lp = p.number("lp", 0.0);
    const double q = p.number("q", 0.707);
    const double lpEnv = p.number("lpenv", 0.0);
    const double lpDecay = p.number("lpd", 0.2);
    const double vib = p.number("vib", 0.0);
    const double vibHz = p.number("vibhz", 5.5);
    const double vibDelay = p.number("vibdelay", 0.2);
    const size_t start = static_cast<size_t>(std::lround(note.beat * spb * sampleRate_));
    const size_t n = static_cast<size_t>(env.end() * sampleRate_) + 1;
    for (int midi : note.midi) {
        for (int v = 0; v < voices; ++v) {
            // Spreads the voices evenly from -1 to 1, for both detune and pan. Three voices with
            // detune 10 sit at -10, 0 and +10 cents, panned by -0.3, 0 and 0.3. A single voice is
            // handled apart because voices - 1 would be zero.
            const double spread = voices > 1 ? (2.0 * v / (voices - 1) - 1.0) : 0.0;
            const double hz = Pitch::frequency(midi + spread * detune / 100.0);
            Oscillator osc(wave, sampleRate_, rng.uniform());
            osc.setDuty(duty);
            Svf filter(Svf::Mode::LowPass, sampleRate_);
            std::vector<float> mono(n);
            for (size_t i = 0; i < n; ++i) {
                const double t = i / sampleRate_;
                double f = hz;
                // The sine counts from the end of the delay and swells over 0.2 seconds, so the
                // vibrato sets in without a jump in pitch.
                if (vib > 0.0 && t > vibDelay)
                    f *= std::pow(2.0, vib / 12.0 * std::sin(2.0 * M_PI * vibHz * (t - vibDelay)) *
                                           std::min(1.0, (t - vibDelay) / 0.2));
                float s = osc.next(f);
                if (lp > 0.0) {
                    // The cutoff starts high and settles at lp: with lp 800 and lpenv 2 it begins
                    // at 2400 Hz and after one lpd is near 1390.
                    if (i % 16 == 0) filter.set(lp * (1.0 + lpEnv * std::exp(-t / lpDecay)), q);
                    s = filter.process(s);
                }
                mono[i] = static_cast<float>(s * env.level(t) / std::sqrt(static_cast<double>(voices)));
            }
            mixInto(bus, start, mono, p, note.velocity, spread * 0.3);
        }
    }
    return true;
}

bool MusicSynth::renderDrum(const ParamList& p, const ScoreNote& note, double spb, Rng& rng, Bus& bus,
                            std::string& error) const {
    const std::string kind = p.text("drum", "");
    const double tune = p.number("tune", 1.0);
    const double decay = p.number("decay", 1.0);
    const size_t start = static_cast<size_t>(std::lround(note.beat * spb * sampleRate_));
    std::vector<float> mono;
    auto sized = [&](double seconds) { mono.assign(static_cast<size_t>(seconds * sampleRate_), 0.0f); };
    if (kind == "kick") {
        sized(0.5);
        double phase = 0.0;
        for (size_t i = 0; i < mono.size(); ++i) {
            const double t = i / sampleRate_;
            const double hz = (48.0 + 120.0 * std::exp(-t / 0.03)) * tune;
            // The phase is summed sample by sample because the pitch keeps falling, from 168
            // towards 48 Hz at tune 1; computing it as hz * t would bend the sweep.
            phase += hz / sampleRate_;
            const double body = std::sin(2.0 * M_PI * phase) * std::exp(-t / (0.22 * decay));
            const double click = rng.noise() * std::exp(-t / 0.003) * 0.25;
            const double fade = std::min(1.0, (0.5 - t) / 0.02);  // reach silence before the end
            // tanh rounds off the peaks for a denser sound; dividing by tanh(1.6) maps an input of
            // 1 back to 1.
            mono[i] = static_cast<float>(std::tanh(1.6 * (body + click)) / std::tanh(1.6) * fade);
        }
    } else if (kind == "snare" || kind == "clap") {
        const bool clap = kind == "clap";
        sized(0.35);
        Svf band(Svf::Mode::BandPass, sampleRate_);
        band.set((clap ? 1300.0 : 2500.0) * tune, clap ? 1.0 : 0.6);
        Svf high(Svf::Mode::HighPass, sampleRate_);
        high.set(900.0, 0.7);
        double phase = 0.0;
        for (size_t i = 0; i < mono.size(); ++i) {
            const double t = i / sampleRate_;
            double level;
            if (clap) {
                level = std::exp(-t / (0.09 * decay)) * 0.6;
                // Three short bursts 11 ms apart sound like several hands that do not quite meet,
                // over a longer, quieter tail.
                for (double burst : {0.0, 0.011, 0.022})
                    if (t >= burst) level += std::exp(-(t - burst) / 0.006);
            } else {
                level = std::exp(-t / (0.12 * decay));
            }
            double s = band.process(high.process(rng.noise())) * level * (clap ? 1.0 : 1.4);
            // Only the snare gets a pitched body, a 190 Hz tone at tune 1 that dies away faster
            // than the noise at the default decay.
            if (!clap) {
                phase += 190.0 * tune / sampleRate_;
                s += 0.5 * std::sin(2.0 * M_PI * phase) * std::exp(-t / 0.05);
            }
            const double fade = std::min(1.0, (0.35 - t) / 0.02);
            mono[i] = static_cast<float>(s * fade * std::min(1.0, t / 0.0007));
        }
    } else if (kind == "hat" || kind == "openhat") {
        const bool open = kind == "openhat";
        sized(open ? 0.5 : 0.12);
        Svf high(Svf::Mode::HighPass, sampleRate_);
        high.set(7500.0 * tune, 0.8);
        // Taken from the buffer itself, so the closing fade fits both the open and the closed hat.
        const double length = mono.size() / sampleRate_;
        for (size_t i = 0; i < mono.size(); ++i) {
            const double t = i / sampleRate_;
            const double level = std::exp(-t / ((open ? 0.16 : 0.025) * decay));
            const double fade = std::min(1.0, (length - t) / 0.01);
            mono[i] = static_cast<float>(high.process(rng.noise()) * level * fade * std::min(1.0, t / 0.0005));
        }
    } else {
        // A drum patch without a "drum" key ends here as well.
        error = "drum is kick, snare, clap, hat or openhat";
        return false;
    }
    mixInto(bus, start, mono, p, note.velocity, 0.0);
    return true;
}

bool MusicSynth::render(const Score& score, std::vector<float>& left, std::vector<float>& right,
                        std::string& error) const {
    const double spb = score.secondsPerBeat();
    const size_t loop = static_cast<size_t>(std::lround(score.loopBeats() * spb * sampleRate_));
    const size_t tail = static_cast<size_t>(kTailSeconds * sampleRate_);
    Bus bus;
    bus.resize(loop + tail);
    // Each part has its own generator, so editing the notes of one part leaves the random detail
    // of the others alone. Inserting a part shifts the seeds of those after it.
    uint64_t seed = 11;
    for (const ScorePart& part : score.parts()) {
        const ParamList& patch = *score.patch(part.patch);
        std::vector<ScoreNote> notes;
        if (!score.notesOf(part, notes, error)) return false;
        Rng rng(seed++);
        const bool drum = part.type == "drum";
        for (const ScoreNote& note : notes) {
            const bool ok = drum ? renderDrum(patch, note, spb, rng, bus, error)
                                 : renderTone(patch, note, spb, rng, bus, error);
            if (!ok) {
                error = "line " + std::to_string(part.line) + ": patch " + part.patch + ": " + error;
                return false;
            }
        }
        // Only meaningful once the notes are rendered, since that is what reads the keys. A tone
        // key such as "lp" on a patch used only by drum parts is therefore an error.
        if (!patch.readError().empty() || !patch.unused().empty()) {
            error = "patch " + part.patch + ": " +
                    (patch.readError().empty() ? "unknown key \"" + patch.unused().front() + "\"" : patch.readError());
            return false;
        }
    }
    // Ping-pong echo: the left repeats on the right and back, each time quieter.
    const ParamList& echo = score.echo();
    const size_t delay = static_cast<size_t>(echo.number("time", 0.75) * spb * sampleRate_);
    const float feedback = static_cast<float>(echo.number("feedback", 0.35));
    const float echoMix = static_cast<float>(echo.number("mix", 0.6));
    std::vector<float> wetL(bus.echoL.size(), 0.0f), wetR(bus.echoR.size(), 0.0f);
    // Starting at delay keeps i - delay from wrapping, and a zero delay skips the echo, as each
    // sample would otherwise depend on itself.
    for (size_t i = delay; delay > 0 && i < wetL.size(); ++i) {
        // Both sends enter on the left as their average. A click of 1 on the left send alone
        // returns at 0.5 on the left, 0.175 on the right and 0.061 on the left with the default
        // feedback.
        wetL[i] = 0.5f * (bus.echoL[i - delay] + bus.echoR[i - delay]) + feedback * wetR[i - delay];
        wetR[i] = feedback * wetL[i - delay];
    }
    const ParamList& room = score.reverb();
    Reverb reverb(sampleRate_, room.number("size", 0.6), room.number("damp", 0.4));
    const float reverbMix = static_cast<float>(room.number("mix", 1.0));
    for (size_t i = 0; i < wetL.size(); ++i) {
        // Some of the echo goes into the room as well, so the repeats sit in the same space as the
        // notes. This must happen before reverb.process().
        bus.reverbL[i] += wetL[i] * 0.3f;
        bus.reverbR[i] += wetR[i] * 0.3f;
    }
    reverb.process(bus.reverbL, bus.reverbR);
    // Must stay below the last read of either list, or valid keys would be reported as unused.
    for (const ParamList* unusedCheck : {&echo, &room}) {
        if (!unusedCheck->readError().empty() || !unusedCheck->unused().empty()) {
            error = "reverb takes size, damp, mix; echo takes time (beats), feedback, mix";
            return false;
        }
    }
    left.assign(loop, 0.0f);
    right.assign(loop, 0.0f);
    for (size_t i = 0; i < loop + tail; ++i) {
        const float l = bus.dryL[i] + echoMix * wetL[i] + reverbMix * bus.reverbL[i];
        const float r = bus.dryR[i] + echoMix * wetR[i] + reverbMix * bus.reverbR[i];
        // Folding the tail onto the start makes the loop periodic: the first bars hear the
        // ringing of the last, exactly as they do when the music comes round again.
        left[i % loop] += l;
        right[i % loop] += r;
    }
    float peak = 0.0f;
    // Measured after folding, because the added tail can raise the level. Both channels share one
    // peak and one scale, which keeps the stereo balance.
    for (size_t i = 0; i < loop; ++i) peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
    if (peak <= 1e-6f) {
        error = "the score renders as silence";
        return false;
    }
    const float scale = static_cast<float>(std::pow(10.0, score.peakDb() / 20.0)) / peak;
    for (size_t i = 0; i < loop; ++i) {
        left[i] *= scale;
        right[i] *= scale;
    }
    return true;
}
