// MatchRecorderTest.cpp: the match's recorder in the game itself: recording a seeded match
// that starts at once leaves it exactly as it is unrecorded; a match that follows other draws
// (the menus, an earlier match) gets a seed of its own, so its recording replays to the same
// end; and a replay notices a recording that does not fit the match.
#include <cstdlib>
#include <string>
#include <vector>

#include "match/MatchFixture.h"
#include "services/InterNational.h"
#include "screens/OverLayer.h"
#include "match/MatchRecorder.h"
#include "screens/PauseLayer.h"
#include "Shared/GameRandom.h"

namespace matchtest {
namespace {

struct Played {
    bool over = false;
    int frames = 0;
    std::vector<std::string> shots;
};

class MatchRecorderTest : public MatchTest {
protected:
    void TearDown() override {
        MatchRecorder::configure(MatchRecorder::Setup());
        MatchTest::TearDown();
    }

    // An autoplay match of 1 against 8 from the seed, after `drawsBefore` other draws.
    Played play(unsigned seed, int drawsBefore) {
        Played p;
        engine::Director::getInstance()->reset();
        PublicData::deleteMe();
        testsupport::LogCapture log;
        GameRandom::seedAll(seed);
        for (int i = 0; i < drawsBefore; ++i) GameRandom::match().next();
        GameScene* match = start(1, 8, true, seed);
        p.over = runUntil([&] { ++p.frames; return match->isMatchOver(); }, 60 * 60 * 15);
        for (const std::string& line : log.lines())
            if (line.rfind("player1 vx", 0) == 0 || line.rfind("player2 shuttlecock vx", 0) == 0) p.shots.push_back(line);
        return p;
    }

    // The same with the host's two calls around each frame; with `restartAt` >= 0 the player
    // opens the pause screen at that frame and presses its replay button once it is there.
    Played playAsTheHostDoes(unsigned seed, int restartAt) {
        Played p;
        engine::Director::getInstance()->reset();
        PublicData::deleteMe();
        testsupport::LogCapture log;
        GameRandom::seedAll(seed);
        GameScene* match = start(1, 8, true, seed);
        bool restarted = false;
        for (int f = 0; f < 60 * 60 * 15 && !match->isMatchOver(); ++f) {
            MatchRecorder::beforeFrame();
            if (f == restartAt) match->keyBackClicked();
            if (!restarted && restartAt >= 0 && f > restartAt)
                for (engine::Node* child : match->getChildren())
                    if (auto* pause = dynamic_cast<PauseLayer*>(child); pause && pause->isReady()) {
                        pause->getButton(PauseLayer::kTagReplay)->activate();
                        restarted = true;
                        break;
                    }
            MatchRecorder::frameStarts();
            testsupport::stepFrames(1);
            ++p.frames;
        }
        p.over = match->isMatchOver();
        for (const std::string& line : log.lines())
            if (line.rfind("player1 vx", 0) == 0 || line.rfind("player2 shuttlecock vx", 0) == 0) p.shots.push_back(line);
        return p;
    }

    static MatchRecorder::Setup recording(bool directStart, std::vector<MatchRecording>* into) {
        MatchRecorder::Setup s;
        s.mode = MatchRecorder::Mode::Record;
        s.runSeeded = true;
        s.runSeed = 11;
        s.directStart = directStart;
        s.autoplay = true;
        s.botSeed = 11;
        s.onRecorded = [into](const MatchRecording& r) { into->push_back(r); };
        return s;
    }
};

TEST_F(MatchRecorderTest, RecordingASeededMatchThatStartsAtOnceChangesNothingOfIt) {
    const Played plain = play(11, 0);
    std::vector<MatchRecording> kept;
    MatchRecorder::configure(recording(true, &kept));
    const Played recorded = play(11, 0);
    ASSERT_TRUE(plain.over);
    EXPECT_EQ(recorded.frames, plain.frames);
    EXPECT_EQ(recorded.shots, plain.shots);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_FALSE(kept[0].seededAtMatchStart);
    EXPECT_EQ(kept[0].seed, 11u);
    EXPECT_TRUE(kept[0].finished);
    EXPECT_EQ(kept[0].user, 1);
    EXPECT_EQ(kept[0].opponent, 8);
    EXPECT_GT(kept[0].events.size(), 50u);
    EXPECT_EQ(kept[0].checks.size(), static_cast<size_t>(kept[0].frames / MatchRecorder::kCheckEvery));
}

TEST_F(MatchRecorderTest, AMatchAfterOtherDrawsGetsItsOwnSeedAndReplaysToTheSameEnd) {
    std::vector<MatchRecording> kept;
    MatchRecorder::configure(recording(false, &kept));
    // As if the menus had drawn 37 numbers first.
    const Played original = play(11, 37);
    ASSERT_TRUE(original.over);
    ASSERT_EQ(kept.size(), 1u);
    ASSERT_TRUE(kept[0].seededAtMatchStart);

    MatchRecorder::Setup replay;
    replay.mode = MatchRecorder::Mode::Replay;
    replay.replay = kept[0];
    MatchRecorder::configure(replay);
    // Other draws before it (none here): the match's own seed decides.
    const Played again = play(99, 0);
    const MatchRecorder::Outcome& outcome = MatchRecorder::outcome();
    EXPECT_TRUE(outcome.ended);
    EXPECT_FALSE(outcome.diverged) << outcome.message;
    EXPECT_NE(outcome.message.find("ends as recorded"), std::string::npos) << outcome.message;
    EXPECT_EQ(again.frames, original.frames) << outcome.message;
    EXPECT_EQ(again.shots, original.shots);

    // The replayed match says it is one; its result screen's arrows end the replay.
    auto* match = dynamic_cast<GameScene*>(
        testsupport::findByClass(engine::Director::getInstance()->getRunningScene(), "GameScene"));
    ASSERT_NE(match, nullptr);
    auto* sign = match->getChildByTag(GameScene::kTagReplaySign);
    ASSERT_NE(sign, nullptr);
    EXPECT_NE(testsupport::findByClass(sign, "LabelTTF")->inspectText().find(
                  InterNational::getInstance()->localizedText("replay_sign")),
              std::string::npos);
    OverResult result;
    result.userRounds = 2;
    OverLayer* over = OverLayer::create(result);
    ASSERT_NE(over, nullptr);
    match->addChild(over, 2001);
    EXPECT_FALSE(engine::Director::getInstance()->isEnding());
    over->getBackButton()->activate();
    EXPECT_TRUE(engine::Director::getInstance()->isEnding());
    EXPECT_EQ(engine::Director::getInstance()->getNextScene(), nullptr);
}

// A replay the player leaves early stops where it is, with no verdict on the rest: taking
// the match down afterwards does not make it a divergence.
TEST_F(MatchRecorderTest, AReplayLeftEarlyStopsWithoutAVerdict) {
    std::vector<MatchRecording> kept;
    MatchRecorder::configure(recording(true, &kept));
    ASSERT_TRUE(play(11, 0).over);
    ASSERT_EQ(kept.size(), 1u);
    MatchRecorder::Setup replay;
    replay.mode = MatchRecorder::Mode::Replay;
    replay.replay = kept[0];
    MatchRecorder::configure(replay);
    engine::Director::getInstance()->reset();
    PublicData::deleteMe();
    GameRandom::seedAll(11);  // as play() seeds the run it records
    start(1, 8, true, 11);
    testsupport::stepFrames(200);
    EXPECT_FALSE(MatchRecorder::outcome().ended);
    EXPECT_FALSE(MatchRecorder::outcome().diverged) << MatchRecorder::outcome().message;
    MatchRecorder::stopReplay();
    engine::Director::getInstance()->reset();  // the match leaves the stage
    const MatchRecorder::Outcome& o = MatchRecorder::outcome();
    EXPECT_TRUE(o.ended);
    EXPECT_FALSE(o.diverged) << o.message;
    EXPECT_NE(o.message.find("replay: stopped at frame "), std::string::npos) << o.message;
}

TEST_F(MatchRecorderTest, ARestartFromThePauseScreenIsRecordedAndReplayed) {
    std::vector<MatchRecording> kept;
    MatchRecorder::configure(recording(true, &kept));
    const Played original = playAsTheHostDoes(11, 1500);
    ASSERT_TRUE(original.over);
    ASSERT_EQ(kept.size(), 1u);
    size_t restarts = 0;
    for (const MatchRecording::Event& e : kept[0].events)
        if (e.kind == MatchRecording::Kind::Restart) {
            ++restarts;
            EXPECT_EQ(e.phase, MatchRecording::Phase::Pre);
        }
    EXPECT_EQ(restarts, 1u);

    MatchRecorder::Setup replay;
    replay.mode = MatchRecorder::Mode::Replay;
    replay.replay = kept[0];
    MatchRecorder::configure(replay);
    const Played again = playAsTheHostDoes(11, -1);  // nobody pauses: the recording restarts it
    const MatchRecorder::Outcome& outcome = MatchRecorder::outcome();
    EXPECT_TRUE(outcome.ended);
    EXPECT_FALSE(outcome.diverged) << outcome.message;
    EXPECT_EQ(again.shots, original.shots);
}

TEST_F(MatchRecorderTest, AReplayOfAnotherMatchSaysWhereItWentAnotherWay) {
    std::vector<MatchRecording> kept;
    MatchRecorder::configure(recording(false, &kept));
    play(11, 0);
    ASSERT_EQ(kept.size(), 1u);
    MatchRecording other = kept[0];
    other.seed += 1;  // the same presses in a match that draws other numbers
    MatchRecorder::Setup replay;
    replay.mode = MatchRecorder::Mode::Replay;
    replay.replay = other;
    MatchRecorder::configure(replay);
    play(11, 0);
    const MatchRecorder::Outcome& outcome = MatchRecorder::outcome();
    EXPECT_TRUE(outcome.diverged);
    EXPECT_GT(outcome.frame, 0);
    EXPECT_EQ(outcome.frame % MatchRecorder::kCheckEvery, 0) << outcome.message;
    EXPECT_NE(outcome.message.find("diverges from the recording at frame " + std::to_string(outcome.frame)),
              std::string::npos)
        << outcome.message;
}

}  // namespace
}  // namespace matchtest
