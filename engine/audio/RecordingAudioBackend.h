// RecordingAudioBackend.h: an audio backend that plays nothing and records every call, so
// tests can assert which effects and music were started, in order.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Records every call, for tests: each entry is "<call> <argument>".
class RecordingAudioBackend : public AudioBackend {
public:
    std::vector<std::string> calls;
    bool musicPlaying = false;
    bool musicPaused = false;
    // The loop flags of the last playMusic / playEffect, which the entries leave out.
    bool musicLoop = false;
    bool lastEffectLoop = false;

    void preloadMusic(const std::string& p) override;
    void preloadEffect(const std::string& p) override;
    void playMusic(const std::string& p, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return musicPlaying; }
    unsigned playEffect(const std::string& p, bool loop) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void shutdown() override;

private:
    unsigned lastEffectId_ = 0;
};

}  // namespace engine
