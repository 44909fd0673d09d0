// SoundPlayerTest.cpp: the sound player over the recording backend (resolved paths, the
// history of names as the game gave them, music state) and silence without a backend.
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/io/FileUtils.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SoundPlayer.h"
#include "engine_services/ServicesState.h"
#include "support/TestSupport.h"

namespace {

using engine::RecordingAudioBackend;
using engine::SoundPlayer;
using Strings = std::vector<std::string>;

// Gives each test the shared player with a fresh recording backend and an empty history. The
// player is a singleton, so whatever a test leaves in it would reach the next one; TearDown
// therefore drops both the backend and the history.
class SoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(tmp.file("res/sound"));
        testsupport::writeFile(tmp.file("res/sound/hit.mp3"), "x");
        testsupport::writeFile(tmp.file("res/sound/bg.mp3"), "x");
        // With res as the search path, sound/hit.mp3 resolves to res/sound/hit.mp3 under the
        // temporary directory, while sound/missing.mp3 has no file to resolve to.
        engine::FileUtils::getInstance().setSearchPaths({tmp.file("res")});
        auto backend = std::make_unique<RecordingAudioBackend>();
        // Taken before the move, which empties backend. The player owns the object from then on,
        // so rec is valid only until the backend is replaced or removed.
        rec = backend.get();
        player.setBackend(std::move(backend));
        player.clearHistory();
    }
    void TearDown() override {
        player.setBackend(nullptr);
        // Removing the backend leaves the history in place, so it needs its own call.
        player.clearHistory();
    }
    servicestest::FileUtilsState restore;
    testsupport::TempDir tmp;
    SoundPlayer& player = SoundPlayer::getInstance();
    RecordingAudioBackend* rec = nullptr;
};

TEST_F(SoundPlayerTest, BackendGetsResolvedPathsHistoryKeepsTheGivenNames) {
    const std::string res = tmp.file("res/");
    player.preloadEffect("sound/hit.mp3");
    player.preloadBackgroundMusic("sound/bg.mp3");
    player.playBackgroundMusic("sound/bg.mp3", true);
    EXPECT_TRUE(rec->musicLoop);
    const unsigned first = player.playEffect("sound/hit.mp3");
    // A file that cannot be found is still passed on, under the name as given, and still gets a
    // nonzero id of its own.
    const unsigned second = player.playEffect("sound/missing.mp3", true);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    EXPECT_TRUE(rec->lastEffectLoop);
    EXPECT_EQ(rec->calls, (Strings{"preloadEffect " + res + "sound/hit.mp3", "preloadMusic " + res + "sound/bg.mp3",
                                   "playMusic " + res + "sound/bg.mp3", "playEffect " + res + "sound/hit.mp3",
                                   "playEffect sound/missing.mp3"}));
    // Five calls reached the backend but only three names are here: preloading is not recorded,
    // and a played name carries a music: or effect: prefix.
    EXPECT_EQ(player.history(), (Strings{"music:sound/bg.mp3", "effect:sound/hit.mp3", "effect:sound/missing.mp3"}));
}

TEST_F(SoundPlayerTest, MusicStateFollowsPauseResumeAndStop) {
    EXPECT_FALSE(player.isBackgroundMusicPlaying());
    player.pauseBackgroundMusic();  // nothing plays: nothing is paused
    EXPECT_FALSE(rec->musicPaused);
    player.resumeBackgroundMusic();
    EXPECT_FALSE(player.isBackgroundMusicPlaying());

    player.playBackgroundMusic("sound/bg.mp3", false);
    EXPECT_FALSE(rec->musicLoop);
    EXPECT_TRUE(player.isBackgroundMusicPlaying());
    // Paused music still counts as playing, so the sound switch resumes it, not restarts it.
    player.pauseBackgroundMusic();
    EXPECT_TRUE(player.isBackgroundMusicPlaying());
    EXPECT_TRUE(rec->musicPaused);
    player.resumeBackgroundMusic();
    EXPECT_TRUE(player.isBackgroundMusicPlaying());
    EXPECT_FALSE(rec->musicPaused);
    player.stopBackgroundMusic();
    EXPECT_FALSE(player.isBackgroundMusicPlaying());
    EXPECT_FALSE(rec->musicPlaying);

    player.pauseAllEffects();
    player.resumeAllEffects();
    player.stopAllEffects();
    const std::string bg = "playMusic " + tmp.file("res/sound/bg.mp3");
    // The first pauseMusic and resumeMusic come from the calls made before any music started: the
    // player forwards those too, and the backend's state stays unchanged.
    EXPECT_EQ(rec->calls, (Strings{"pauseMusic", "resumeMusic", bg, "pauseMusic", "resumeMusic", "stopMusic",
                                   "pauseAllEffects", "resumeAllEffects", "stopAllEffects"}));
}

TEST_F(SoundPlayerTest, WithoutABackendNothingPlaysButTheHistoryIsKept) {
    player.setBackend(nullptr);  // destroys the recording backend
    rec = nullptr;
    player.preloadEffect("sound/hit.mp3");
    player.playBackgroundMusic("sound/bg.mp3", true);
    EXPECT_FALSE(player.isBackgroundMusicPlaying());
    // Zero is the id for an effect that did not start.
    EXPECT_EQ(player.playEffect("sound/hit.mp3"), 0u);
    player.pauseBackgroundMusic();
    player.resumeBackgroundMusic();
    player.stopBackgroundMusic();
    player.pauseAllEffects();
    player.resumeAllEffects();
    player.stopAllEffects();
    player.end();
    EXPECT_EQ(player.history(), (Strings{"music:sound/bg.mp3", "effect:sound/hit.mp3"}));
}

TEST_F(SoundPlayerTest, EndShutsTheBackendDownAndSilencesThePlayer) {
    player.playBackgroundMusic("sound/bg.mp3", true);
    player.end();
    // rec is still read here, so end() has to shut the backend down without destroying it.
    EXPECT_EQ(rec->calls.back(), "shutdown");
    EXPECT_FALSE(player.isBackgroundMusicPlaying());
    const size_t callsAtEnd = rec->calls.size();
    EXPECT_EQ(player.playEffect("sound/hit.mp3"), 0u);
    player.end();
    // Neither the effect nor the second end() reached the backend, so shutdown is not sent twice.
    EXPECT_EQ(rec->calls.size(), callsAtEnd);
    EXPECT_EQ(player.history().back(), "effect:sound/hit.mp3");

    // Replacing a live backend shuts the old one down first.
    auto next = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend* second = next.get();
    player.setBackend(std::move(next));
    player.playEffect("sound/hit.mp3");
    // The new backend has recorded just this effect: music started on the old one is not replayed.
    EXPECT_EQ(second->calls, (Strings{"playEffect " + tmp.file("res/sound/hit.mp3")}));
}

}  // namespace
