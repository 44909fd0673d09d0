// SdlMixerAudioBackend.h: the desktop sound device: background music and effects through
// SDL_mixer. Files are decoded on first use and kept until shutdown.
#pragma once

#include <map>
#include <string>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

class SdlMixerAudioBackend : public engine::AudioBackend {
public:
    // Opens the audio device; false (with a log line) when there is none.
    bool open();
    ~SdlMixerAudioBackend() override;

    void preloadMusic(const std::string& fullPath) override;
    void preloadEffect(const std::string& fullPath) override;
    void playMusic(const std::string& fullPath, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    unsigned playEffect(const std::string& fullPath, bool loop) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void shutdown() override;

private:
    Mix_Music* music(const std::string& path);
    Mix_Chunk* chunk(const std::string& path);
    bool open_ = false;
    std::map<std::string, Mix_Music*> musics_;
    std::map<std::string, Mix_Chunk*> chunks_;
    bool musicStarted_ = false;
};
