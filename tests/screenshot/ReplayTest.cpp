// ReplayTest.cpp: replays end to end through the real host: a recorded autoplay match plays
// back to the same result and the same scene dump at its last frame, headless and in SDL's
// offscreen window; a two-player match recorded from a script of both sides plays back the
// same; a damaged file, a file of another version and a replay that went another way are
// each told apart with their own message and exit status.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "HostRun.h"
#include "support/TestSupport.h"

#ifdef RALLYHAWK_HOST_BINARY

namespace {

using Output = screenshottest::HostOutput;

Output run(const std::string& env, const std::string& args) {
    return screenshottest::runHost(env, args + " --resources " + testsupport::resourcesDir());
}

// The dump without what only says how it was drawn (a window draws, headless does not).
std::string withoutRenderer(const std::string& dump) {
    const size_t at = dump.find(", \"renderer\":");
    return at == std::string::npos ? dump : dump.substr(0, at);
}

// The dump without the replay's sign (the match layer's child of tag 18, which only a replay
// shows): the node's object and the comma before it. Empty when there is no sign.
std::string withoutReplaySign(const std::string& dump) {
    const size_t at = dump.find("{\"class\":\"LayerColor\",\"tag\":18,");
    if (at == std::string::npos) return "";
    int depth = 0;
    size_t end = at;
    bool inString = false;
    for (; end < dump.size(); ++end) {
        const char c = dump[end];
        if (inString) {
            if (c == '\\') ++end;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '{') ++depth;
        else if (c == '}' && --depth == 0) break;
    }
    const size_t from = at > 0 && dump[at - 1] == ',' ? at - 1 : at;
    const size_t to = from == at && end + 1 < dump.size() && dump[end + 1] == ',' ? end + 2 : end + 1;
    return dump.substr(0, from) + dump.substr(to);
}

// The replay file's checksum: FNV-1a, 64 bits, over everything before the checksum line.
std::string withChecksum(std::string text) {
    const size_t at = text.rfind("checksum ");
    if (at != std::string::npos) text.erase(at);
    unsigned long long h = 14695981039346656037ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    char line[40];
    std::snprintf(line, sizeof line, "checksum %016llx\n", h);
    return text + line;
}

std::string lineStarting(const std::string& text, const std::string& start) {
    const size_t at = text.find("\n" + start);
    if (at == std::string::npos) return "";
    return text.substr(at + 1, text.find('\n', at + 1) - at - 1);
}

class ReplayTest : public ::testing::Test {
protected:
    // One recorded match for the whole suite: seeded autoplay at a small window size (the
    // offscreen window draws every one of its ~10,000 frames in software).
    static void SetUpTestSuite() {
        dir_ = new testsupport::TempDir();
        recorded_ = run("", "--headless --seed 7 --match 3:5 --autoplay --size 480x320 --data " + dir_->file("data") +
                                " --record " + dir_->file("match.replay") + " --dump-at end:" + dir_->file("recorded.json"));
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    static testsupport::TempDir* dir_;
    static Output recorded_;
};
testsupport::TempDir* ReplayTest::dir_ = nullptr;
Output ReplayTest::recorded_;

TEST_F(ReplayTest, ARecordedMatchReplaysToTheSameEndHeadlessAndInAWindow) {
    ASSERT_EQ(recorded_.status, 0) << recorded_.err;
    const std::string file = testsupport::readFile(dir_->file("match.replay"));
    const std::string result = lineStarting(file, "result ");
    ASSERT_NE(result, "");
    ASSERT_NE(result, "result none") << "the match did not end";
    // The last match is kept in the data directory as well, the same file.
    EXPECT_EQ(testsupport::readFile(dir_->file("data/last-match.replay")), file);
    const std::string recordedDump = testsupport::readFile(dir_->file("recorded.json"));
    ASSERT_FALSE(recordedDump.empty());

    for (const char* mode : {"headless", "offscreen"}) {
        SCOPED_TRACE(mode);
        const bool headless = std::string(mode) == "headless";
        const std::string dump = dir_->file(std::string("replayed-") + mode + ".json");
        const Output o = run(headless ? "" : "SDL_VIDEODRIVER=offscreen",
                             std::string(headless ? "--headless " : "") + "--replay " + dir_->file("match.replay") +
                                 " --dump-at end:" + dump);
        EXPECT_EQ(o.status, 0) << o.err;
        EXPECT_NE(o.out.find("replay: ends as recorded"), std::string::npos) << o.out << o.err;
        EXPECT_EQ(o.err.find("diverges"), std::string::npos) << o.err;
        const std::string replayed = testsupport::readFile(dump);
        ASSERT_FALSE(replayed.empty());
        // A replay says it is one; the match it plays does not.
        EXPECT_NE(replayed.find("\"text\":\"REPLAY"), std::string::npos);
        EXPECT_EQ(recordedDump.find("\"text\":\"REPLAY"), std::string::npos);
        // Apart from the sign: the same frame, scene tree, settings, sounds and platform calls.
        const std::string unsigned_ = withoutReplaySign(replayed);
        ASSERT_FALSE(unsigned_.empty()) << "no replay sign in the dump";
        EXPECT_EQ(withoutRenderer(unsigned_), withoutRenderer(recordedDump));
    }
    // The replay ran in a directory of its own: the recording's saved data is as it was.
    EXPECT_EQ(testsupport::readFile(dir_->file("data/last-match.replay")), file);
}

TEST_F(ReplayTest, DamagedFilesAndFilesOfAnotherVersionAreRefused) {
    ASSERT_EQ(recorded_.status, 0) << recorded_.err;
    const std::string good = testsupport::readFile(dir_->file("match.replay"));
    const std::string game = lineStarting(good, "game ");
    ASSERT_NE(game, "");
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    std::string edited = good;
    edited.replace(edited.find("players 3 5"), 11, "players 3 6");
    std::string otherVersion = good;
    otherVersion.replace(otherVersion.find(game), game.size(), "game 0.0.1-other");
    std::string badLine = good;
    badLine.replace(badLine.find("\nevent "), 7, "\nevnet ");
    std::string olderFormat = good;
    olderFormat.replace(olderFormat.find("rallyhawk-replay 4"), 18, "rallyhawk-replay 3");
    const Case cases[] = {
        {"cut short", good.substr(0, good.size() / 2), "damaged: the checksum line at the end is missing"},
        {"edited", edited, "damaged: the checksum does not match"},
        {"a line that cannot be read", withChecksum(badLine), "unknown line 'evnet'"},
        {"another version", withChecksum(otherVersion), "recorded with Rally Hawk 0.0.1-other"},
        {"the older format", withChecksum(olderFormat), "replay format 3, this game reads format 4"},
        {"not a replay", "frame 1\n", "not a Rally Hawk replay file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::writeFile(dir_->file("bad.replay"), c.text);
        const Output o = run("", "--headless --replay " + dir_->file("bad.replay"));
        EXPECT_EQ(o.status, 65);
        EXPECT_NE(o.err.find("cannot replay " + dir_->file("bad.replay")), std::string::npos) << o.err;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
    }
    const Output missing = run("", "--headless --replay " + dir_->file("none.replay"));
    EXPECT_EQ(missing.status, 65);
    // One clean sentence: the file and the system's reason.
    EXPECT_NE(missing.err.find("rallyhawk: cannot replay " + dir_->file("none.replay") + ": No such file or directory\n"),
              std::string::npos)
        << missing.err;
    // A FIFO (nobody writing to it) held the start for good; a directory is no file either.
    ASSERT_EQ(::mkfifo(dir_->file("fifo.replay").c_str(), 0600), 0);
    std::filesystem::create_directories(dir_->file("dir.replay"));
    for (const char* name : {"fifo.replay", "dir.replay"}) {
        SCOPED_TRACE(name);
        const Output o = run("", "--headless --replay " + dir_->file(name));
        EXPECT_EQ(o.status, 65);
        EXPECT_NE(o.err.find("cannot replay " + dir_->file(name) + ": "), std::string::npos) << o.err;
    }
}

TEST_F(ReplayTest, AReplayThatGoesAnotherWaySaysAtWhichFrame) {
    ASSERT_EQ(recorded_.status, 0) << recorded_.err;
    std::string file = testsupport::readFile(dir_->file("match.replay"));
    // The bot's first serve is left out: the match cannot go as recorded from there.
    const size_t at = file.find(" pad 32 down\n");
    ASSERT_NE(at, std::string::npos);
    const size_t start = file.rfind("\nevent ", at) + 1;
    const int frame = std::atoi(file.c_str() + start + 6);
    file.erase(start, file.find('\n', at) + 1 - start);
    testsupport::writeFile(dir_->file("changed.replay"), withChecksum(file));
    const Output o = run("", "--headless --replay " + dir_->file("changed.replay"));
    EXPECT_EQ(o.status, 3) << o.out << o.err;
    const std::string says = "replay: diverges from the recording at frame ";
    const size_t found = o.err.find(says);
    ASSERT_NE(found, std::string::npos) << o.err;
    const int reported = std::atoi(o.err.c_str() + found + says.size());
    // The first check after the serve that should have been.
    EXPECT_GT(reported, frame);
    EXPECT_LE(reported, frame + 10);
}

TEST_F(ReplayTest, AnUnusableTmpdirFallsBackInsteadOfAborting) {
    ASSERT_EQ(recorded_.status, 0) << recorded_.err;
    testsupport::writeFile(dir_->file("not-a-folder"), "x");
    for (const std::string& tmpdir : {std::string("TMPDIR="), "TMPDIR=" + dir_->file("missing"),
                                      "TMPDIR=" + dir_->file("not-a-folder")}) {
        SCOPED_TRACE(tmpdir);
        const Output o = run(tmpdir, "--headless --replay " + dir_->file("match.replay"));
        EXPECT_EQ(o.status, 0) << o.err;
        EXPECT_NE(o.out.find("replay: ends as recorded"), std::string::npos) << o.out << o.err;
    }
}

TEST_F(ReplayTest, AReplayWhoseMatchEndsBeforeTheRecordingsEndIsNotAsRecorded) {
    ASSERT_EQ(recorded_.status, 0) << recorded_.err;
    std::string file = testsupport::readFile(dir_->file("match.replay"));
    const std::string frames = lineStarting(file, "frames "), result = lineStarting(file, "result ");
    ASSERT_NE(result, "");
    // Re-signed to say the match had not ended in a hundred million frames.
    file.replace(file.find(frames), frames.size(), "frames 100000000");
    file.replace(file.find(result), result.size(), "result none");
    testsupport::writeFile(dir_->file("longer.replay"), withChecksum(file));
    const Output o = run("", "--headless --replay " + dir_->file("longer.replay"));
    EXPECT_EQ(o.status, 3) << o.out << o.err;
    EXPECT_NE(o.err.find("the recording goes on to frame 100000000 without an end"), std::string::npos) << o.err;
    EXPECT_EQ(o.out.find("as recorded"), std::string::npos) << o.out;
}

TEST(ReplayVersusTest, ATwoPlayerMatchFromAScriptOfBothSidesReplaysExactly) {
    testsupport::TempDir dir;
    // Both players tap hit twice a second; player 2 walks and jumps now and then; both press
    // power every second. Through the bindings: player 2's keys are the arrows and Right Ctrl.
    std::string script;
    for (int f = 0; f < 60 * 60 * 5; ++f) {
        if (f % 30 == 0) script += std::to_string(f) + " keyboard J down\n";
        if (f % 30 == 1) script += std::to_string(f) + " keyboard J up\n";
        if (f % 30 == 15) script += std::to_string(f) + " keyboard Right Ctrl down\n";
        if (f % 30 == 16) script += std::to_string(f) + " keyboard Right Ctrl up\n";
        if (f % 240 == 40) script += std::to_string(f) + " keyboard Left down\n";
        if (f % 240 == 70) script += std::to_string(f) + " keyboard Left up\n";
        if (f % 120 == 100) script += std::to_string(f) + " keyboard Up down\n";
        if (f % 120 == 101) script += std::to_string(f) + " keyboard Up up\n";
        if (f % 60 == 50) script += std::to_string(f) + " key power down\n" + std::to_string(f) + " key power2 down\n";
        if (f % 60 == 51) script += std::to_string(f) + " key power up\n" + std::to_string(f) + " key power2 up\n";
    }
    testsupport::writeFile(dir.file("both.txt"), script);
    const Output recorded = run("XDG_CONFIG_HOME=" + dir.file("config"),
                                "--headless --seed 5 --match 4:6 --versus --script " + dir.file("both.txt") + " --data " +
                                    dir.file("data") + " --record " + dir.file("versus.replay"));
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    const std::string file = testsupport::readFile(dir.file("versus.replay"));
    EXPECT_NE(file.find("\nmode autoplay 0 bot-seed 5 versus 1\n"), std::string::npos);
    const std::string result = lineStarting(file, "result ");
    ASSERT_NE(result, "");
    EXPECT_NE(result, "result none") << "the match did not end within the script";
    EXPECT_NE(file.find(" key2 3 down\n"), std::string::npos);  // player 2's hits were recorded
    EXPECT_NE(file.find(" key2 0 down\n"), std::string::npos);  // and its walks

    const Output o = run("", "--headless --replay " + dir.file("versus.replay"));
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("replay: ends as recorded at frame " + result.substr(7, result.find(' ', 7) - 7)),
              std::string::npos)
        << o.out << result;
}

}  // namespace

#endif
