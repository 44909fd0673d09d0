// SdlMixerAudioBackend.cpp: SDL_mixer calls behind the engine's sound interface.
#include "hosts/desktop/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/Log.h"

bool SdlMixerAudioBackend::open() {
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::log("sound: no audio device (%s); playing silently", Mix_GetError());
        return false;
    }
    Mix_AllocateChannels(24);
    open_ = true;
    return true;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() { shutdown(); }

Mix_Music* SdlMixerAudioBackend::music(const std::string& path) {
    auto it = musics_.find(path);
    if (it != musics_.end()) return it->second;
    Mix_Music* m = open_ ? Mix_LoadMUS(path.c_str()) : nullptr;
    if (open_ && !m) engine::log("sound: cannot load music %s (%s)", path.c_str(), Mix_GetError());
    musics_[path] = m;
    return m;
}

Mix_Chunk* SdlMixerAudioBackend::chunk(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = open_ ? Mix_LoadWAV(path.c_str()) : nullptr;
    if (open_ && !c) engine::log("sound: cannot load effect %s (%s)", path.c_str(), Mix_GetError());
    chunks_[path] = c;
    return c;
}

void SdlMixerAudioBackend::preloadMusic(const std::string& p) { music(p); }
void SdlMixerAudioBackend::preloadEffect(const std::string& p) { chunk(p); }

void SdlMixerAudioBackend::playMusic(const std::string& p, bool loop) {
    Mix_Music* m = music(p);
    if (!m) return;
    Mix_PlayMusic(m, loop ? -1 : 1);
    musicStarted_ = true;
}

void SdlMixerAudioBackend::stopMusic() {
    if (open_) Mix_HaltMusic();
    musicStarted_ = false;
}

void SdlMixerAudioBackend::pauseMusic() {
    if (open_) Mix_PauseMusic();
}

void SdlMixerAudioBackend::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}

bool SdlMixerAudioBackend::isMusicPlaying() const { return open_ && musicStarted_ && Mix_PlayingMusic() != 0; }

unsigned SdlMixerAudioBackend::playEffect(const std::string& p, bool loop) {
    Mix_Chunk* c = chunk(p);
    if (!c) return 0;
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    return channel < 0 ? 0 : static_cast<unsigned>(channel) + 1;
}

void SdlMixerAudioBackend::pauseAllEffects() {
    if (open_) Mix_Pause(-1);
}

void SdlMixerAudioBackend::resumeAllEffects() {
    if (open_) Mix_Resume(-1);
}

void SdlMixerAudioBackend::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
}

void SdlMixerAudioBackend::shutdown() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    for (auto& [path, m] : musics_)
        if (m) Mix_FreeMusic(m);
    chunks_.clear();
    musics_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    open_ = false;
}
