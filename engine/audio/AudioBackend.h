// AudioBackend.h: the sound device as the engine sees it. The desktop host plugs in an
// SDL_mixer backend; tests use RecordingAudioBackend; without a backend sound is silent.
#pragma once

#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void preloadMusic(const std::string& fullPath) = 0;
    virtual void preloadEffect(const std::string& fullPath) = 0;
    virtual void playMusic(const std::string& fullPath, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // Music was started and has not been stopped; paused music still counts as playing.
    virtual bool isMusicPlaying() const = 0;
    // Returns an id for the playing effect, 0 when nothing plays.
    virtual unsigned playEffect(const std::string& fullPath, bool loop) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void shutdown() = 0;
};

}  // namespace engine
