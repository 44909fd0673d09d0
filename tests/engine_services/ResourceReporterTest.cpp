// ResourceReporterTest.cpp: the engine hands every missing picture, frame, sound and font,
// every oversized texture and every assertion report to the host's handler, and nothing
// without one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/BitmapFontConfiguration.h"
#include "engine/core/Log.h"
#include "engine/core/ResourceReporter.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine_services/ServicesState.h"
#include "support/TestSupport.h"

namespace {

using engine::ResourceKind;
using engine::ResourceReporter;

// A PNG header claiming 9000 x 16 pixels: the size check refuses it before any decoding.
std::string oversizedPngHeader() {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    // The length is passed explicitly because a plain C string would end at the first zero byte.
    // The four bytes before IHDR give the chunk's length, 13, which is the size of the data
    // appended next.
    png += std::string("\x00\x00\x00\x0dIHDR", 8);
    // Width and height are big-endian: 0x2328 is 35 * 256 + 40 = 9000, and 0x10 is 16.
    png += std::string("\x00\x00\x23\x28\x00\x00\x00\x10\x08\x06\x00\x00\x00", 13);
    png += std::string("\x00\x00\x00\x00", 4);  // CRC, not checked by the decoder
    return png;
}

class ResourceReporterTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance().setSearchPaths({tmp.path()});
        // The handler is process-wide and captures this fixture, so TearDown has to remove it
        // before reports is destroyed.
        ResourceReporter::setHandler([this](ResourceKind kind, const std::string& what) {
            reports.emplace_back(kind, what);
        });
    }
    void TearDown() override { ResourceReporter::setHandler(nullptr); }

    // Declared before tmp, so it saves the settings before SetUp changes them and puts them back
    // after the directory is gone.
    servicestest::FileUtilsState restore;
    testsupport::TempDir tmp;
    testsupport::LogCapture log;  // the reports' own log lines stay out of the test output
    std::vector<std::pair<ResourceKind, std::string>> reports;
};

TEST_F(ResourceReporterTest, EachKindOfMissingResourceReachesTheHandler) {
    testsupport::writeFile(tmp.file("huge.png"), oversizedPngHeader());
    testsupport::writeFile(tmp.file("garbage.png"), "not a picture at all");
    // Listed in the order of the calls below, since reports are matched by index.
    const std::vector<std::pair<ResourceKind, std::string>> expected = {
        {ResourceKind::Picture, "nowhere.png"},
        {ResourceKind::Picture, "garbage.png"},
        {ResourceKind::TextureSize, "huge.png"},
        {ResourceKind::Frame, "no_such_frame.png"},
        {ResourceKind::Sound, "sound/none.mp3"},
        {ResourceKind::Font, "fonts/none.fnt"},
    };
    EXPECT_EQ(engine::TextureCache::getInstance()->addImage("nowhere.png"), nullptr);
    EXPECT_EQ(engine::TextureCache::getInstance()->addImage("garbage.png"), nullptr);
    EXPECT_EQ(engine::TextureCache::getInstance()->addImage("huge.png"), nullptr);
    EXPECT_EQ(engine::Sprite::createWithSpriteFrameName("no_such_frame.png"), nullptr);
    engine::SoundPlayer::getInstance().playEffect("sound/none.mp3");
    EXPECT_EQ(engine::BitmapFontConfiguration::load("fonts/none.fnt"), nullptr);
    // Each call must report exactly once. The check is fatal because the loop below indexes
    // reports up to expected.size().
    ASSERT_EQ(reports.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(reports[i].first, expected[i].first) << i;
        // Only a substring is required, so a report may add a path or a reason around the name.
        EXPECT_NE(reports[i].second.find(expected[i].second), std::string::npos) << reports[i].second;
    }
}

TEST_F(ResourceReporterTest, AnAssertionReportCarriesItsMessageAndSource) {
    // The failed assertion evaluates to false and execution goes on, so the report can be
    // inspected afterwards.
    EXPECT_FALSE(ENGINE_ASSERT(1 + 1 == 3, "Classes/Test/Here", "arithmetic is off"));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, ResourceKind::Assertion);
    EXPECT_NE(reports[0].second.find("arithmetic is off"), std::string::npos);
    EXPECT_NE(reports[0].second.find("Classes/Test/Here"), std::string::npos);
}

TEST_F(ResourceReporterTest, PresentResourcesAndNoHandlerReportNothing) {
    std::filesystem::create_directories(tmp.file("sound"));
    testsupport::writeFile(tmp.file("sound/here.mp3"), "ID3");
    engine::SoundPlayer::getInstance().playEffect("sound/here.mp3");
    EXPECT_TRUE(reports.empty());
    ResourceReporter::setHandler(nullptr);
    // The same missing picture that was reported in the first test still gives nullptr; without a
    // handler the failure leaves reports as it was.
    EXPECT_EQ(engine::TextureCache::getInstance()->addImage("nowhere.png"), nullptr);
    EXPECT_TRUE(reports.empty());
}

}  // namespace
