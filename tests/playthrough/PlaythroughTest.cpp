// PlaythroughTest.cpp: the whole game as a new player meets it, from an empty data directory
// to the exit request, in English and in Chinese, headless and in an offscreen GL surface at
// 1136x640 and 1024x768, in strict mode (any missing picture, frame, sound, font or text key,
// oversized texture or assertion report fails the walk, naming it).
//
// The walk taps what a player taps, found in the scene graph by class and tag; each screen
// is checked from the scene inspector's dump of the running scene. After the walk the game
// is started again on the same data directory, and the stored gold and items must be what the
// walk bought and won.
//
// With RALLYHAWK_PLAYTHROUGH_SHEET=PATH the test ContactSheet walks both languages in the GL
// surface and writes one screenshot of each screen into a single PNG (scripts/contact-sheet.sh).
#include <gtest/gtest.h>

#include <GLES2/gl2.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "EglPbuffer.h"
#include "GBox2d/GB2Engine.h"
#include "actors/Player.h"
#include "services/Audio.h"
#include "hosts/desktop/DesktopActivity.h"
#include "app/GameApp.h"
#include "services/InterNational.h"
#include "services/PlatformActivity.h"
#include "data/EquipType.h"
#include "data/PublicData.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/gl/GLRenderer.h"
#include "engine/render/GLView.h"
#include "engine/input/GameKeyDispatcher.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/LabelTTF.h"
#include "engine/core/Language.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemToggle.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/render/Renderer.h"
#include "engine/core/ResourceReporter.h"
#include "engine/nodes/SceneInspector.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/io/UserDefault.h"
#include "match/AutoplayBot.h"
#include "match/GamePad.h"
#include "match/GameScene.h"
#include "Shared/MaskLayer.h"
#include "screens/ChangePlayer.h"
#include "screens/ChoosePlayer.h"
#include "screens/EquipLayer.h"
#include "screens/LoadRes.h"
#include "screens/MatchStarter.h"
#include "screens/MessageDialog.h"
#include "screens/OverLayer.h"
#include "screens/PauseLayer.h"
#include "screens/PropsIntroductionLayer.h"
#include "screens/WelcomeScreen.h"
#include "support/SceneTestHelpers.h"
#include "support/TestSupport.h"
#include "Shared/GameRandom.h"

namespace {

using engine::Node;
using testsupport::stepFrames;

constexpr unsigned kSeed = 7;

struct WalkCase {
    const char* name;
    bool chinese;
    bool gl;
    int width, height;
};

// One screenshot of a screen, for the contact sheet.
struct Shot {
    std::string screen;
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;  // top row first
};

Node* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

// The running scene's dump, as the host's --dump-at writes it.
engine::NodeRecord dump() { return engine::SceneInspector::inspectRunningScene(); }

bool dumpHas(const std::string& className) { return dump().findByClass(className) != nullptr; }

template <typename T>
T* find(const std::string& className) {
    return dynamic_cast<T*>(testsupport::findByClass(runningScene(), className));
}

engine::Vec2 centreOf(Node* node) {
    const engine::Size s = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
}

class Walk {
public:
    Walk(const WalkCase& c, const std::string& dataDir, std::vector<Shot>* shots)
        : case_(c), data_(dataDir), shots_(shots) {}

    // Sets up a process start on the data directory: resources, settings, language, sound,
    // platform, strict reporter, the frame and its renderer; then the game's own start.
    void launch() {
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        engine::FileUtils::getInstance().setSearchPaths({testsupport::resourcesDir()});
        engine::FileUtils::getInstance().setWritablePath(data_);
        engine::UserDefault::reset();
        PublicData::deleteMe();
        gbox2d::GB2Engine::deleteME();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        Audio::destroyInstance();
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        audio_ = backend.get();
        engine::SoundPlayer::getInstance().setBackend(std::move(backend));
        activity_ = std::make_unique<DesktopActivity>();
        PlatformActivity::setCurrent(activity_.get());
        engine::setCurrentLanguage(case_.chinese ? engine::LanguageType::Chinese : engine::LanguageType::English);
        GameRandom::seedAll(kSeed);
        GameRandom::setSeedSource([] { return kSeed; });
        reports_.clear();
        engine::ResourceReporter::setHandler([this](engine::ResourceKind kind, const std::string& what) {
            reports_.push_back(std::string(engine::ResourceReporter::kindName(kind)) + " \"" + what + "\"");
        });
        view_ = std::make_unique<engine::GLView>(fullFrame());
        engine::GLView::setSharedOpenGLView(view_.get());
        if (case_.gl) {
            // One rasteriser thread: the walk's frames are small, and threads only add CPU.
            setenv("LP_NUM_THREADS", "1", 0);
            if (!pbuffer_) {
                pbuffer_ = std::make_unique<gltest::EglPbuffer>();
                ASSERT_TRUE(pbuffer_->create(case_.width, case_.height)) << pbuffer_->error();
            }
            director->setRenderer(std::make_unique<engine::GLRenderer>());
        }
        app_ = std::make_unique<GameApp>();
        ASSERT_TRUE(app_->applicationDidFinishLaunching());  // the design size follows the full frame
        if (case_.gl) view_->setFrameSize(smallFrame());
    }

    engine::Size fullFrame() const { return engine::Size(static_cast<float>(case_.width), static_cast<float>(case_.height)); }
    // Between screenshots the GL walk draws every frame through the GL renderer, but into an
    // eighth of the surface's width and height (the frame shrunk, the design size kept, so the
    // game, its taps and its draw calls see no difference): the software rasteriser's cost
    // is in the pixels, and the walk's 12,000-odd frames would otherwise take minutes.
    engine::Size smallFrame() const { return engine::Size(case_.width / 8.f, case_.height / 8.f); }

    void shutDown() {
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        gbox2d::GB2Engine::deleteME();
        PublicData::deleteMe();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        app_.reset();
        if (case_.gl) director->setRenderer(nullptr);
        engine::GLView::setSharedOpenGLView(nullptr);
        director->setOpenGLView(nullptr);
        PlatformActivity::setCurrent(nullptr);
        Audio::destroyInstance();
        engine::SoundPlayer::getInstance().setBackend(nullptr);
        engine::UserDefault::reset();
        engine::ResourceReporter::setHandler(nullptr);
        if (pbuffer_) pbuffer_->destroy();
        pbuffer_.reset();
    }

    // Frames until `done`, at most `frames`; the strict reporter must stay silent.
    bool until(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            stepFrames(1);
            if (!reports_.empty()) return false;
        }
        return done();
    }

    void expectClean(const char* where) {
        EXPECT_TRUE(reports_.empty()) << where << ": strict mode: missing " << (reports_.empty() ? "" : reports_.front());
    }

    // Checks from the dump that the screen on top is `className`, and takes its picture.
    void expectScreen(const std::string& screen, const std::string& className) {
        const engine::NodeRecord record = dump();
        EXPECT_NE(record.findByClass(className), nullptr) << screen << ": no " << className << " in the running scene";
        expectClean(screen.c_str());
        screens_.push_back(screen);
        if (const engine::Renderer* r = engine::Director::getInstance()->getRenderer())
            counters_.push_back({screen, r->lastFrameStats().drawCalls, r->residentTextureBytes()});
        if (!case_.gl) return;
        // The screen drawn once at the full size of the surface (see smallFrame()), checked
        // for a picture at all, and kept for the contact sheet.
        view_->setFrameSize(fullFrame());
        stepFrames(1);
        auto* gl = dynamic_cast<engine::GLRenderer*>(engine::Director::getInstance()->getRenderer());
        ASSERT_NE(gl, nullptr);
        Shot shot;
        shot.screen = screen;
        ASSERT_TRUE(gl->readPixels(shot.rgba, shot.w, shot.h));
        view_->setFrameSize(smallFrame());
        ASSERT_EQ(shot.w, case_.width);
        ASSERT_EQ(shot.h, case_.height);
        std::set<uint32_t> colours;
        for (size_t i = 0; i + 3 < shot.rgba.size() && colours.size() < 64; i += 4 * 97)
            colours.insert(shot.rgba[i] << 16 | shot.rgba[i + 1] << 8 | shot.rgba[i + 2]);
        EXPECT_GE(colours.size(), 16u) << screen << ": the picture is (nearly) blank";
        if (shots_) shots_->push_back(std::move(shot));
    }

    void tapNode(Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Vec2 p = centreOf(node);
        testsupport::tap(p.x, p.y);
        stepFrames(1);
    }
    void pressBack() {
        testsupport::pressBack();
        stepFrames(1);
    }
    // A pad button held for a few frames, then let go.
    void pressPad(GameScene* match, int tag, int hold = 3) {
        Node* button = match->getGamePad()->getChildByTag(tag);
        ASSERT_NE(button, nullptr);
        const engine::Vec2 p = centreOf(button);
        testsupport::touchDown(1, p.x, p.y);
        stepFrames(hold);
        testsupport::touchUp(1, p.x, p.y);
        stepFrames(1);
    }

    static GameScene* match() { return MatchStarter::matchIn(engine::Director::getInstance()->getRunningScene()); }
    static ChoosePlayer* choice() {
        ChangePlayer* s = find<ChangePlayer>("ChangePlayer");
        return s ? s->getChoosePlayer() : nullptr;
    }
    static EquipLayer* equip() {
        ChangePlayer* s = find<ChangePlayer>("ChangePlayer");
        return s ? s->getEquipLayer() : nullptr;
    }
    static PropsIntroductionLayer* details() {
        EquipLayer* e = equip();
        return e ? dynamic_cast<PropsIntroductionLayer*>(e->getChildByTag(PropsIntroductionLayer::kTag)) : nullptr;
    }
    static Node* choiceButton(int tag) {
        Node* menu = choice() ? choice()->getChildByTag(ChoosePlayer::kMenuTag) : nullptr;
        return menu ? menu->getChildByTag(tag) : nullptr;
    }
    static Node* menuButton(int tag) {
        WelcomeScreen* w = find<WelcomeScreen>("WelcomeScreen");
        Node* menu = w ? testsupport::findByClass(w, "Menu") : nullptr;
        return menu ? menu->getChildByTag(tag) : nullptr;
    }
    static std::string lesson(GameScene* m) {
        MaskLayer* mask = m->getTutorialMask();
        return mask && mask->getHintLabel() && mask->getDarkCover()->isVisible() ? mask->getHintLabel()->getString() : "";
    }
    static std::string text(const char* key) { return InterNational::getInstance()->localizedText(key); }

    // Turns the character choice until it shows `user` against `opponent`.
    void choose(int user, int opponent) {
        for (int i = 0; i < 10 && choice()->getUserCharacter() != user; ++i) {
            tapNode(choiceButton(choice()->getUserCharacter() < user ? ChoosePlayer::kUserNextTag : ChoosePlayer::kUserPreviousTag));
            stepFrames(20);
        }
        for (int i = 0; i < 10 && choice()->getOpponentCharacter() != opponent; ++i) {
            tapNode(choiceButton(choice()->getOpponentCharacter() < opponent ? ChoosePlayer::kOpponentNextTag
                                                                             : ChoosePlayer::kOpponentPreviousTag));
            stepFrames(20);
        }
        stepFrames(20);
        ASSERT_EQ(choice()->getUserCharacter(), user);
        ASSERT_EQ(choice()->getOpponentCharacter(), opponent);
    }

    // The first start, to the exit request.
    void playFromAnEmptyDirectory() {
        launch();
        if (::testing::Test::HasFatalFailure()) return;
        engine::Director* director = engine::Director::getInstance();

        // The start-up loading screen, then the main menu.
        stepFrames(1);
        auto* loading = find<LoadRes>("LoadRes");
        ASSERT_NE(loading, nullptr);
        EXPECT_EQ(loading->getLoadingType(), LOADING_START);
        stepFrames(12);
        expectScreen("start-up loading", "LoadRes");
        ASSERT_TRUE(until([] { return dumpHas("WelcomeScreen"); }, 600)) << "no main menu";
        stepFrames(60);
        expectScreen("main menu", "WelcomeScreen");

        // The sound switch off and on again.
        ASSERT_TRUE(Audio::sharedAudio()->getSound());
        tapNode(menuButton(WelcomeScreen::kTagSound));
        EXPECT_FALSE(Audio::sharedAudio()->getSound());
        tapNode(menuButton(WelcomeScreen::kTagSound));
        EXPECT_TRUE(Audio::sharedAudio()->getSound());

        // Help, closed by Back.
        tapNode(menuButton(WelcomeScreen::kTagHelp));
        ASSERT_TRUE(until([] { return dumpHas("HelpLayer"); }, 60));
        stepFrames(30);
        expectScreen("help", "HelpLayer");
        pressBack();
        EXPECT_FALSE(dumpHas("HelpLayer"));
        EXPECT_TRUE(dumpHas("WelcomeScreen"));

        // The start sign: the character selection.
        tapNode(menuButton(WelcomeScreen::kTagStart));
        ASSERT_TRUE(until([] { return choice() != nullptr; }, 600)) << "no character selection";
        stepFrames(40);
        expectScreen("character selection", "ChoosePlayer");

        // A locked pair is refused: the newest character against an opponent not yet beaten.
        const int gold = PublicData::sharedCenter()->getGold();
        EXPECT_EQ(gold, 100);  // the first-start save
        choose(0, 1);
        EXPECT_TRUE(choice()->getOpponentLock()->isVisible());
        tapNode(choiceButton(ChoosePlayer::kPlayTag));
        stepFrames(10);
        EXPECT_EQ(equip(), nullptr);
        auto* lockMessage = dynamic_cast<MessageDialog*>(choice()->getChildByTag(ChoosePlayer::kLockMessageTag));
        ASSERT_NE(lockMessage, nullptr) << "no lock message";
        EXPECT_EQ(lockMessage->getLabel()->getString(), text("lock"));
        stepFrames(20);
        expectScreen("locked pair refused", "MessageDialog");
        tapNode(lockMessage->getButton());
        stepFrames(20);
        EXPECT_EQ(choice()->getChildByTag(ChoosePlayer::kLockMessageTag), nullptr);

        // A playable pair is confirmed: the equipment screen.
        choose(0, 0);
        EXPECT_FALSE(choice()->getOpponentLock()->isVisible());
        tapNode(choiceButton(ChoosePlayer::kPlayTag));
        ASSERT_TRUE(until([] { return equip() != nullptr; }, 120)) << "no equipment screen";
        stepFrames(40);
        expectScreen("equipment", "EquipLayer");
        EquipLayer* e = equip();
        ASSERT_EQ(e->getShownKind(), EQUIP_HAT);
        PublicData* data = PublicData::sharedCenter();
        const int cheap = data->getEquipInfo(EQUIP_HAT, 1)->price;
        const int dear = data->getEquipInfo(EQUIP_HAT, 2)->price;
        ASSERT_LE(cheap, gold);
        ASSERT_GT(dear, gold - cheap);

        // Bought with enough gold.
        tapNode(e->getItemBox(1));
        ASSERT_NE(details(), nullptr);
        stepFrames(20);
        expectScreen("item details", "PropsIntroductionLayer");
        tapNode(details()->getActionButton());
        stepFrames(5);
        EXPECT_EQ(details(), nullptr);
        EXPECT_EQ(data->getGold(), gold - cheap);
        EXPECT_FALSE(data->getEquipInfo(EQUIP_HAT, 1)->locked);
        bought_ = cheap;

        // Refused for too little.
        tapNode(e->getItemBox(2));
        ASSERT_NE(details(), nullptr);
        tapNode(details()->getActionButton());
        auto* message = dynamic_cast<MessageDialog*>(details()->getChildByTag(PropsIntroductionLayer::kMessageTag));
        ASSERT_NE(message, nullptr) << "no refusal";
        EXPECT_EQ(message->getLabel()->getString(), text("no_money"));
        stepFrames(20);
        expectScreen("purchase refused", "MessageDialog");
        EXPECT_EQ(data->getGold(), gold - cheap);
        EXPECT_TRUE(data->getEquipInfo(EQUIP_HAT, 2)->locked);
        tapNode(message->getButton());
        pressBack();
        EXPECT_EQ(details(), nullptr);

        // Equipped: the bars move to the new totals.
        const float powerBefore = e->getPowerBar()->getScaleX();
        const float handlingBefore = e->getHandlingBar()->getScaleX();
        tapNode(e->getItemBox(1));
        ASSERT_NE(details(), nullptr);
        tapNode(details()->getActionButton());
        stepFrames(40);
        EXPECT_EQ(data->getCheckedEquip(true, EQUIP_HAT), 1);
        EXPECT_GT(e->getHandlingBar()->getScaleX(), handlingBefore);
        EXPECT_GE(e->getPowerBar()->getScaleX(), powerBefore);
        expectScreen("item equipped", "EquipLayer");

        // The play button: the loading screen, then the first match with its tutorial.
        Node* play = nullptr;
        for (Node* m : testsupport::findAllByClass(e, "Menu"))
            if (Node* b = m->getChildByTag(EquipLayer::kPlayTag)) play = b;
        tapNode(play);
        ASSERT_TRUE(until([] { return dumpHas("LoadRes"); }, 120)) << "no loading screen";
        stepFrames(3);
        expectScreen("match loading", "LoadRes");
        ASSERT_TRUE(until([] { return match() != nullptr; }, 900)) << "no match";
        GameScene* m = match();
        ASSERT_TRUE(until([m] { return m->isTutorialRunning() && !lesson(m).empty(); }, 600)) << "no tutorial";
        expectScreen("tutorial", "MaskLayer");
        playTutorial(m);
        if (::testing::Test::HasFatalFailure()) return;

        // A whole match played by the bot.
        if (AutoplayBot* bot = AutoplayBot::create(m, kSeed)) m->addChild(bot);
        ASSERT_TRUE(until([m] { return m->getRounds1() + m->getRounds2() > 0 || m->isMatchOver(); }, 60 * 400));
        expectScreen("match", "GamePad");
        ASSERT_TRUE(until([m] { return m->isMatchOver(); }, 60 * 600)) << "the match did not end";
        ASSERT_GT(m->getRounds1(), m->getRounds2()) << "the bot lost the first match of this seed";

        // The result screen with the gold paid (the unlock screen may come first).
        OverLayer* over = nullptr;
        ASSERT_TRUE(until([&over] {
            over = find<OverLayer>("OverLayer");
            return over && over->getBackButton() && over->getBackButton()->getScale() == 1.f;
        }, 60 * 30)) << "no result screen";
        until([] { return find<Node>("GameShop") == nullptr; }, 60 * 10);
        stepFrames(150);  // the count-up
        expectScreen("result", "OverLayer");
        won_ = over->getGoldEarned();
        EXPECT_GE(won_, 75);
        EXPECT_LE(won_, 99);
        EXPECT_EQ(over->getGoldLabel()->getString(), std::to_string(won_));
        EXPECT_EQ(data->getGold(), gold - cheap + won_);
        ASSERT_NE(over->getNextButton(), nullptr);

        // The next match through the loading layer.
        const engine::Vec2 next = over->getNextButton()->getParent()->convertToWorldSpace(over->getNextButton()->getPosition());
        testsupport::tap(next.x, next.y);
        ASSERT_TRUE(until([] { return dumpHas("LoadingLayer"); }, 120)) << "no loading layer";
        stepFrames(2);
        expectScreen("next match loading", "LoadingLayer");
        ASSERT_TRUE(until([] { return match() && !match()->isMatchOver() && !dumpHas("LoadingLayer"); }, 900));
        m = match();
        EXPECT_EQ(m->getRounds1() + m->getRounds2(), 0);
        ASSERT_TRUE(until([m] { return m->getGamePad() && m->getGamePad()->getEnabled(); }, 600));
        EXPECT_FALSE(m->isTutorialRunning());
        expectScreen("next match", "GamePad");

        // Pause, replay.
        PauseLayer* pause = openPause(m);
        ASSERT_NE(pause, nullptr);
        expectScreen("pause", "PauseLayer");
        tapButton(pause->getButton(PauseLayer::kTagReplay));
        stepFrames(2);
        ASSERT_TRUE(until([] { return match() && !dumpHas("PauseLayer"); }, 120));
        m = match();
        EXPECT_FALSE(director->isPaused());
        ASSERT_TRUE(until([m] { return m->getGamePad() && m->getGamePad()->getEnabled(); }, 600));
        EXPECT_EQ(m->getRounds1() + m->getRounds2(), 0);
        stepFrames(60);
        expectScreen("replayed match", "GamePad");

        // Pause, home: the loading screen, then the character selection.
        pause = openPause(m);
        ASSERT_NE(pause, nullptr);
        tapButton(pause->getButton(PauseLayer::kTagHome));
        ASSERT_TRUE(until([] { return choice() != nullptr && match() == nullptr; }, 900)) << "home did not lead to the selection";
        stepFrames(40);
        expectScreen("back to the selection", "ChoosePlayer");

        // The Back chain: the menu, then the exit request.
        pressBack();
        ASSERT_TRUE(until([] { return dumpHas("WelcomeScreen"); }, 900)) << "Back on the selection did not reach the menu";
        stepFrames(60);
        expectScreen("menu again", "WelcomeScreen");
        // The desktop leaves at once, so Back asks first; the question's quit button leaves.
        pressBack();
        stepFrames(2);
        EXPECT_FALSE(director->isEnding()) << "left without asking";
        auto* menu = find<WelcomeScreen>("WelcomeScreen");
        ASSERT_NE(menu, nullptr);
        auto* question = dynamic_cast<MessageDialog*>(menu->getChildByTag(WelcomeScreen::kTagQuitQuestion));
        ASSERT_NE(question, nullptr) << "no question before leaving";
        expectScreen("quit question", "MessageDialog");
        tapButton(question->getChoice());
        stepFrames(40);
        EXPECT_TRUE(director->isEnding()) << "no exit request";
        const std::vector<std::string>& calls = activity_->calls();
        EXPECT_NE(std::find(calls.begin(), calls.end(), "exitGame()"), calls.end());
        expectClean("exit");
        shutDown();
    }

    // A second start on the same directory: the gold and items the walk bought and won.
    void restartAndCheckTheSave() {
        launch();
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(until([] { return dumpHas("WelcomeScreen"); }, 600));
        PublicData* data = PublicData::sharedCenter();
        EXPECT_EQ(data->getGold(), 100 - bought_ + won_);
        EXPECT_FALSE(data->getEquipInfo(EQUIP_HAT, 1)->locked);
        EXPECT_TRUE(data->getEquipInfo(EQUIP_HAT, 2)->locked);
        EXPECT_EQ(data->getCheckedEquip(true, EQUIP_HAT), 1);
        EXPECT_FALSE(engine::UserDefault::getInstance().getBoolForKey("tutorial", true));
        expectClean("restart");
        shutDown();
    }

    const std::vector<std::string>& screens() const { return screens_; }

    // What the renderer did on the frame each screen was checked, and the texture bytes it held.
    struct Counters {
        std::string screen;
        unsigned drawCalls = 0;
        size_t textureBytes = 0;
    };
    const std::vector<Counters>& counters() const { return counters_; }

private:
    void tapButton(Node* button) {
        ASSERT_NE(button, nullptr);
        const engine::Vec2 at = button->getParent()->convertToWorldSpace(button->getPosition());
        testsupport::tap(at.x, at.y);
    }

    PauseLayer* openPause(GameScene* m) {
        // The pause button (top right), found in the match's menus by its tag.
        Node* button = nullptr;
        for (Node* menu : testsupport::findAllByClass(m, "Menu"))
            if (menu->getParent() == m && !button) button = menu->getChildByTag(GameScene::kTagPauseButton);
        EXPECT_NE(button, nullptr);
        if (!button) return nullptr;
        tapButton(button);
        stepFrames(1);
        PauseLayer* layer = find<PauseLayer>("PauseLayer");
        if (!layer || !until([layer] { return layer->isReady(); }, 120)) return nullptr;
        return layer;
    }

    // The lessons in their order, pressed on the pad as a player does.
    void playTutorial(GameScene* m) {
        const struct {
            const char* key;
            int tag;
        } lessons[] = {{"t_left", GameScene::kTagLeftButton},
                       {"t_right", GameScene::kTagRightButton},
                       {"t_jump", GameScene::kTagJumpButton},
                       {"t_swing", GameScene::kTagHitButton}};
        for (const auto& l : lessons) {
            ASSERT_TRUE(until([&] { return lesson(m) == text(l.key); }, 300)) << "lesson " << l.key << ", shown: " << lesson(m);
            stepFrames(l.tag == GameScene::kTagHitButton ? 60 : 10);  // the jump lands first
            pressPad(m, l.tag);
        }
        ASSERT_TRUE(until([&] { return lesson(m) == text("t_power") && m->getPowerButton()->isVisible(); }, 60 * 20))
            << "no power lesson, shown: " << lesson(m);
        stepFrames(10);
        expectScreen("tutorial: power", "MaskLayer");
        tapButton(m->getPowerButton());
        stepFrames(1);
        ASSERT_TRUE(until([&] { return lesson(m) == text("t_superhit"); }, 120));
        stepFrames(10);
        pressPad(m, GameScene::kTagHitButton);
        // The real match starts again from round 1: the lessons are gone with its banner, and
        // a pad key released under it shows none of them again.
        ASSERT_TRUE(until([m] { return m->getChildByTag(GameScene::kTagRoundBanner) != nullptr; }, 60 * 6))
            << "no round banner after the super hit";
        EXPECT_EQ(m->getTutorialMask(), nullptr);
        EXPECT_EQ(m->getTutorialTip(), nullptr);
        engine::GameKeyDispatcher::getInstance().dispatch(engine::GameKey::Right, true);
        stepFrames(5);
        engine::GameKeyDispatcher::getInstance().dispatch(engine::GameKey::Right, false);
        EXPECT_EQ(m->getTutorialMask(), nullptr) << "a lesson came back";
        ASSERT_TRUE(until([m] { return !m->isTutorialRunning() && m->getGamePad()->getEnabled(); }, 60 * 15))
            << "the tutorial did not end";
        EXPECT_EQ(m->getRounds1() + m->getRounds2(), 0);
        EXPECT_EQ(testsupport::findByClass(m, "MaskLayer"), nullptr);

        // Touch works in the real match: the left button held for 30 frames walks player 1,
        // and a tap on the pause button opens the pause screen (a tap on resume closes it).
        const float before = m->getPlayer1()->displayPosition().x;
        pressPad(m, GameScene::kTagLeftButton, 30);
        EXPECT_LT(m->getPlayer1()->displayPosition().x, before - 20.f) << "player 1 did not walk";
        PauseLayer* pause = openPause(m);
        ASSERT_NE(pause, nullptr) << "a tap on the pause button opened nothing";
        tapButton(pause->getButton(PauseLayer::kTagResume));
        stepFrames(2);
        EXPECT_EQ(find<PauseLayer>("PauseLayer"), nullptr);
    }

    WalkCase case_;
    std::string data_;
    std::vector<Shot>* shots_;
    std::unique_ptr<engine::GLView> view_;
    std::unique_ptr<gltest::EglPbuffer> pbuffer_;
    std::unique_ptr<GameApp> app_;
    std::unique_ptr<DesktopActivity> activity_;
    engine::RecordingAudioBackend* audio_ = nullptr;
    std::vector<std::string> reports_;
    std::vector<std::string> screens_;
    std::vector<Counters> counters_;
    int bought_ = 0;
    int won_ = 0;
};

class PlaythroughTest : public ::testing::TestWithParam<WalkCase> {
protected:
    void SetUp() override {
        savedSearchPaths_ = engine::FileUtils::getInstance().getSearchPaths();
        savedWritable_ = engine::FileUtils::getInstance().getWritablePath();
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::FileUtils::getInstance().setSearchPaths(savedSearchPaths_);
        engine::FileUtils::getInstance().setWritablePath(savedWritable_);
        GameRandom::setSeedSource(nullptr);
    }

    // The whole walk and the restart; the screens it passed.
    static std::vector<std::string> walk(const WalkCase& c, std::vector<Shot>* shots) {
        testsupport::TempDir dir;
        Walk w(c, dir.path(), shots);
        w.playFromAnEmptyDirectory();
        if (::testing::Test::HasFatalFailure()) {
            w.shutDown();
            return w.screens();
        }
        w.restartAndCheckTheSave();
        std::printf("%-24s %10s %14s\n", "screen", "draw calls", "texture bytes");
        size_t firstSelection = 0, secondSelection = 0;
        for (const Walk::Counters& c : w.counters()) {
            std::printf("%-24s %10u %14zu\n", c.screen.c_str(), c.drawCalls, c.textureBytes);
            if (c.screen == "character selection") firstSelection = c.textureBytes;
            if (c.screen == "back to the selection") secondSelection = c.textureBytes;
        }
        // The match's pictures go when the match is left: the menus come back to what they held.
        EXPECT_GT(firstSelection, 0u);
        EXPECT_LE(static_cast<double>(secondSelection), 1.1 * static_cast<double>(firstSelection))
            << "texture bytes at the selection after the matches, against its first visit";
        return w.screens();
    }

private:
    std::vector<std::string> savedSearchPaths_;
    std::string savedWritable_;
};

TEST_P(PlaythroughTest, FromAnEmptyDirectoryToTheExitRequest) {
    const std::vector<std::string> screens = walk(GetParam(), nullptr);
    const std::vector<std::string> expected = {
        "start-up loading", "main menu", "help", "character selection", "locked pair refused", "equipment",
        "item details", "purchase refused", "item equipped", "match loading", "tutorial", "tutorial: power",
        "match", "result", "next match loading", "next match", "pause", "replayed match", "back to the selection",
        "menu again", "quit question"};
    EXPECT_EQ(screens, expected);
}

INSTANTIATE_TEST_SUITE_P(Walks, PlaythroughTest,
                         ::testing::Values(WalkCase{"HeadlessEnglish", false, false, 1136, 640},
                                           WalkCase{"HeadlessChinese", true, false, 1136, 640},
                                           WalkCase{"HeadlessEnglish1024x768", false, false, 1024, 768},
                                           WalkCase{"HeadlessChinese1024x768", true, false, 1024, 768},
                                           WalkCase{"WindowEnglish1136x640", false, true, 1136, 640},
                                           WalkCase{"WindowChinese1024x768", true, true, 1024, 768}),
                         [](const ::testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

// Scales a shot down by `factor` (box filter) into the sheet at (x0, y0).
void paste(const Shot& s, int factor, std::vector<uint8_t>& sheet, int sheetW, int x0, int y0) {
    const int w = s.w / factor, h = s.h / factor;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int ch = 0; ch < 4; ++ch) {
                int sum = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx)
                        sum += s.rgba[(static_cast<size_t>(y * factor + dy) * s.w + x * factor + dx) * 4 + ch];
                sheet[(static_cast<size_t>(y0 + y) * sheetW + x0 + x) * 4 + ch] =
                    ch == 3 ? 255 : static_cast<uint8_t>(sum / (factor * factor));
            }
}

// The contact sheet: both languages walked in the GL surface at 1136x640, one picture per
// screen, English in the upper rows, Chinese below; each screen also as its own PNG beside it.
TEST_F(PlaythroughTest, ContactSheet) {
    const char* out = std::getenv("RALLYHAWK_PLAYTHROUGH_SHEET");
    if (!out || !*out) GTEST_SKIP() << "set RALLYHAWK_PLAYTHROUGH_SHEET=PATH (scripts/contact-sheet.sh)";
    std::vector<Shot> english, chinese;
    walk(WalkCase{"en", false, true, 1136, 640}, &english);
    ASSERT_FALSE(HasFailure());
    walk(WalkCase{"zh", true, true, 1136, 640}, &chinese);
    ASSERT_FALSE(HasFailure());
    ASSERT_FALSE(english.empty());
    constexpr int kFactor = 3, kColumns = 6, kGap = 6;
    const int cellW = english.front().w / kFactor, cellH = english.front().h / kFactor;
    const int rowsEach = (static_cast<int>(std::max(english.size(), chinese.size())) + kColumns - 1) / kColumns;
    const int sheetW = kColumns * (cellW + kGap) + kGap;
    const int sheetH = 2 * rowsEach * (cellH + kGap) + 3 * kGap;
    std::vector<uint8_t> sheet(static_cast<size_t>(sheetW) * sheetH * 4, 40);
    const std::string base(out);
    const std::string stem = base.size() > 4 && base.substr(base.size() - 4) == ".png" ? base.substr(0, base.size() - 4) : base;
    int index = 0;
    for (const std::vector<Shot>* shots : {&english, &chinese}) {
        const int top = (shots == &english ? 0 : rowsEach * (cellH + kGap) + kGap) + kGap;
        for (size_t i = 0; i < shots->size(); ++i) {
            const Shot& s = (*shots)[i];
            const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
            paste(s, kFactor, sheet, sheetW, kGap + col * (cellW + kGap), top + row * (cellH + kGap));
            std::string name = s.screen;
            std::replace(name.begin(), name.end(), ' ', '-');
            name.erase(std::remove(name.begin(), name.end(), ':'), name.end());
            char file[256];
            std::snprintf(file, sizeof file, "%s-%s-%02zu-%s.png", stem.c_str(), shots == &english ? "en" : "zh", i + 1,
                          name.c_str());
            stbi_write_png(file, s.w, s.h, 4, s.rgba.data(), s.w * 4);
            ++index;
        }
    }
    ASSERT_NE(stbi_write_png(out, sheetW, sheetH, 4, sheet.data(), sheetW * 4), 0) << out;
    std::printf("contact sheet: %s (%d screens, %dx%d)\n", out, index, sheetW, sheetH);
}

}  // namespace
