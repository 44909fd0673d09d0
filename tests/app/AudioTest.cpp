// AudioTest.cpp: the sound switch: remembered music, resume rather than restart, nothing
// played while off, and the stored "sound" setting.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "services/Audio.h"
#include "engine/io/FileUtils.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/io/UserDefault.h"
#include "support/TestSupport.h"

namespace {

// Drives the Audio singleton over a backend that only records its calls as text, so a test can
// check what was asked for and in which order. The switch is read from and written to UserDefault,
// which SetUp points at a temporary folder so that each test starts with nothing stored.
// SoundPlayer owns the backend; rec is a plain pointer into it and is valid only while that
// backend lives.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance().setWritablePath(dir.path());
        // The path is set before the reset, so the settings are next read from the empty folder.
        engine::UserDefault::reset();
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        rec = backend.get();
        engine::SoundPlayer::getInstance().setBackend(std::move(backend));
        Audio::destroyInstance();
    }
    void TearDown() override {
        Audio::destroyInstance();
        engine::SoundPlayer::getInstance().setBackend(nullptr);
        engine::UserDefault::reset();
    }
    // Matches only at the start of a call, so trailing arguments do not matter and a short prefix
    // gathers several calls: "pause" counts both pauseMusic and pauseAllEffects.
    size_t count(const std::string& prefix) const {
        size_t n = 0;
        for (const auto& c : rec->calls)
            if (c.rfind(prefix, 0) == 0) ++n;
        return n;
    }
    testsupport::TempDir dir;
    engine::RecordingAudioBackend* rec = nullptr;
};

TEST_F(AudioTest, SwitchedOffPlaysNothingButRemembersTheMusic) {
    // Stored before the first sharedAudio call, because a new instance takes its switch from this
    // key.
    engine::UserDefault::getInstance().setBoolForKey("sound", false);
    Audio* audio = Audio::sharedAudio();
    EXPECT_FALSE(audio->getSound());
    audio->playBackgroundMusic("sound/menu.mp3");
    audio->playEffect("sound/click.mp3");
    audio->pauseMusic();
    audio->resumeAllEffect();
    EXPECT_EQ(count("playMusic"), 0u);
    EXPECT_EQ(count("playEffect"), 0u);
    EXPECT_EQ(count("pause"), 0u);
    EXPECT_EQ(count("resume"), 0u);
    EXPECT_EQ(audio->getCurrentMusic(), "sound/menu.mp3");

    // No music has been started yet, so switching on must play the remembered file rather than
    // resume.
    audio->setSound(true);
    ASSERT_EQ(count("playMusic"), 1u);
    EXPECT_NE(rec->calls.back().find("sound/menu.mp3"), std::string::npos);
    // Background music loops however it was started: the menu music must not end after one pass.
    EXPECT_TRUE(rec->musicLoop);
    // The default passed here is the opposite of the expected value, so a key that was never
    // written fails as well.
    EXPECT_TRUE(engine::UserDefault::getInstance().getBoolForKey("sound", false));
}

TEST_F(AudioTest, SwitchingOnAgainResumesPausedMusicInsteadOfRestarting) {
    Audio* audio = Audio::sharedAudio();
    // With nothing stored the sound is on.
    EXPECT_TRUE(audio->getSound());
    audio->playBackgroundMusic("sound/game.mp3");
    EXPECT_EQ(count("playMusic"), 1u);
    audio->setSound(false);
    EXPECT_EQ(count("pauseMusic"), 1u);
    EXPECT_FALSE(engine::UserDefault::getInstance().getBoolForKey("sound", true));
    audio->setSound(true);
    EXPECT_EQ(count("resumeMusic"), 1u);
    // Still the one call from the start: the music went on instead of beginning again.
    EXPECT_EQ(count("playMusic"), 1u);
}

// Switching off pauses the music whatever the switch was before: this pause is not one of
// the calls that the switch silences.
TEST_F(AudioTest, SwitchingOffPausesTheMusicEvenWhenAlreadyOff) {
    for (bool storedOn : {true, false}) {
        SCOPED_TRACE(storedOn ? "was on" : "was off");
        Audio::destroyInstance();  // a new start: this also ends the player, so a new one
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        rec = backend.get();
        engine::SoundPlayer::getInstance().setBackend(std::move(backend));
        engine::UserDefault::getInstance().setBoolForKey("sound", storedOn);
        Audio* audio = Audio::sharedAudio();
        audio->setSound(false);
        // Comparing the whole list also rules out any further call, such as a second pause.
        EXPECT_EQ(rec->calls, std::vector<std::string>{"pauseMusic"});
        EXPECT_FALSE(audio->getSound());
        EXPECT_FALSE(engine::UserDefault::getInstance().getBoolForKey("sound", true));
    }
}

TEST_F(AudioTest, EffectsPlayOnceAndAllAudioPausesMusicThenEffects) {
    Audio* audio = Audio::sharedAudio();
    audio->playEffect("sound/hit.mp3");
    ASSERT_EQ(count("playEffect"), 1u);
    // Dropping the earlier playEffect lets the comparison below check the exact order of the four
    // calls.
    rec->calls.clear();
    audio->pauseAllAudio();
    audio->resumeAllAudio();
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"pauseMusic", "pauseAllEffects", "resumeMusic", "resumeAllEffects"}));
}

TEST_F(AudioTest, DestructionStoresAndFlushesTheSwitch) {
    Audio::sharedAudio()->setSound(false);
    Audio::destroyInstance();
    // Forgets the values in memory, so the next read succeeds only if destroyInstance wrote them
    // to the file.
    engine::UserDefault::reset();  // a new start reads the file again
    EXPECT_FALSE(engine::UserDefault::getInstance().getBoolForKey("sound", true));
    EXPECT_FALSE(Audio::sharedAudio()->getSound());
}

}  // namespace
