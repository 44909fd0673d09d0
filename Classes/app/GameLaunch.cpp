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
#include "screens/PauseLayer.h"
#include "data/EquipType.h"
#include "data/PublicData.h"
#include "engine/io/UserDefault.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "match/GameScene.h"
#include "match/KeyBot.h"

#include <memory>

namespace {
std::unique_ptr<KeyBot> g_keyBot;

GameScene* runningMatch() { return MatchStarter::matchIn(engine::Director::getInstance()->getRunningScene()); }

PauseLayer* pauseScreenOf(GameScene* match) {
    if (!match) return nullptr;
    for (engine::Node* child : match->getChildren())
        if (auto* layer = dynamic_cast<PauseLayer*>(child)) return layer;
    return nullptr;
}
}  // namespace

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

GameLaunch::Player GameLaunch::savedPlayer() {
    PublicData* data = PublicData::sharedCenter();
    Player p;
    p.character = data->getCheckedEquip(true, EQUIP_HERO);
    if (p.character < 0 || p.character > 9) p.character = 0;
    for (int kind = 0; kind < EQUIP_HERO; ++kind) p.equip[kind] = data->getCheckedEquip(true, kind);
    return p;
}

bool GameLaunch::startOnlineMatch(const Player& left, const Player& right, int score, bool firstPlay) {
    PublicData* data = PublicData::sharedCenter();
    for (int kind = 0; kind < EQUIP_HERO; ++kind) {
        data->setCheckedEquip(true, kind, left.equip[kind]);
        data->setCheckedEquip(false, kind, right.equip[kind]);
    }
    data->setScore(score);
    engine::UserDefault::getInstance().setBoolForKey("first_play", firstPlay);
    Match match;
    match.user = left.character;
    match.opponent = right.character;
    match.versus = true;
    return startMatch(match);
}

GameLaunch::MatchState GameLaunch::matchState() {
    MatchState state;
    GameScene* match = runningMatch();
    MatchRecorder* recorder = MatchRecorder::current();
    if (!match || !recorder) return state;
    state.present = true;
    state.frame = recorder->getFrame();
    state.over = match->isMatchOver();
    state.rounds1 = match->getRounds1();
    state.rounds2 = match->getRounds2();
    state.pauseScreen = pauseScreenOf(match) != nullptr;
    return state;
}

bool GameLaunch::latestCheck(int& frame, uint32_t& digest) {
    MatchRecorder* recorder = MatchRecorder::current();
    if (!recorder) return false;
    const MatchRecording::Check check = recorder->latestCheck();
    if (check.frame <= 0) return false;
    frame = check.frame;
    digest = check.digest;
    return true;
}

bool GameLaunch::pauseButtonAt(float x, float y) {
    GameScene* match = runningMatch();
    if (!match) return false;
    const engine::Vec2 at = engine::TouchDispatcher::toDesign(engine::Vec2(x, y), engine::TouchSpace::WindowPixels);
    for (engine::Node* child : match->getChildren()) {
        auto* menu = dynamic_cast<engine::Menu*>(child);
        if (!menu) continue;
        if (auto* pause = dynamic_cast<engine::MenuItem*>(menu->getChildByTag(GameScene::kTagPauseButton)))
            return pause->isVisible() && pause->containsWorldPoint(at);
    }
    return false;
}

void GameLaunch::openPauseScreen() {
    if (GameScene* match = runningMatch()) match->keyBackClicked();
}

void GameLaunch::withoutRestart() {
    PauseLayer* pause = pauseScreenOf(runningMatch());
    if (!pause) return;
    if (engine::MenuItem* restart = pause->getButton(PauseLayer::kTagReplay)) {
        restart->setVisible(false);
        restart->setEnabled(false);
    }
}

void GameLaunch::setKeyBot(int side, unsigned seed) {
    if (side == 1 || side == 2) g_keyBot = std::make_unique<KeyBot>(side, seed);
    else g_keyBot.reset();
}

uint8_t GameLaunch::keyBotKeys() { return g_keyBot ? g_keyBot->keys(runningMatch()) : 0; }

bool GameLaunch::payGold(int amount, int& total) {
    PublicData* data = PublicData::sharedCenter();
    const bool paid = data->addGold(amount);
    total = data->getGold();
    return paid;
}

void GameLaunch::closeGameData() { PublicData::deleteMe(); }
