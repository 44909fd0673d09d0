// StartUpTest.cpp: the game as a new player starts it: from a fresh data directory the
// start-up loading screen runs, then the main menu is shown on the frame its steps predict,
// with the packaged database copied and not one picture, atlas or file missing.
#include <filesystem>

#include "StartScreensFixture.h"
#include "screens/WelcomeScreen.h"

namespace startscreens {
namespace {

class StartUpTest : public StartScreensTest {
protected:
    void TearDown() override {
        engine::GLView::setSharedOpenGLView(nullptr);
        StartScreensTest::TearDown();
    }
};

TEST_F(StartUpTest, AFreshStartReachesTheMenuOnThePredictedFrameWithEveryFileFound) {
    engine::Director::getInstance()->reset();
    engine::GLView::setSharedOpenGLView(view_.get());
    ASSERT_FALSE(std::filesystem::exists(dir_.file("rallyhawk.db")));
    testsupport::LogCapture log;
    GameApp app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    testsupport::stepFrames(1);
    LoadRes* loading = running<LoadRes>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getLoadingType(), LOADING_START);
    // Sounds, purge and six atlases, one step per 0.05 s, and the update that leaves: the
    // menu comes with the ninth update, 27 frames after the start.
    const int predicted = 3 * (loading->getTotalSteps() + 1);
    EXPECT_EQ(predicted, 27);
    testsupport::stepFrames(predicted - 2);
    EXPECT_EQ(running<WelcomeScreen>(), nullptr);
    EXPECT_EQ(running<LoadRes>()->getPercentLabel()->getString(), "100%");
    testsupport::stepFrames(1);
    WelcomeScreen* menu = running<WelcomeScreen>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), static_cast<unsigned>(predicted));
    EXPECT_TRUE(std::filesystem::exists(dir_.file("rallyhawk.db")));  // copied on the first start
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("cannot"), std::string::npos) << line;
        EXPECT_EQ(line.find("no sprite"), std::string::npos) << line;
    }
    // The menu's tune plays (the sound is on by default).
    ASSERT_FALSE(audio_->calls.empty());
    EXPECT_NE(audio_->calls.back().find("playMusic"), std::string::npos);
    EXPECT_NE(audio_->calls.back().find("sound/menu.mp3"), std::string::npos);
    engine::Director::getInstance()->reset();
}

}  // namespace
}  // namespace startscreens
