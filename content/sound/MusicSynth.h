// MusicSynth.h: plays a score into a stereo loop whose end runs seamlessly into its start:
// whatever rings past the last bar (releases, echoes, the room) is laid over the first bars.
#pragma once

#include <string>
#include <vector>

#include "Score.h"

class ParamList;
class Rng;
struct ScoreNote;

class MusicSynth {
public:
    explicit MusicSynth(double sampleRate) : sampleRate_(sampleRate) {}

    // Exactly one loop (bars x meter beats at the tempo) of stereo samples, the loudest at the
    // score's peak level. False with a message on a bad patch.
    bool render(const Score& score, std::vector<float>& left, std::vector<float>& right,
                std::string& error) const;

private:
    struct Bus {
        std::vector<float> dryL, dryR, reverbL, reverbR, echoL, echoR;
        void resize(size_t n);
    };
    bool renderTone(const ParamList& patch, const ScoreNote& note, double secondsPerBeat, Rng& rng,
                    Bus& bus, std::string& error) const;
    bool renderDrum(const ParamList& patch, const ScoreNote& note, double secondsPerBeat, Rng& rng,
                    Bus& bus, std::string& error) const;
    void mixInto(Bus& bus, size_t start, const std::vector<float>& mono, const ParamList& patch,
                 double velocity, double panOffset) const;

    double sampleRate_;
};
