// Reverb.h: a small stereo room (parallel damped combs into series all-passes) that gives the
// music loops some air.
#pragma once

#include <cstddef>
#include <vector>

class Reverb {
public:
    // size 0..1 sets the decay, damp 0..1 how quickly the highs fade.
    Reverb(double sampleRate, double size, double damp);
    // Processes the send buffers in place into the wet signal.
    void process(std::vector<float>& left, std::vector<float>& right);

private:
    struct Comb {
        std::vector<float> line;
        size_t pos = 0;
        float store = 0.0f;
    };
    struct AllPass {
        std::vector<float> line;
        size_t pos = 0;
    };
    float run(float in, std::vector<Comb>& combs, std::vector<AllPass>& passes);

    float feedback_;
    float damp_;
    std::vector<Comb> combsL_, combsR_;
    std::vector<AllPass> passesL_, passesR_;
};
