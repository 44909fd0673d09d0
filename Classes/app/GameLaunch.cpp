// GameLaunch.cpp: the launch calls, each handed to the screen or match piece that does it.
#include "app/GameLaunch.h"

#include "Shared/GameRandom.h"
#include "data/PublicData.h"
#include "data/StoredSettings.h"
#include "engine/core/Director.h"
#include "match/MatchRecorder.h"
#include "match/SkillShowcase.h"
#include "screens/CourtScene.h"
#include "screens/MatchStarter.h"

void GameLaunch::seedRun(unsigned seed) {
    GameRandom::setSeedSource([seed] { return seed; });
    GameRandom::seedAll(seed);
}

void GameLaunch::seedFromClock(std::function<unsigned()> clock) {
    GameRandom::setSeedSource(std::move(clock));
    GameRandom::seedAll(GameRandom::freshSeed());
}

bool GameLaunch::startMatch(const Match& match) {
    engine::Scene* scene = MatchStarter::scene(match.user, match.opponent, match.autoplay, match.botSeed, match.versus);
    if (!scene) return false;
    engine::Director::getInstance()->replaceScene(scene);
    return true;
}

int GameLaunch::storedGold() { return PublicData::sharedCenter()->getGold(); }

bool GameLaunch::isMatchOver() { return MatchStarter::isMatchOver(); }

bool GameLaunch::startCourt(bool showBodies) {
    MatchStarter::loadMatchAtlases(0, 1);
    engine::Scene* scene = CourtScene::scene(showBodies);
    if (!scene) return false;
    engine::Director::getInstance()->replaceScene(scene);
    return true;
}

bool GameLaunch::startSkillShowcase(int skill) {
    engine::Scene* scene = SkillShowcase::scene(skill);
    if (!scene) return false;
    engine::Director::getInstance()->replaceScene(scene);
    return true;
}

bool GameLaunch::skillShowcaseReady(int skill) {
    SkillShowcase* showcase = SkillShowcase::in(engine::Director::getInstance()->getRunningScene());
    return showcase && showcase->getSkill() == skill && showcase->isReadyForShot();
}

const char* GameLaunch::skillName(int skill) { return SkillShowcase::skillName(skill); }

void GameLaunch::configureRecorder(Recorder recorder) {
    MatchRecorder::Setup setup;
    switch (recorder.mode) {
    case RecorderMode::Off: setup.mode = MatchRecorder::Mode::Off; break;
    case RecorderMode::Record: setup.mode = MatchRecorder::Mode::Record; break;
    case RecorderMode::Replay: setup.mode = MatchRecorder::Mode::Replay; break;
    }
    setup.runSeeded = recorder.runSeeded;
    setup.runSeed = recorder.runSeed;
    setup.directStart = recorder.directStart;
    setup.autoplay = recorder.autoplay;
    setup.botSeed = recorder.botSeed;
    setup.versus = recorder.versus;
    setup.replay = std::move(recorder.replay);
    setup.onRecorded = std::move(recorder.onRecorded);
    MatchRecorder::configure(std::move(setup));
}

GameLaunch::ReplayOutcome GameLaunch::replayOutcome() {
    const MatchRecorder::Outcome& o = MatchRecorder::outcome();
    ReplayOutcome out;
    out.ended = o.ended;
    out.diverged = o.diverged;
    out.frame = o.frame;
    out.message = o.message;
    return out;
}

void GameLaunch::stopReplay() { MatchRecorder::stopReplay(); }

void GameLaunch::beforeFrame() { MatchRecorder::beforeFrame(); }

void GameLaunch::frameStarts() { MatchRecorder::frameStarts(); }

int GameLaunch::maxStoredScore() { return StoredSettings::kMaxStartScore; }
