// UserDefaultTest.cpp: stored settings across a restart, a corrupt settings file (log line,
// defaults, repaired by the next flush) and values of the wrong type; flushes written in the
// background land in order and a failed one is said on the game thread and written again.
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/GameThreadQueue.h"
#include "engine/core/SaveStatus.h"
#include "engine/io/BackgroundFileWriter.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/core/Value.h"
#include "engine_services/ServicesState.h"
#include "engine_services/ValuePrinter.h"
#include "support/TestSupport.h"

namespace {

using engine::UserDefault;
using testsupport::LogCapture;
using testsupport::readFile;
using testsupport::writeFile;

// Most tests follow one cycle: set values, flush them to an XML file in a temporary writable
// directory, call restart() to drop what is in memory, and read again, so that the answers can
// only come from the file. The tests for damaged, mistyped and out-of-range data write that file
// by hand before the restart instead. A LogCapture around the reads checks which problems are
// reported and that normal starts stay quiet. The writable path has to be set before the reset,
// because both settings are shared by the whole process.
class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance().setWritablePath(tmp.file("data"));
        // The ud member was initialised before SetUp ran, while the previous writable path was
        // still in force, so anything held from then is dropped.
        UserDefault::reset();
    }
    // A new start of the game: everything in memory is forgotten.
    UserDefault& restart() {
        UserDefault::reset();
        return UserDefault::getInstance();
    }
    servicestest::FileUtilsState restore;  // declared first: restored after tmp is gone
    testsupport::TempDir tmp;
    UserDefault& ud = UserDefault::getInstance();
};

TEST_F(UserDefaultTest, SettingsSurviveARestart) {
    // The writable path was given without a trailing slash, so a separator must have been put in
    // before the file name.
    EXPECT_EQ(ud.filePath(), tmp.file("data/UserDefault.xml"));
    {
        LogCapture log;  // first start: no file yet, which is not a fault
        EXPECT_TRUE(ud.getBoolForKey("sound", true));
        EXPECT_EQ(ud.getIntegerForKey("unlock1", 0), 0);
        EXPECT_TRUE(log.lines().empty());
    }
    ud.setBoolForKey("sound", false);
    ud.setIntegerForKey("lastScore", 12345);
    ud.setIntegerForKey("unlock2", -3);
    // Markup characters and quotes would break the XML if they were written unescaped.
    ud.setStringForKey("name", "Hawk <&> \"one\"");
    ASSERT_TRUE(ud.flush());

    const std::string xml = readFile(ud.filePath());
    EXPECT_NE(xml.find("<false/>"), std::string::npos);
    EXPECT_NE(xml.find("<integer>12345</integer>"), std::string::npos);
    EXPECT_NE(xml.find("<string>"), std::string::npos);

    UserDefault& again = restart();
    // The default passed in is the opposite of the stored value, so a lost setting would show up
    // as true.
    EXPECT_FALSE(again.getBoolForKey("sound", true));
    EXPECT_EQ(again.getIntegerForKey("lastScore"), 12345);
    EXPECT_EQ(again.getIntegerForKey("unlock2"), -3);
    EXPECT_EQ(again.getStringForKey("name"), "Hawk <&> \"one\"");
}

TEST_F(UserDefaultTest, UnflushedChangesAreLostAndAFlushKeepsEarlierValues) {
    ud.setIntegerForKey("unlock1", 2);
    ASSERT_TRUE(ud.flush());
    ud.setIntegerForKey("unlock1", 3);  // never flushed

    UserDefault& second = restart();
    EXPECT_EQ(second.getIntegerForKey("unlock1"), 2);

    // A flush as the very first call of a run must not replace the file with nothing.
    UserDefault& third = restart();
    ASSERT_TRUE(third.flush());
    third.setBoolForKey("tutorial", false);
    ASSERT_TRUE(third.flush());
    UserDefault& fourth = restart();
    // The 2 was written by the first run and must outlast both flushes of the third run, which
    // never touched this key.
    EXPECT_EQ(fourth.getIntegerForKey("unlock1"), 2);
    EXPECT_FALSE(fourth.getBoolForKey("tutorial", true));
}

TEST_F(UserDefaultTest, GettersGiveTheDefaultForAValueOfAnotherType) {
    // The file is written directly, not through flush(), so its directory has to be created first.
    std::filesystem::create_directories(tmp.file("data"));
    writeFile(ud.filePath(),
              "<plist><dict><key>sound</key><integer>0</integer><key>score</key><string>50</string>"
              "<key>name</key><integer>7</integer><key>first_play</key><false/></dict></plist>");
    UserDefault& s = restart();
    // Types are not converted: the integer 0 stored for sound does not become false, so the
    // default true comes back.
    EXPECT_TRUE(s.getBoolForKey("sound", true));
    // The string 50 is not parsed as a number either, so the answer is 9.
    EXPECT_EQ(s.getIntegerForKey("score", 9), 9);
    EXPECT_EQ(s.getStringForKey("name", "dflt"), "dflt");
    EXPECT_EQ(s.getIntegerForKey("first_play", 4), 4);
    // The same entry that gave 4 as an integer is read correctly once the type matches.
    EXPECT_FALSE(s.getBoolForKey("first_play", true));
    EXPECT_EQ(s.getStringForKey("missing", "none"), "none");
}

TEST_F(UserDefaultTest, CorruptFileGivesDefaultsAndTheNextFlushRepairsIt) {
    struct Case {
        const char* name;
        std::string content;
    };
    // The cases fail in different ways: no content, XML cut off inside a tag, bytes that are not
    // XML, and well-formed XML whose root is not a dictionary. The binary case passes its length,
    // 4 + 7 = 11, because it starts with a zero byte that would otherwise end the string.
    const std::vector<Case> cases = {
        {"empty file", ""},
        {"torn write", "<plist version=\"1.0\"><dict><key>sound</key><fal"},
        {"binary garbage", std::string("\x00\xFF\x13\x37garbage", 11)},
        {"array root", "<plist><array><integer>1</integer></array></plist>"},
    };
    std::filesystem::create_directories(tmp.file("data"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(ud.filePath(), c.content);
        // The capture begins before the restart, so the message is caught whether the file is
        // loaded during the restart or at the first read.
        LogCapture log;
        UserDefault& s = restart();
        EXPECT_TRUE(s.getBoolForKey("sound", true));
        EXPECT_EQ(s.getIntegerForKey("unlock1", 0), 0);
        EXPECT_TRUE(log.contains(s.filePath()));
        // The damaged file is kept aside for a look, byte for byte, never overwritten.
        EXPECT_TRUE(log.contains("moved to " + s.filePath() + ".corrupt"));
        EXPECT_EQ(readFile(s.filePath() + ".corrupt"), c.content);
        // Removing the copy frees the name for the next case; otherwise that file would be set
        // aside as .corrupt.1, as the next test shows.
        std::filesystem::remove(s.filePath() + ".corrupt");

        s.setIntegerForKey("unlock1", 1);
        ASSERT_TRUE(s.flush());
        const std::string xml = readFile(s.filePath());
        engine::ValueMap stored;
        EXPECT_TRUE(engine::parseDictionary(xml.data(), xml.size(), "repaired", stored));
        // The file holds just the one value that was set: a default handed out by a getter, such
        // as sound, is not stored.
        EXPECT_EQ(stored, (engine::ValueMap{{"unlock1", engine::Value(1)}}));

        // Cleared so that the last check sees only messages from loading the repaired file.
        log.clear();
        EXPECT_EQ(restart().getIntegerForKey("unlock1", 0), 1);
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST_F(UserDefaultTest, ASecondDamagedFileDoesNotOverwriteTheFirstKeptAside) {
    std::filesystem::create_directories(tmp.file("data"));
    writeFile(ud.filePath(), "first");
    // The read makes sure the file has been loaded, and so moved aside, before the next write
    // reuses its path.
    restart().getBoolForKey("sound", true);
    writeFile(ud.filePath(), "second");
    restart().getBoolForKey("sound", true);
    EXPECT_EQ(readFile(ud.filePath() + ".corrupt"), "first");
    EXPECT_EQ(readFile(ud.filePath() + ".corrupt.1"), "second");
    // Both files were moved, not copied, and nothing was flushed, so the original path is empty
    // again.
    EXPECT_FALSE(std::filesystem::exists(ud.filePath()));
}

TEST_F(UserDefaultTest, AFileWithOneUnreadableValueIsKeptAsACopyAndTheRestIsUsed) {
    std::filesystem::create_directories(tmp.file("data"));
    const std::string content =
        "<plist version=\"1.0\"><dict><key>unlock1</key><integer>3</integer>"
        "<key>lastScore</key><integer>12x</integer><key>sound</key><false/></dict></plist>";
    writeFile(ud.filePath(), content);
    LogCapture log;
    UserDefault& s = restart();
    EXPECT_EQ(s.getIntegerForKey("unlock1", 0), 3);
    EXPECT_FALSE(s.getBoolForKey("sound", true));
    EXPECT_TRUE(log.contains("has 1 unreadable value(s); kept a copy as " + s.filePath() + ".corrupt"));
    // The next flush rewrites the file from what was read: the original stays beside it.
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(readFile(s.filePath() + ".corrupt"), content);
    EXPECT_NE(readFile(s.filePath()), content);
}

TEST_F(UserDefaultTest, StoredValuesOutsideTheirRangeAreClampedAndReported) {
    std::filesystem::create_directories(tmp.file("data"));
    writeFile(ud.filePath(),
              "<plist version=\"1.0\"><dict><key>low</key><integer>-5</integer><key>high</key><integer>42</integer>"
              "<key>fine</key><integer>3</integer><key>free</key><integer>-7</integer></dict></plist>");
    UserDefault& s = restart();
    // Ranges are given after the restart and before the first read, since it is the reads below
    // that clamp and report.
    s.setIntegerRange("low", 0, 9);
    s.setIntegerRange("high", 0, 9);
    s.setIntegerRange("fine", 0, 9);
    LogCapture log;
    EXPECT_EQ(s.getIntegerForKey("low", 1), 0);
    EXPECT_EQ(s.getIntegerForKey("high", 1), 9);
    EXPECT_EQ(s.getIntegerForKey("fine", 1), 3);
    EXPECT_EQ(s.getIntegerForKey("free", 1), -7);   // no range given: as stored
    EXPECT_EQ(s.getIntegerForKey("absent", 11), 11);  // a default is the caller's own
    // A second read gives the clamped 0 again but must not add a log line, which the counts below
    // confirm.
    EXPECT_EQ(s.getIntegerForKey("low", 1), 0);
    EXPECT_EQ(log.count("UserDefault: stored low = -5 is outside 0 to 9; using 0"), 1u);
    EXPECT_EQ(log.count("UserDefault: stored high = 42 is outside 0 to 9; using 9"), 1u);
    EXPECT_EQ(log.count("is outside"), 2u) << "each clamp is reported once";

    // The clamped values are what the next flush stores.
    ASSERT_TRUE(s.flush());
    // No range is set after this restart and no clamp may be logged, so the 0 and 9 read back must
    // be in the file itself.
    UserDefault& again = restart();
    log.clear();
    EXPECT_EQ(again.getIntegerForKey("low", 1), 0);
    EXPECT_EQ(again.getIntegerForKey("high", 1), 9);
    EXPECT_EQ(log.count("is outside"), 0u);
}

TEST_F(UserDefaultTest, WithoutAWritableDirectoryNothingIsWritten) {
    // The restart has to follow this change so that the settings start afresh with no place to
    // store them.
    engine::FileUtils::getInstance().setWritablePath("");
    UserDefault& s = restart();
    LogCapture log;
    s.setBoolForKey("sound", false);
    EXPECT_FALSE(s.getBoolForKey("sound", true));  // still kept for this run
    // The failure is both returned to the caller and logged.
    EXPECT_FALSE(s.flush());
    EXPECT_FALSE(log.lines().empty());
    // An empty directory joined to the file name would give a bare relative path, so this makes
    // sure nothing landed in the working directory.
    EXPECT_FALSE(std::filesystem::exists("UserDefault.xml"));
}

TEST_F(UserDefaultTest, BackgroundFlushesLandInOrderAndAFailedOneIsSaidAndWrittenAgain) {
    ud.setIntegerForKey("score", 1);
    ASSERT_TRUE(ud.flushInBackground());
    ud.setIntegerForKey("score", 2);
    ASSERT_TRUE(ud.flushInBackground());
    ud.setIntegerForKey("score", 3);
    ASSERT_TRUE(ud.flush());  // after the background writes, never under them
    EXPECT_EQ(restart().getIntegerForKey("score"), 3);
    UserDefault& s = restart();
    s.setIntegerForKey("score", 4);
    ASSERT_TRUE(s.flushInBackground());
    EXPECT_EQ(restart().getIntegerForKey("score"), 4);  // a new read waits for the write
    const std::string stale = readFile(ud.filePath());

    // The file's place taken by a directory: the write fails on the worker.
    UserDefault& again = restart();
    EXPECT_EQ(again.getIntegerForKey("score"), 4);
    std::filesystem::remove(ud.filePath());
    std::filesystem::create_directory(ud.filePath());
    engine::SaveStatus::reset();
    LogCapture log;
    again.setIntegerForKey("score", 5);
    EXPECT_TRUE(again.flushInBackground());
    engine::BackgroundFileWriter::getInstance().waitUntilIdle();
    EXPECT_FALSE(engine::SaveStatus::hasFailed());  // said on the game thread, not the worker
    engine::GameThreadQueue::getInstance().drain();
    EXPECT_TRUE(engine::SaveStatus::hasFailed());
    EXPECT_GE(log.count("UserDefault.xml"), 1u);
    // The old file back: the values are still unsaved, so the next flush writes them.
    std::filesystem::remove(ud.filePath());
    writeFile(ud.filePath(), stale);
    EXPECT_TRUE(again.flush());
    EXPECT_EQ(restart().getIntegerForKey("score"), 5);
    engine::SaveStatus::reset();
}

}  // namespace
