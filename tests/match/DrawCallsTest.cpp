// DrawCallsTest.cpp: how many draw calls a match frame costs with the real content, read from
// the renderer's per-frame figures: a whole seeded match played by the bot, as the desktop
// host plays `--seed 7 --match 3:5 --autoplay` (the first-match tip included), every frame
// counted. Rally frames stay within 8 calls, frames under the round banner within 10. On a
// failure the worst frame's calls are listed with their pictures.
#include "MatchFixture.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/nodes/LayerColor.h"
#include "engine/nodes/MotionStreak.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/MenuFocus.h"
#include "Shared/GameRandom.h"

namespace matchtest {
namespace {

class DrawCallsTest : public MatchTest {};

struct Worst {
    unsigned calls = 0;
    int frame = 0;
    std::string listing;
};

std::string listCalls(const engine::NullRenderer& r) {
    std::string out;
    for (const auto& c : r.lastFrameCalls()) {
        char line[160];
        std::snprintf(line, sizeof line, "\n  %s, %s, %u triangles, blend %x/%x",
                      c.texture ? (c.texture->getKey().empty() ? "(label)" : c.texture->getKey().c_str()) : "(none)",
                      c.program.c_str(), c.triangles, c.blend.src, c.blend.dst);
        out += line;
    }
    return out;
}

bool bannerShown(GameScene* match) {
    for (engine::Node* child : match->getChildren())
        if (child->getZOrder() == 1002 && dynamic_cast<engine::LayerColor*>(child) && child->isVisible()) return true;
    return false;
}

TEST_F(DrawCallsTest, AWholeMatchDrawsRallyFramesInEightCallsAndBannerFramesInTen) {
    engine::UserDefault::getInstance().setBoolForKey("first_play", true);
    GameRandom::seedAll(7);
    auto* renderer = dynamic_cast<engine::NullRenderer*>(engine::Director::getInstance()->getRenderer());
    ASSERT_NE(renderer, nullptr);
    renderer->setRecording(true);
    GameScene* match = start(3, 5, true, 7);
    ASSERT_NE(match, nullptr);

    Worst rally, banner;
    int bannerFrames = 0, rallyFrames = 0, streakFrames = 0;
    for (int frame = 2; frame < 60 * 60 * 15 && !match->isMatchOver(); ++frame) {
        testsupport::stepFrames(1);
        // The frame that ends the match opens the result screen: no longer a match frame.
        if (match->isMatchOver()) break;
        const unsigned calls = renderer->lastFrameStats().drawCalls;
        const bool underBanner = bannerShown(match);
        Worst& worst = underBanner ? banner : rally;
        ++(underBanner ? bannerFrames : rallyFrames);
        if (auto* streak = dynamic_cast<engine::MotionStreak*>(testsupport::findByClass(match, "MotionStreak")))
            if (streak->isVisible() && streak->getPointCount() >= 2) ++streakFrames;
        if (calls > worst.calls) worst = {calls, frame, listCalls(*renderer)};
        if (frame == 400) {
            // The frame the host's screenshots compare: the scoreboard's digits and the streak
            // come from the match atlas, not from files of their own.
            EXPECT_EQ(match->getPointLabel1()->getTexture()->getKey(), "gameEquip.png");
            EXPECT_LE(calls, 4u) << "frame 400:" << listCalls(*renderer);
        }
    }
    ASSERT_TRUE(match->isMatchOver());
    std::printf("%d frames: %d rally (at most %u calls), %d under the banner (at most %u)\n", rallyFrames + bannerFrames,
                rallyFrames, rally.calls, bannerFrames, banner.calls);
    EXPECT_GT(bannerFrames, 100);
    EXPECT_GT(rallyFrames, 1000);
    EXPECT_GT(streakFrames, 1000);
    EXPECT_LE(rally.calls, 8u) << "worst rally frame " << rally.frame << ":" << rally.listing;
    EXPECT_LE(banner.calls, 10u) << "worst banner frame " << banner.frame << ":" << banner.listing;
}

// Headless frames are counted without building vertex data; every figure of every frame of a
// whole match must still be what a frame that builds its geometry reports.
TEST_F(DrawCallsTest, CountedFramesReportExactlyTheFiguresOfBuiltFrames) {
    GameRandom::seedAll(7);
    auto* counting = dynamic_cast<engine::NullRenderer*>(engine::Director::getInstance()->getRenderer());
    ASSERT_NE(counting, nullptr);
    counting->setRecording(false);
    ASSERT_FALSE(counting->buildsGeometry());
    engine::NullRenderer built;
    built.setRecording(true);
    GameScene* match = start(3, 5, true, 7);
    ASSERT_NE(match, nullptr);
    int frames = 0;
    unsigned differing = 0;
    for (int frame = 2; frame < 60 * 60 * 15 && !match->isMatchOver(); ++frame, ++frames) {
        testsupport::stepFrames(1);
        engine::Director* director = engine::Director::getInstance();
        built.beginFrame(counting->framePixels(), counting->viewportPixels(), counting->designSize(),
                         engine::Color4F(0, 0, 0, 1));
        director->getRunningScene()->visit(&built, engine::AffineTransform::identity());
        director->getMenuFocus()->draw(&built);
        built.endFrame();
        const auto& a = counting->lastFrameStats();
        const auto& b = built.lastFrameStats();
        const bool same = a.drawCalls == b.drawCalls && a.triangles == b.triangles && a.vertices == b.vertices &&
                          a.textureSwitches == b.textureSwitches && a.submissions == b.submissions;
        if (!same && differing++ == 0)
            ADD_FAILURE() << "frame " << frame << ": counted " << a.drawCalls << " calls, " << a.triangles
                          << " triangles, " << a.vertices << " vertices, " << a.textureSwitches << " switches, "
                          << a.submissions << " submissions; built " << b.drawCalls << ", " << b.triangles << ", "
                          << b.vertices << ", " << b.textureSwitches << ", " << b.submissions << ":"
                          << listCalls(built);
    }
    EXPECT_TRUE(match->isMatchOver());
    EXPECT_GT(frames, 1000);
    EXPECT_EQ(differing, 0u) << "frames whose counted figures differ";
}

}  // namespace
}  // namespace matchtest
