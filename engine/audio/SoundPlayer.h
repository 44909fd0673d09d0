// SoundPlayer.h: the engine's sound player (background music and effects) over the
// installed AudioBackend. File names are resource paths, resolved through FileUtils.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SoundPlayer {
public:
    static SoundPlayer& getInstance();

    // Takes ownership; null means silence.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* backend() const { return backend_.get(); }

    void preloadBackgroundMusic(const std::string& file);
    void preloadEffect(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    unsigned playEffect(const std::string& file, bool loop = false);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    // Shuts the backend down; the player is silent from then on until a new backend is set.
    // The backend stays readable through backend() so tests can see the shutdown.
    void end();

    // Every effect and music started so far, in order, as "effect:<file>" / "music:<file>"
    // (resource names as given). The automation dump shows it.
    const std::vector<std::string>& history() const { return history_; }
    void clearHistory() { history_.clear(); }

private:
    SoundPlayer() = default;
    bool live() const { return backend_ && !ended_; }
    std::unique_ptr<AudioBackend> backend_;
    bool ended_ = false;
    std::vector<std::string> history_;
};

}  // namespace engine
