// WebAudioBackend.cpp: the engine's sound calls handed to the page's Web Audio side.
#include "hosts/web/WebAudioBackend.h"

#include "engine/core/Log.h"

extern "C" {
// js/library_audio.js
int rh_audio_open();
void rh_audio_load(const char* path, int music);
// The last argument picks the channel: playMusic passes 1 and playEffect passes 0.
int rh_audio_play(const char* path, int loop, int music);
void rh_audio_music(int what);    // 0 stop, 1 pause, 2 resume
void rh_audio_effects(int what);  // 0 stop, 1 pause, 2 resume
void rh_audio_close();
int rh_audio_music_playing();
}

bool WebAudioBackend::open() {
    // Every call below that reaches the page checks this flag first, so a failed open leaves them
    // doing nothing.
    open_ = rh_audio_open() != 0;
    if (!open_) engine::log("sound: this browser has no Web Audio; playing silently");
    return open_;
}

WebAudioBackend::~WebAudioBackend() { shutdown(); }

void WebAudioBackend::preloadMusic(const std::string& p) {
    if (open_) rh_audio_load(p.c_str(), 1);
}

void WebAudioBackend::preloadEffect(const std::string& p) {
    if (open_) rh_audio_load(p.c_str(), 0);
}

void WebAudioBackend::playMusic(const std::string& p, bool loop) {
    if (!open_) return;
    // A zero result leaves the flag as it was, so a failed start does not clear an earlier
    // success.
    if (rh_audio_play(p.c_str(), loop ? 1 : 0, 1) != 0) musicStarted_ = true;
}

void WebAudioBackend::stopMusic() {
    if (open_) rh_audio_music(0);
    musicStarted_ = false;
}

void WebAudioBackend::pauseMusic() {
    // musicStarted_ stays set through a pause, so isMusicPlaying still asks the page.
    if (open_) rh_audio_music(1);
}

void WebAudioBackend::resumeMusic() {
    if (open_) rh_audio_music(2);
}

// The page is asked last, only once the device is open and some music has started since the last
// stop.
bool WebAudioBackend::isMusicPlaying() const { return open_ && musicStarted_ && rh_audio_music_playing() != 0; }

unsigned WebAudioBackend::playEffect(const std::string& p, bool loop) {
    if (!open_) return 0;
    return static_cast<unsigned>(rh_audio_play(p.c_str(), loop ? 1 : 0, 0));
}

void WebAudioBackend::pauseAllEffects() {
    if (open_) rh_audio_effects(1);
}

void WebAudioBackend::resumeAllEffects() {
    if (open_) rh_audio_effects(2);
}

void WebAudioBackend::stopAllEffects() {
    if (open_) rh_audio_effects(0);
}

void WebAudioBackend::shutdown() {
    // Makes a second call harmless: after an explicit shutdown, the destructor's call returns here
    // and the page is closed once.
    if (!open_) return;
    rh_audio_close();
    open_ = false;
    musicStarted_ = false;
}
