// GameLaunch.cpp: the launch calls, each handed to the screen or match piece that does it.
#include "app/GameLaunch.h"

#include "Shared/GameRandom.h"
#include "data/PublicData.h"
#include "data/StoredSettings.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "match/MatchRecorder.h"
#include "match/SkillShowcase.h"
#include "engine/core/Log.h"
#include "screens/ChangePlayer.h"
#include "screens/CourtScene.h"
#include "screens/LoadRes.h"
#include "screens/MatchStarter.h"
#include "screens/WelcomeScreen.h"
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
// Carries out a host's requests through the running scene and the game's shared objects, keeping
// only the key bot as state of its own. Calls that start something build the new scene first and
// replace the running one only if that worked, so a failure leaves the current screen up. Queries
// look the match up afresh each time and give a plain default when there is none. An online game
// goes from startOnlineChoice(), whose callback delivers savedPlayer(), to startOnlineMatch(),
// which ends the choice and stores both players before loading.
std::unique_ptr<KeyBot> g_keyBot;

GameScene* runningMatch() { return MatchStarter::matchIn(engine::Director::getInstance()->getRunningScene()); }

// Searches the match's direct children only, so the pause layer has to be added straight to the
// match to be found.
PauseLayer* pauseScreenOf(GameScene* match) {
    if (!match) return nullptr;
    for (engine::Node* child : match->getChildren())
        if (auto* layer = dynamic_cast<PauseLayer*>(child)) return layer;
    return nullptr;
}
}  // namespace

// Sets the source of later seeds as well as the present ones: after seedRun(7) the source answers
// 7 however often it is asked, so a later reseeding from it does not bring in chance.
void GameLaunch::seedRun(unsigned seed) {
    GameRandom::setSeedSource([seed] { return seed; });
    GameRandom::seedAll(seed);
}

// The clock is installed before freshSeed() is called, so that the first seed can already come
// from it.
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

namespace {
// Searches the whole tree depth first, since the menu may sit at any depth below the scene; a null
// node, as with no running scene, counts as not found.
bool holdsMainMenu(engine::Node* node) {
    if (!node) return false;
    if (dynamic_cast<WelcomeScreen*>(node)) return true;
    for (engine::Node* child : node->getChildren())
        if (holdsMainMenu(child)) return true;
    return false;
}
}  // namespace

bool GameLaunch::mainMenuShowing() { return holdsMainMenu(engine::Director::getInstance()->getRunningScene()); }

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

// Comparing the skill keeps a showcase still running for another skill from being taken for the
// one the caller asked for.
bool GameLaunch::skillShowcaseReady(int skill) {
    SkillShowcase* showcase = SkillShowcase::in(engine::Director::getInstance()->getRunningScene());
    return showcase && showcase->getSkill() == skill && showcase->isReadyForShot();
}

const char* GameLaunch::skillName(int skill) { return SkillShowcase::skillName(skill); }

void GameLaunch::configureRecorder(Recorder recorder) { MatchRecorder::configure(std::move(recorder)); }

GameLaunch::ReplayOutcome GameLaunch::replayOutcome() { return MatchRecorder::outcome(); }

void GameLaunch::stopReplay() { MatchRecorder::stopReplay(); }

void GameLaunch::beforeFrame() { MatchRecorder::beforeFrame(); }

void GameLaunch::frameStarts() { MatchRecorder::frameStarts(); }

int GameLaunch::maxStoredScore() { return StoredSettings::kMaxStartScore; }

GameLaunch::Player GameLaunch::savedPlayer() {
    PublicData* data = PublicData::sharedCenter();
    Player p;
    p.character = data->getCheckedEquip(true, EQUIP_HERO);
    // A stored character such as 12 or -1 becomes 0, so the result passes the range check in
    // startOnlineMatch().
    if (p.character < 0 || p.character > 9) p.character = 0;
    // EQUIP_HERO is the slot of the character itself, so the loop stops before it and copies only
    // the kinds below.
    for (int kind = 0; kind < EQUIP_HERO; ++kind) p.equip[kind] = data->getCheckedEquip(true, kind);
    return p;
}

bool GameLaunch::startOnlineMatch(const Player& left, const Player& right, int score, bool firstPlay) {
    stopOnlineChoice();
    // Checked before anything is stored, so a refused pair leaves the saved equipment and score
    // untouched. The online choice has been ended by then in either case.
    if (left.character < 0 || left.character > 9 || right.character < 0 || right.character > 9) {
        engine::logError("GameLaunch: characters are 0 to 9, not %d:%d", left.character, right.character);
        return false;
    }
    PublicData* data = PublicData::sharedCenter();
    // The flag picks the side: true stores for the left player, false for the right. savedPlayer()
    // reads the true side, so after this call it returns the left player's choice.
    for (int kind = 0; kind < EQUIP_HERO; ++kind) {
        data->setCheckedEquip(true, kind, left.equip[kind]);
        data->setCheckedEquip(false, kind, right.equip[kind]);
    }
    data->setCheckedEquip(true, EQUIP_HERO, left.character);
    data->setCheckedEquip(false, EQUIP_HERO, right.character);
    data->setScore(score);
    engine::UserDefault& settings = engine::UserDefault::getInstance();
    settings.setBoolForKey("first_play", firstPlay);
    // A match of two people, never the lesson of the first start.
    settings.setBoolForKey("tutorial", false);
    LoadRes* loading = LoadRes::create(LOADING_MATCH);
    // The scene is made only when the loading screen exists, so the single null test below covers
    // both failures.
    engine::Scene* scene = loading ? engine::Scene::create() : nullptr;
    if (!scene) return false;
    // Marked before the director receives the scene, so the loading screen never runs as an
    // ordinary match's.
    loading->setVersusMatch(true);
    scene->addChild(loading);
    engine::Director::getInstance()->replaceScene(scene);
    return true;
}

void GameLaunch::startOnlineChoice(int other, std::function<void(const Player&)> chosen) {
    ChangePlayer::OnlineChoice choice;
    choice.other = other < 0 || other > 9 ? 0 : other;
    // Reads the saved player when the choice is made, not when the screen is opened, so the host
    // receives what was just picked.
    choice.chosen = [chosen = std::move(chosen)] {
        if (chosen) chosen(savedPlayer());
    };
    // Installed before the loading scene is created, so the selection it leads to finds the choice
    // waiting. It stays set until stopOnlineChoice() or startOnlineMatch() clears it.
    ChangePlayer::setOnlineChoice(std::move(choice));
    // The way a player reaches the selection: the loading screen of the menus' pictures.
    if (engine::Scene* scene = LoadRes::scene(LOADING_SELECT)) engine::Director::getInstance()->replaceScene(scene);
}

void GameLaunch::stopOnlineChoice() { ChangePlayer::setOnlineChoice(ChangePlayer::OnlineChoice()); }

GameLaunch::MatchState GameLaunch::matchState() {
    MatchState state;
    GameScene* match = runningMatch();
    MatchRecorder* recorder = MatchRecorder::current();
    // Without both a match and a recorder the default state goes back, so callers should test
    // `present` before reading the rest.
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
    // A frame of 0 or less means no check has been taken yet; `frame` and `digest` are then left
    // unwritten.
    if (check.frame <= 0) return false;
    frame = check.frame;
    digest = check.digest;
    return true;
}

bool GameLaunch::pauseButtonAt(float x, float y) {
    GameScene* match = runningMatch();
    if (!match) return false;
    // The host passes window pixels while the menu items are tested in design coordinates, so the
    // point is converted before the hit test.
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

// Acts on the pause screen that is open now and does nothing without one, so it has to be called
// again for a screen opened later.
void GameLaunch::withoutRestart() {
    PauseLayer* pause = pauseScreenOf(runningMatch());
    if (pause) pause->removeButton(PauseLayer::kTagReplay);
}

// A side other than 1 or 2 removes the bot; repeating a valid side replaces it with a new one
// started from the given seed.
void GameLaunch::setKeyBot(int side, unsigned seed) {
    if (side == 1 || side == 2) g_keyBot = std::make_unique<KeyBot>(side, seed);
    else g_keyBot.reset();
}

// The bot is not bound to one match: the running one is looked up at each call. Without a bot the
// answer is 0.
uint8_t GameLaunch::keyBotKeys() { return g_keyBot ? g_keyBot->keys(runningMatch()) : 0; }

bool GameLaunch::payGold(int amount, int& total) {
    PublicData* data = PublicData::sharedCenter();
    const bool paid = data->addGold(amount);
    // Read back whether or not the payment went through, so `total` is the current balance even
    // when the result is false.
    total = data->getGold();
    return paid;
}

// Pointers taken earlier from PublicData::sharedCenter() must not be used after this.
void GameLaunch::closeGameData() { PublicData::deleteMe(); }
