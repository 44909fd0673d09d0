// ReplayFileTest.cpp: the replay file's text: every kind of event and value reads back as it
// was written, and a file that reads but does not hold together is refused with its line.
#include <gtest/gtest.h>

#include <string>

#include "hosts/desktop/ReplayFile.h"

namespace {

// Builds one finished recording that the tests below share. The first test writes it and compares
// what is parsed back; the other two write it, change one piece of the text through edited() and
// expect parse to fail with a given message. The values therefore have to agree with each other,
// since a refusal proves its rule only if the unedited text is accepted. The edits also search for
// these exact numbers, so changing one here means changing the matching case strings.
MatchRecording sample() {
    MatchRecording r;
    // Above 2147483647, so the seed survives only if it is written and read as unsigned.
    r.seed = 4000000000u;
    r.seededAtMatchStart = true;
    r.user = 2;
    r.opponent = 9;
    // The sixth entries, 2 and 9, match the user and opponent above. The "players 3 9" case breaks
    // that match and is refused for it.
    const int user[6] = {3, 1, 4, 1, 5, 2}, computer[6] = {9, 2, 6, 5, 3, 9};
    for (int k = 0; k < 6; ++k) {
        r.userEquip[k] = user[k];
        r.computerEquip[k] = computer[k];
    }
    r.tutorial = true;
    r.score = 1200;
    r.lastScore = 5;
    r.unlock1 = 3;
    r.unlock2 = 9;
    r.versus = true;
    r.botSeed = 77;
    r.width = 960;
    r.height = 640;
    using K = MatchRecording::Kind;
    using P = MatchRecording::Phase;
    // Frames may repeat but not go back: two events share frame 3, one Tick and one Pre. The last
    // event, at frame 24, still lies within the 25 frames.
    r.events = {{0, P::Pre, K::Pad, 4, true},   {3, P::Tick, K::Pad, 4, false}, {3, P::Pre, K::Power1, 0, true},
                {9, P::Pre, K::Toggle, 0, true}, {12, P::Pre, K::Key2, 3, true}, {13, P::Pre, K::Key2, 3, false},
                {24, P::Pre, K::Restart, 0, true}};
    r.checks = {{10, 0xdeadbeefu}, {20, 0x00000001u}};
    r.frames = 25;
    r.finished = true;
    // The first number is the frame the match ended on and has to equal the frames count, 25.
    r.result = {25, 5, 4, 2, 1, 9000, -3};
    return r;
}

TEST(ReplayFileTest, WhatIsWrittenReadsBackTheSame) {
    const MatchRecording r = sample();
    const std::string text = ReplayFile::write(r, "1.2");
    MatchRecording back;
    std::string error;
    ASSERT_TRUE(ReplayFile::parse(text, "1.2", back, error)) << error << "\n" << text;
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_TRUE(back.seededAtMatchStart);
    EXPECT_EQ(back.user, 2);
    EXPECT_EQ(back.opponent, 9);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(back.userEquip[k], r.userEquip[k]);
        EXPECT_EQ(back.computerEquip[k], r.computerEquip[k]);
    }
    EXPECT_TRUE(back.tutorial);
    // sample() leaves firstPlay and autoplay unset, so these two checks cover flags at their
    // default.
    EXPECT_FALSE(back.firstPlay);
    EXPECT_EQ(back.score, 1200);
    EXPECT_EQ(back.lastScore, 5);
    EXPECT_EQ(back.unlock1, 3);
    EXPECT_EQ(back.unlock2, 9);
    EXPECT_TRUE(back.versus);
    EXPECT_FALSE(back.autoplay);
    EXPECT_EQ(back.botSeed, 77u);
    EXPECT_EQ(back.width, 960);
    EXPECT_EQ(back.height, 640);
    EXPECT_EQ(back.events, r.events);
    ASSERT_EQ(back.checks.size(), 2u);
    EXPECT_EQ(back.checks[0].digest, 0xdeadbeefu);
    EXPECT_EQ(back.frames, 25);
    EXPECT_TRUE(back.finished);
    EXPECT_TRUE(back.result == r.result);
    // An unfinished match writes `result none` and reads back unfinished.
    MatchRecording open = r;
    open.finished = false;
    // Parses into the same object, which still holds finished as true from the first parse, so a
    // stale value would show.
    ASSERT_TRUE(ReplayFile::parse(ReplayFile::write(open, "1.2"), "1.2", back, error)) << error;
    EXPECT_FALSE(back.finished);
}

// The text with `from` replaced by `to` and the checksum made right again.
std::string edited(const std::string& text, const std::string& from, const std::string& to) {
    std::string out = text;
    // Only the first occurrence is replaced, so a search string must be long enough to hit the
    // intended line.
    const size_t at = out.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) out.replace(at, from.size(), to);
    // The sum covers everything before the checksum line, so the old line is cut off before the
    // new sum is taken. With a stale sum, a refusal would not show that the edited value caused
    // it.
    const size_t sum = out.rfind("checksum ");
    out.erase(sum);
    char line[40];
    std::snprintf(line, sizeof line, "checksum %016llx\n", ReplayFile::checksum(out));
    return out + line;
}

TEST(ReplayFileTest, AFileThatDoesNotHoldTogetherIsRefusedWithItsLine) {
    const std::string text = ReplayFile::write(sample(), "1.2");
    struct Case {
        std::string from, to, says;
    };
    // Each edit breaks one rule. Moving the event from 3 to 2 puts it behind the earlier event at
    // 3; turning check 20 into 10 repeats a frame, which checks, unlike events, may not do.
    const Case cases[] = {
        {"event 3 pre power1", "event 2 pre power1", "events out of frame order"},
        {"check 20", "check 10", "checks out of frame order"},
        {"players 2 9", "players 2 10", "players wants two characters 0 to 9"},
        {"players 2 9", "players 3 9", "the players' characters and their equipment disagree"},
        {"key2 3 down", "key2 7 down", "key2 wants BUTTON down|up"},
        {"frames 25\n", "", "no 'frames' line"},
        {"frame-size 960 640\n", "frame-size 960 640\nframe-size 960 640\n", "a second 'frame-size' line"},
        {"rallyhawk-replay 4", "rallyhawk-replay 5", "replay format 5, this game reads format 4"},
        {"rallyhawk-replay 4", "rallyhawk-replay 1", "replay format 1, this game reads format 4 (format 1 matches"},
        {"rallyhawk-replay 4", "rallyhawk-replay 2", "replay format 2, this game reads format 4 (format 2 matches"},
        {"rallyhawk-replay 4", "rallyhawk-replay 3", "replay format 3, this game reads format 4 (format 3 matches"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from + " -> " + c.to);
        // Fresh for each case, so a message left by an earlier one cannot satisfy the search.
        MatchRecording out;
        std::string error;
        EXPECT_FALSE(ReplayFile::parse(edited(text, c.from, c.to), "1.2", out, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    MatchRecording out;
    std::string error;
    EXPECT_FALSE(ReplayFile::parse(edited(text, "key2 3 down", "key2 7 down"), "1.2", out, error));
    // Searching backwards from position 0 can match only at the start, so this tests the message's
    // prefix.
    EXPECT_EQ(error.rfind("damaged: line ", 0), 0u) << error;
}

TEST(ReplayFileTest, ValuesTheSettingsOrTheGameWouldRefuseAreRefused) {
    const std::string text = ReplayFile::write(sample(), "1.2");
    struct Case {
        std::string from, to, says;
    };
    // Several edits sit just past a limit: 100000001 frames fails as a count, while 100000000
    // passes that test and fails against the end at 25. The "frames 20" edit also drops the
    // result, so the event at 24 is what gets reported rather than the end frame.
    const Case cases[] = {
        // A stored score at the integer limit would overflow the match's score counters.
        {"score 1200", "score 2147483647", "stored: bad score (0 to 1000000000)"},
        {"lastScore 5", "lastScore -5", "stored: bad lastScore"},
        {"unlock2 9", "unlock2 10", "stored: bad unlock2"},
        {"user-equipment 3 ", "user-equipment 24 ", "user-equipment wants six item numbers"},
        {"frames 25", "frames 100000001", "frames wants a count"},
        // The recording's frames and its end must agree, and nothing lies after its end.
        {"frames 25", "frames 100000000", "the match ends at frame 25 but the recording covers 100000000 frames"},
        {"frames 25\nresult 25 points 5 4 rounds 2 1 score 9000 -3", "frames 20\nresult none",
         "an event at frame 24 lies after the recording's 20 frames"},
        {"check 20", "check 26", "a check at frame 26 lies after the recording's 25 frames"},
        {"points 5 4", "points 6 4", "result wants"},
        {"rounds 2 1", "rounds 3 1", "result wants"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from + " -> " + c.to);
        MatchRecording out;
        std::string error;
        EXPECT_FALSE(ReplayFile::parse(edited(text, c.from, c.to), "1.2", out, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

}  // namespace
