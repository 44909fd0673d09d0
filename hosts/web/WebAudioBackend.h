// WebAudioBackend.h: the browser's sound device: background music and effects through Web
// Audio (js/library_audio.js holds the JavaScript side).
//
// Files are read from the page's file system and decoded by the browser on first use
// (decoding is asynchronous: a sound asked for before its decoding is done starts when it
// is, music from its start, an effect only if it is still timely). Browsers start sound only
// after the person's first touch, click or key: until then the audio context is suspended
// and plays nothing; the page resumes it at that first gesture.
#pragma once

#include <string>

#include "engine/audio/AudioBackend.h"

class WebAudioBackend : public engine::AudioBackend {
public:
    // Creates the audio context; false (with a log line) when the browser has no Web Audio.
    bool open();
    ~WebAudioBackend() override;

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
    bool open_ = false;
    bool musicStarted_ = false;
};
