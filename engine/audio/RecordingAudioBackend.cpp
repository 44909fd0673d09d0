// RecordingAudioBackend.cpp: the silent audio backend that records its calls for tests.
#include "engine/audio/RecordingAudioBackend.h"

namespace engine {

// Plays nothing: each call appends a line of text to one list, in call order, while the music
// calls also move two flags that mimic a player's state. Loop arguments go to separate fields.
// Effects get rising ids but are not tracked, so pausing or stopping them only leaves a line.
void RecordingAudioBackend::preloadMusic(const std::string& p) { calls.push_back("preloadMusic " + p); }

void RecordingAudioBackend::preloadEffect(const std::string& p) { calls.push_back("preloadEffect " + p); }

void RecordingAudioBackend::playMusic(const std::string& p, bool loop) {
    calls.push_back("playMusic " + p);
    musicPlaying = true;
    musicPaused = false;
    musicLoop = loop;
}

void RecordingAudioBackend::stopMusic() {
    calls.push_back("stopMusic");
    musicPlaying = false;
    musicPaused = false;
}

void RecordingAudioBackend::pauseMusic() {
    calls.push_back("pauseMusic");
    // Pausing silence leaves nothing to resume, as a real device would.
    if (musicPlaying) musicPaused = true;
}

void RecordingAudioBackend::resumeMusic() {
    calls.push_back("resumeMusic");
    musicPaused = false;
}

unsigned RecordingAudioBackend::playEffect(const std::string& p, bool loop) {
    calls.push_back("playEffect " + p);
    lastEffectLoop = loop;
    // After the largest unsigned value the first increment wraps to 0 and the second gives 1.
    if (++lastEffectId_ == 0) ++lastEffectId_;  // 0 means "nothing plays"
    return lastEffectId_;
}

void RecordingAudioBackend::pauseAllEffects() { calls.push_back("pauseAllEffects"); }

void RecordingAudioBackend::resumeAllEffects() { calls.push_back("resumeAllEffects"); }

void RecordingAudioBackend::stopAllEffects() { calls.push_back("stopAllEffects"); }

// Resets only the music state; the recorded calls stay readable afterwards.
void RecordingAudioBackend::shutdown() {
    calls.push_back("shutdown");
    musicPlaying = false;
    musicPaused = false;
}

}  // namespace engine
