// SdlMixerAudioBackend.cpp: SDL_mixer calls behind the engine's sound interface.
//
// SDL_mixer is loaded when a sound device is opened, not linked: with its codecs it pulls in
// some twenty shared libraries, which a headless run (no sound device) would otherwise map
// and relocate at every start. The functions used are looked up once, by name, from its
// library; without the library the game plays silently, as without a sound device.
#include "hosts/desktop/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <type_traits>

#include "engine/core/Log.h"
#include "hosts/desktop/SdlLibrary.h"

namespace {

// The SDL_mixer functions this backend calls, resolved from the loaded library.
struct MixerFunctions {
    // The slots take their types from the SDL_mixer header through decltype, which does not
    // evaluate its operand and so creates no link-time reference to the library. They may be
    // called only after loadMixer has returned true; the backend's methods ensure this by checking
    // open_ or holding a loaded sound.
    decltype(&Mix_Init) init = nullptr;
    decltype(&Mix_Quit) quit = nullptr;
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadMUS) loadMus = nullptr;
    decltype(&Mix_LoadWAV_RW) loadWavRw = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_FreeMusic) freeMusic = nullptr;
    decltype(&Mix_PlayMusic) playMusic = nullptr;
    decltype(&Mix_HaltMusic) haltMusic = nullptr;
    decltype(&Mix_PauseMusic) pauseMusic = nullptr;
    decltype(&Mix_ResumeMusic) resumeMusic = nullptr;
    decltype(&Mix_PlayingMusic) playingMusic = nullptr;
    decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Pause) pause = nullptr;
    decltype(&Mix_Resume) resume = nullptr;
};

MixerFunctions g_mix;

// Loads the library and every function once; false (logged) when any is missing.
bool loadMixer() {
    static int state = 0;  // 0 not tried, 1 loaded, -1 unavailable
    if (state != 0) return state > 0;
    // Marked unavailable before the attempt, so each early return below leaves that answer in
    // place and later calls neither retry nor log again.
    state = -1;
    void* library = nullptr;
    // The names are tried in order and the first that loads wins: the versioned Linux name, the
    // development link, then the macOS and Windows names.
    for (const char* name : {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so", "libSDL2_mixer-2.0.0.dylib", "SDL2_mixer.dll"})
        if ((library = sdl().SDL_LoadObject(name))) break;
    if (!library) {
        engine::logWarning("sound: SDL_mixer is not installed (%s); playing silently", sdl().SDL_GetError());
        return false;
    }
    bool all = true;
    // Takes the slot by reference and casts the looked-up address to that slot's own type;
    // decltype(function) is a reference here, which is why it is stripped first. A missing
    // function does not end the binding, so every absent name gets its own log line.
    auto bind = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(sdl().SDL_LoadFunction(library, name));
        if (!function) {
            engine::logWarning("sound: SDL_mixer has no %s; playing silently", name);
            all = false;
        }
    };
    bind(g_mix.init, "Mix_Init");
    bind(g_mix.quit, "Mix_Quit");
    bind(g_mix.openAudio, "Mix_OpenAudio");
    bind(g_mix.closeAudio, "Mix_CloseAudio");
    bind(g_mix.allocateChannels, "Mix_AllocateChannels");
    bind(g_mix.loadMus, "Mix_LoadMUS");
    bind(g_mix.loadWavRw, "Mix_LoadWAV_RW");
    bind(g_mix.freeChunk, "Mix_FreeChunk");
    bind(g_mix.freeMusic, "Mix_FreeMusic");
    bind(g_mix.playMusic, "Mix_PlayMusic");
    bind(g_mix.haltMusic, "Mix_HaltMusic");
    bind(g_mix.pauseMusic, "Mix_PauseMusic");
    bind(g_mix.resumeMusic, "Mix_ResumeMusic");
    bind(g_mix.playingMusic, "Mix_PlayingMusic");
    bind(g_mix.playChannelTimed, "Mix_PlayChannelTimed");
    bind(g_mix.haltChannel, "Mix_HaltChannel");
    bind(g_mix.pause, "Mix_Pause");
    bind(g_mix.resume, "Mix_Resume");
    // Some slots may be null at this point, so state stays at -1 and open() keeps refusing.
    if (!all) return false;
    state = 1;
    return true;
}

}  // namespace

// Sets open_ only after the library, the device and the channels are ready. A false return leaves
// the object usable: loads then give null and the playback calls do nothing.
bool SdlMixerAudioBackend::open() {
    if (!loadMixer()) return false;
    g_mix.init(MIX_INIT_MP3);
    if (g_mix.openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::log("sound: no audio device (%s); playing silently", sdl().SDL_GetError());
        return false;
    }
    // At most 24 effects sound at once; music does not take one of these channels.
    g_mix.allocateChannels(24);
    open_ = true;
    return true;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() { shutdown(); }

// Returns the cached music, loading it on first use. A null result is cached as well, so a file
// that fails to load is tried and logged once. A non-null result implies an open device, because
// loading needs open_ and shutdown empties the map.
Mix_Music* SdlMixerAudioBackend::music(const std::string& path) {
    auto it = musics_.find(path);
    if (it != musics_.end()) return it->second;
    Mix_Music* m = open_ ? g_mix.loadMus(path.c_str()) : nullptr;
    if (open_ && !m) engine::log("sound: cannot load music %s (%s)", path.c_str(), sdl().SDL_GetError());
    musics_[path] = m;
    return m;
}

Mix_Chunk* SdlMixerAudioBackend::chunk(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    // The final 1 makes SDL_mixer close the file stream itself, whether or not the decoding
    // succeeds.
    Mix_Chunk* c = open_ ? g_mix.loadWavRw(sdl().SDL_RWFromFile(path.c_str(), "rb"), 1) : nullptr;
    if (open_ && !c) engine::log("sound: cannot load effect %s (%s)", path.c_str(), sdl().SDL_GetError());
    chunks_[path] = c;
    return c;
}

void SdlMixerAudioBackend::preloadMusic(const std::string& p) { music(p); }
void SdlMixerAudioBackend::preloadEffect(const std::string& p) { chunk(p); }

void SdlMixerAudioBackend::playMusic(const std::string& p, bool loop) {
    Mix_Music* m = music(p);
    if (!m) return;
    // For music the count is the number of plays: -1 repeats without end and 1 plays once. Effects
    // count differently, see playEffect.
    g_mix.playMusic(m, loop ? -1 : 1);
    musicStarted_ = true;
}

void SdlMixerAudioBackend::stopMusic() {
    if (open_) g_mix.haltMusic();
    musicStarted_ = false;
}

void SdlMixerAudioBackend::pauseMusic() {
    if (open_) g_mix.pauseMusic();
}

void SdlMixerAudioBackend::resumeMusic() {
    if (open_) g_mix.resumeMusic();
}

// The open_ test comes first because the function slot may be null without a loaded library. The
// mixer is asked too, so a tune that has run out reads as not playing although musicStarted_ is
// still set.
bool SdlMixerAudioBackend::isMusicPlaying() const { return open_ && musicStarted_ && g_mix.playingMusic() != 0; }

unsigned SdlMixerAudioBackend::playEffect(const std::string& p, bool loop) {
    Mix_Chunk* c = chunk(p);
    if (!c) return 0;
    // The first -1 picks any free channel and the last sets no time limit. The loop count here is
    // of extra repeats, so 0 plays the effect once.
    const int channel = g_mix.playChannelTimed(-1, c, loop ? -1 : 0, -1);
    // Channels count from 0, so one is added to keep 0 free as the answer for nothing played:
    // channel 0 gives 1, channel 23 gives 24, and -1 (no free channel) gives 0.
    return channel < 0 ? 0 : static_cast<unsigned>(channel) + 1;
}

void SdlMixerAudioBackend::pauseAllEffects() {
    // Channel -1 addresses all effect channels; music is paused separately.
    if (open_) g_mix.pause(-1);
}

void SdlMixerAudioBackend::resumeAllEffects() {
    if (open_) g_mix.resume(-1);
}

void SdlMixerAudioBackend::stopAllEffects() {
    if (open_) g_mix.haltChannel(-1);
}

void SdlMixerAudioBackend::shutdown() {
    // Makes a second call harmless, as when the destructor follows an explicit shutdown.
    if (!open_) return;
    // Playback stops before the sounds are freed, and they are freed while the device is still
    // open. Closing the device and then quitting the library come last.
    g_mix.haltChannel(-1);
    g_mix.haltMusic();
    for (auto& [path, c] : chunks_)
        if (c) g_mix.freeChunk(c);
    for (auto& [path, m] : musics_)
        if (m) g_mix.freeMusic(m);
    chunks_.clear();
    musics_.clear();
    g_mix.closeAudio();
    g_mix.quit();
    open_ = false;
}
