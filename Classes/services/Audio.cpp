// Audio.cpp: the sound switch and its forwarding to the engine's sound player.
#include "services/Audio.h"

#include "engine/audio/SoundPlayer.h"
#include "engine/io/UserDefault.h"

namespace {
// Keeps one lazily created instance whose switch gates playing, pausing and resuming, while
// preloading goes through regardless. The switch is read from the stored settings on construction,
// written to them by each setSound() call, and written once more and flushed on destruction. The
// name of the last requested music is kept even while the switch is off, so that switching on
// later has something to start.
Audio* g_audio = nullptr;
const char* const kSoundKey = "sound";
}  // namespace

Audio::GC Audio::gc;

Audio::GC::~GC() { Audio::destroyInstance(); }

Audio* Audio::sharedAudio() {
    if (!g_audio) g_audio = new Audio();
    return g_audio;
}

void Audio::destroyInstance() {
    delete g_audio;
    // Cleared so that a second call, such as the one gc makes at exit after an explicit destroy,
    // deletes null, and so that sharedAudio() can build a new instance.
    g_audio = nullptr;
}

Audio::Audio() { m_sound = engine::UserDefault::getInstance().getBoolForKey(kSoundKey, true); }

Audio::~Audio() {
    engine::UserDefault::getInstance().setBoolForKey(kSoundKey, m_sound);
    engine::UserDefault::getInstance().flush();
    engine::SoundPlayer::getInstance().end();
}

void Audio::preloadBackgroundMusic(const std::string& file) {
    engine::SoundPlayer::getInstance().preloadBackgroundMusic(file);
}

void Audio::preloadEffect(const std::string& file) { engine::SoundPlayer::getInstance().preloadEffect(file); }

void Audio::playBackgroundMusic(const std::string& file) {
    m_currentMusic = file;
    if (m_sound) engine::SoundPlayer::getInstance().playBackgroundMusic(file, true);
}

void Audio::playEffect(const std::string& file) {
    if (m_sound) engine::SoundPlayer::getInstance().playEffect(file, false);
}

void Audio::pauseMusic() {
    if (m_sound) engine::SoundPlayer::getInstance().pauseBackgroundMusic();
}

void Audio::resumeMusic() {
    if (m_sound) engine::SoundPlayer::getInstance().resumeBackgroundMusic();
}

void Audio::pauseAllEffect() {
    if (m_sound) engine::SoundPlayer::getInstance().pauseAllEffects();
}

void Audio::resumeAllEffect() {
    if (m_sound) engine::SoundPlayer::getInstance().resumeAllEffects();
}

void Audio::pauseAllAudio() {
    pauseMusic();
    pauseAllEffect();
}

void Audio::resumeAllAudio() {
    resumeMusic();
    resumeAllEffect();
}

void Audio::setSound(bool on) {
    engine::SoundPlayer& player = engine::SoundPlayer::getInstance();
    if (on) {
        // Set before the branches below, because resumeMusic() does nothing while the switch is
        // off.
        m_sound = true;
        if (player.isBackgroundMusicPlaying())
            resumeMusic();
        else if (!m_currentMusic.empty())
            player.playBackgroundMusic(m_currentMusic, true);
    } else {
        // Straight to the player: pauseMusic() forwards only while the switch is on, and
        // switching off pauses whatever the switch was before.
        m_sound = false;
        player.pauseBackgroundMusic();
    }
    engine::UserDefault::getInstance().setBoolForKey(kSoundKey, m_sound);
}
