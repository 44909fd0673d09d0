// SoundPlayer.cpp: background music and effects over the installed audio backend.
#include "engine/audio/SoundPlayer.h"

#include "engine/io/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/ResourceReporter.h"

namespace engine {
namespace {

std::string resolve(const std::string& file) { return FileUtils::getInstance().fullPathForFilename(file); }

// A sound the game asks for that no search path holds plays as silence; strict runs hear of it.
void checkPresent(const std::string& file) {
    if (file.empty() || FileUtils::getInstance().isFileExist(file)) return;
    log("SoundPlayer: no sound file %s", file.c_str());
    ResourceReporter::report(ResourceKind::Sound, file);
}

}  // namespace

SoundPlayer& SoundPlayer::getInstance() {
    // Never destroyed: the game shuts sound down from its own exit-time cleanup.
    static SoundPlayer* instance = new SoundPlayer();
    return *instance;
}

void SoundPlayer::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (backend_ && !ended_) backend_->shutdown();
    backend_ = std::move(backend);
    ended_ = false;
}

void SoundPlayer::preloadBackgroundMusic(const std::string& file) {
    checkPresent(file);
    if (live()) backend_->preloadMusic(resolve(file));
}

void SoundPlayer::preloadEffect(const std::string& file) {
    checkPresent(file);
    if (live()) backend_->preloadEffect(resolve(file));
}

void SoundPlayer::playBackgroundMusic(const std::string& file, bool loop) {
    // Recorded even when silent: the automation dump shows what the game asked for.
    history_.push_back("music:" + file);
    checkPresent(file);
    if (live()) backend_->playMusic(resolve(file), loop);
}

void SoundPlayer::stopBackgroundMusic() {
    if (live()) backend_->stopMusic();
}

void SoundPlayer::pauseBackgroundMusic() {
    if (live()) backend_->pauseMusic();
}

void SoundPlayer::resumeBackgroundMusic() {
    if (live()) backend_->resumeMusic();
}

bool SoundPlayer::isBackgroundMusicPlaying() const { return live() && backend_->isMusicPlaying(); }

unsigned SoundPlayer::playEffect(const std::string& file, bool loop) {
    history_.push_back("effect:" + file);
    checkPresent(file);
    return live() ? backend_->playEffect(resolve(file), loop) : 0;
}

void SoundPlayer::pauseAllEffects() {
    if (live()) backend_->pauseAllEffects();
}

void SoundPlayer::resumeAllEffects() {
    if (live()) backend_->resumeAllEffects();
}

void SoundPlayer::stopAllEffects() {
    if (live()) backend_->stopAllEffects();
}

void SoundPlayer::end() {
    if (!backend_ || ended_) return;
    backend_->shutdown();
    ended_ = true;
}

}  // namespace engine
