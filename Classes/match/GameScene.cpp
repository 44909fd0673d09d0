// GameScene.cpp: the match.
//
// Sections, in order:
//   1. helpers
//   2. creation, lifecycle, court and heads-up display
//   3. the per-frame step and the racket swing
//   4. controls (pad delegate, stepping, control mode)
//   5. serve, swing and hit rules
//   6. points, rounds, match end and the score counters
//   7. computer opponent
//   8. first-play tutorial
//   9. power meters and super hits
#include "match/GameScene.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "GBox2d/GB2Engine.h"
#include "GBox2d/GB2ShapeCache.h"
#include "Shared/MaskLayer.h"
#include "Shared/MenuScaleItem.h"
#include "Shared/Tools.h"
#include "actors/BallNet.h"
#include "actors/Player.h"
#include "actors/Racket.h"
#include "actors/ScreenWall.h"
#include "actors/Shuttlecock.h"
#include "app/Audio.h"
#include "app/GameApp.h"
#include "app/GameCenter.h"
#include "app/InterNational.h"
#include "data/EquipType.h"
#include "data/PublicData.h"
#include "engine/Animate.h"
#include "engine/Box.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/EaseIn.h"
#include "engine/EaseOut.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/FadeTo.h"
#include "engine/GameKeyDispatcher.h"
#include "engine/GLView.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/MenuItemToggle.h"
#include "engine/MoveTo.h"
#include "engine/NotificationCenter.h"
#include "engine/ProgressTimer.h"
#include "engine/RemoveSelf.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "match/GamePad.h"
#include "match/GamePadButton.h"
#include "match/SuperBall.h"
#include "physics-ext/b2BuoyancyControllerDef.h"
#include "physics-ext/b2Controller.h"
#include "physics-ext/b2WorldControllers.h"

using engine::Vec2;

// ============================================================================================
// 1. helpers
// ============================================================================================
namespace {

constexpr float kPtm = gbox2d::kPointsPerMetre;
constexpr float kPi = 3.14159265358979f;
// The conversion factors of the launch rules, as the rules write them.
constexpr float kRadToDeg = 57.29578f;
constexpr float kDegToRad = 0.0174533f;

const char* const kGreetings[7] = {"Have at you!",  "Come on!",       "Beat you!", "Who is afraid!",
                                   "ungelivable!", "Challenge you!", "Beat you!"};

// u = rand() x 2^-31, in [0, 1). Double, so that the largest draws do not round up to 1.
double uniform() { return static_cast<double>(std::rand()) / 2147483648.0; }

void playEffect(const char* file) { Audio::sharedAudio()->playEffect(file); }

b2Vec2 metres(float xPoints, float yPoints) { return b2Vec2(xPoints / kPtm, yPoints / kPtm); }

float clampf(float v, float lo, float hi) { return std::min(hi, std::max(lo, v)); }

engine::UserDefault& settings() { return engine::UserDefault::getInstance(); }

// A call of a member function of the match, as the last step of an action sequence.
engine::CallFunc* callOn(GameScene* scene, void (GameScene::*fn)()) {
    return engine::CallFunc::create([scene, fn]() { (scene->*fn)(); });
}
engine::CallFunc* callWith(GameScene* scene, void (GameScene::*fn)(engine::Ref*), engine::Ref* value) {
    return engine::CallFunc::create([scene, fn](engine::Node*, engine::Ref* v) { (scene->*fn)(v); }, value);
}

bool boolValue(engine::Ref* object, bool fallback) {
    auto* box = dynamic_cast<engine::Bool*>(object);
    return box ? box->getValue() : fallback;
}

}  // namespace

void GameScene::after(float seconds, void (GameScene::*fn)()) {
    runAction(engine::Sequence::create({engine::DelayTime::create(seconds), callOn(this, fn)}));
}

bool GameScene::isFrame320x240() const {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) return false;
    const engine::Size frame = view->getFrameSize();
    return frame.width == 320.f && frame.height == 240.f;
}

bool GameScene::isBannerFrame() const {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    return view && view->getFrameSize().width <= 320.f;
}

engine::MenuItem* GameScene::padButton(int tag) const {
    GamePad* pad = getGamePad();
    return pad ? dynamic_cast<engine::MenuItem*>(pad->getChildByTag(tag)) : nullptr;
}

GamePad* GameScene::getGamePad() const {
    return hudLayer_ ? dynamic_cast<GamePad*>(hudLayer_->getChildByTag(kTagGamePad)) : nullptr;
}

// ============================================================================================
// 2. creation, lifecycle, court and heads-up display
// ============================================================================================

engine::Scene* GameScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    if (GameScene* layer = GameScene::create()) scene->addChild(layer);
    return scene;
}

GameScene* GameScene::create() {
    auto* layer = new GameScene();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

GameScene::GameScene() {
    winSize_ = engine::Director::getInstance()->getWinSize();
    initScore();
    Audio::sharedAudio()->playBackgroundMusic("sound/game.mp3");
}

GameScene::~GameScene() {
    engine::GameKeyDispatcher::getInstance().removeListener(this);
    // Every match starts with a new world; the bodies of our actors go with this one.
    gbox2d::GB2Engine::deleteME();
    buoyancy_ = nullptr;
    if (wall_) wall_->release();
    wall_ = nullptr;
}

bool GameScene::init() {
    if (!engine::Layer::init()) return false;

    hudLayer_ = engine::Layer::create();
    addChild(hudLayer_, kZHud);

    char name[32];
    std::snprintf(name, sizeof name, isFrame320x240() ? "s_gameBg%d.png" : "gameBg%d.png", 0);
    if (engine::Sprite* background = createSprite(name)) {
        background->setAnchorPoint(Vec2(0.5f, 0.f));
        background->setPosition(Vec2(winSize_.width / 2.f, 0.f));
        const float width = background->getContentSize().width;
        if (width > 0.f) background->setScale(1136.f / width);
        addChild(background, -1);
    }

    initHub();
    createProgressBar();
    createControlMenu();
    createScoreBoard();
    winFlag();
    return true;
}

void GameScene::onEnter() {
    engine::Layer::onEnter();
    // The host's power key presses the power button while it is shown; the pad's keys go to
    // the pad, which registered as it entered (this listener is asked first).
    engine::GameKeyDispatcher::getInstance().addListener(this, [this](engine::GameKey key, bool down) {
        if (key != engine::GameKey::Power) return false;
        if (down && powerButton_ && powerButton_->isEnabled() && powerButton_->isEffectivelyVisible())
            powerButton_->activate();
        return true;
    });
    initWorld();
    engine::log("onEnter");
    initListener();
    PublicData* data = PublicData::sharedCenter();
    data->pointDecided = false;
    data->hitInProgress = false;
    hideBanner();
}

void GameScene::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    setKeypadEnabled(true);
    roundShow();
    engine::TextureCache::getInstance()->dumpCachedTextureInfo();
}

void GameScene::onExit() {
    showBanner();
    engine::log("onexit");
    removeListener();
    engine::GameKeyDispatcher::getInstance().removeListener(this);
    engine::Layer::onExit();
}

void GameScene::keyBackClicked() {
    if (tutorialRunning_ || getChildByTag(kTagOverLayer)) return;
    showPauseLayer();
}

void GameScene::showPauseLayer() {
    // The pause screen is added here at z-order kZPauseLayer once it exists; until then the
    // request is only noted and the match goes on.
    engine::log("pause requested, no pause screen in this build");
}

void GameScene::initListener() {
    engine::NotificationCenter& centre = engine::NotificationCenter::getInstance();
    centre.addObserver(this, "PLAYER1WIN", [this](engine::Ref* object) { player1Win(object); });
    centre.addObserver(this, "PLAYER2WIN", [this](engine::Ref* object) { player2Win(object); });
}

void GameScene::removeListener() { engine::NotificationCenter::getInstance().removeAllObservers(this); }

void GameScene::showBanner() {
    if (isBannerFrame()) GameCenter::sharedCenter()->showBanner();
}

void GameScene::hideBanner() {
    if (isBannerFrame()) GameCenter::sharedCenter()->hideBanner();
}

void GameScene::menuCallback(engine::Ref* sender) {
    playEffect("sound/normalClick.mp3");
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    switch (node->getTag()) {
    case kTagPauseButton: keyBackClicked(); break;
    case kTagControlToggle: changeControlMethod(); break;
    default: break;
    }
}

void GameScene::createOverLayer() {
    OverResult result;
    result.score = score1_.getCurrentValue();
    result.userRounds = rounds1_;
    result.opponentRounds = rounds2_;
    // The result screen takes `result` and is added at z-order 2000 with kTagOverLayer once
    // it exists; until then the court stays frozen at the end of the match.
    engine::log("match over: score %d, rounds %d:%d, no result screen in this build", result.score,
                result.userRounds, result.opponentRounds);
}

void GameScene::showUnlockLayer(int character) {
    // The unlock screen runs its animation for `character` and is added at z-order 2000 once
    // it exists.
    engine::log("character %d unlocked, no unlock screen in this build", character);
}

void GameScene::hitFinish() { PublicData::sharedCenter()->hitInProgress = false; }

void GameScene::whiste() { playEffect("sound/whistle.mp3"); }

void GameScene::hit() {}
void GameScene::setBallVisible(engine::Node*, void*) {}
void GameScene::setShttlecockVisible(bool) {}
void GameScene::setOtherPlayerPos(float) {}

void GameScene::initHub() {
    const float w = winSize_.width;
    const float h = winSize_.height;
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(Vec2());
    addChild(menu, 1);

    MenuScaleItem* pause = MenuScaleItem::create(createSprite("game_btn_pause.png"), this, &GameScene::menuCallback, true);
    if (pause) {
        pause->setPosition(Vec2(w - 40.f, h - 70.f));
        pause->setTag(kTagPauseButton);
        menu->addChild(pause);
    }

    engine::MenuItemSprite* stateOff = engine::MenuItemSprite::create(createSprite("controlbtn1.png"));
    engine::MenuItemSprite* stateOn = engine::MenuItemSprite::create(createSprite("controlbtn2.png"));
    if (stateOff && stateOn) {
        controlToggle_ = engine::MenuItemToggle::createWithCallback(engine::menuSelector(this, &GameScene::menuCallback),
                                                                   stateOff, stateOn, nullptr);
    }
    if (controlToggle_) {
        controlToggle_->setPosition(Vec2(w - 100.f, h - 180.f));
        controlToggle_->setTag(kTagControlToggle);
        controlToggle_->setSelectedIndex(autoMove_ ? 0 : 1);
        controlToggle_->setEnabled(false);
        menu->addChild(controlToggle_);
    }

    createTips();
}

void GameScene::createScoreBoard() {
    scoreBoard_ = createSprite("scoreboardBg.png");
    if (!scoreBoard_) return;
    const engine::Size board = scoreBoard_->getContentSize();
    scoreBoard_->setPosition(Vec2(winSize_.width / 2.f, winSize_.height + board.height / 2.f));
    addChild(scoreBoard_);
    pointLabel1_ = engine::LabelAtlas::create("00", "num_score.png", 30, 45, '0');
    pointLabel2_ = engine::LabelAtlas::create("00", "num_score.png", 30, 45, '0');
    if (pointLabel1_) {
        pointLabel1_->setAnchorPoint(Vec2(0.5f, 0.5f));
        pointLabel1_->setPosition(Vec2(board.width / 2.f - 58.f, board.height / 2.f));
        scoreBoard_->addChild(pointLabel1_);
    }
    if (pointLabel2_) {
        pointLabel2_->setAnchorPoint(Vec2(0.5f, 0.5f));
        pointLabel2_->setPosition(Vec2(board.width / 2.f + 58.f, board.height / 2.f));
        scoreBoard_->addChild(pointLabel2_);
    }
    scoreBoard_->runAction(
        engine::MoveTo::create(0.6f, Vec2(winSize_.width / 2.f, winSize_.height - board.height / 2.f - 20.f)));
}

void GameScene::initWorld() {
    gbox2d::GB2Engine* physics = gbox2d::GB2Engine::sharedInstance();
    if (b2World* world = physics ? physics->getworld() : nullptr) world->SetGravity(b2Vec2(0.f, -50.f));
    gbox2d::GB2ShapeCache::sharedGB2ShapeCache()->addShapesWithFile("HeroPhysics.plist");
    createNet();
    createWall();
    addPlayer1();
    addPlayer2();
    createShuttlecock(player1_ ? player1_->displayPosition() : Vec2());
    createBuoyance();
}

void GameScene::createNet() {
    net_ = BallNet::createNet("BallNet", "BallNet0001.png");
    if (!net_) {
        engine::logError("GameScene: no net");
        return;
    }
    net_->setDisplayPosition(Vec2(winSize_.width / 2.f, 206.f));
    addChild(net_);
}

void GameScene::createWall() {
    wall_ = ScreenWall::create();
    if (!wall_) {
        engine::logError("GameScene: no screen walls");
        return;
    }
    wall_->setDisplayPosition(Vec2(100.f, 135.f));
}

namespace {
// The greeting bubble over a figure: one rand() for the text.
engine::Sprite* greeting(const Vec2& position, bool mirrored) {
    const int index = std::min(6, static_cast<int>(7.0 * uniform()));
    engine::Sprite* bubble = createSprite("dialog1.png");
    if (!bubble) return nullptr;
    const engine::Size size = bubble->getContentSize();
    if (engine::LabelTTF* label = engine::LabelTTF::create(kGreetings[index], "Helvetica", 22.f)) {
        label->setPosition(Vec2(size.width / 2.f, size.height / 2.f + 10.f));
        if (mirrored) label->setScaleX(-1.f);  // mirrored twice, so it reads normally
        bubble->addChild(label);
    }
    if (mirrored) bubble->setScaleX(-1.f);
    bubble->setPosition(position);
    bubble->setCascadeOpacityEnabled(true);
    bubble->runAction(engine::Sequence::create(
        {engine::DelayTime::create(2.f), engine::FadeOut::create(0.5f), engine::RemoveSelf::create()}));
    return bubble;
}
}  // namespace

void GameScene::addPlayer1() {
    player1_ = Player::create(true, "A");
    if (!player1_) {
        engine::logError("GameScene: no figure for player 1");
        return;
    }
    player1_->setDisplayPosition(Vec2(winSize_.width / 2.f - 300.f, 350.f));
    if (engine::Node* display = player1_->getDisplayNode()) display->setZOrder(1000);
    addChild(player1_, 999);
    player1_->showTip();
    racket1_ = Racket::create("racket");
    if (racket1_) {
        racket1_->setSide(false);
        addChild(racket1_);
    }
    if (engine::Sprite* bubble = greeting(Vec2(winSize_.width / 2.f - 200.f, 300.f), false)) addChild(bubble);
}

void GameScene::addPlayer2() {
    player2_ = Player::create(false, "G");
    if (!player2_) {
        engine::logError("GameScene: no figure for player 2");
        return;
    }
    player2_->setDisplayPosition(Vec2(winSize_.width / 2.f + 300.f, 350.f));
    if (engine::Node* display = player2_->getDisplayNode()) {
        display->setScaleX(-1.f);
        display->setZOrder(1000);
    }
    addChild(player2_, 999);
    racket2_ = Racket::create("racket");
    if (racket2_) {
        racket2_->setSide(true);
        addChild(racket2_);
    }
    if (engine::Sprite* bubble = greeting(Vec2(winSize_.width / 2.f + 200.f, 300.f), true)) addChild(bubble);
}

void GameScene::createShuttlecock(const Vec2&) {
    shuttlecock_ = Shuttlecock::create();
    if (!shuttlecock_) {
        engine::logError("GameScene: no shuttlecock");
        return;
    }
    // Over the figures: the display node draws at the physics node's z-order too.
    if (engine::Node* display = shuttlecock_->getDisplayNode()) display->setZOrder(2000);
    addChild(shuttlecock_, 2000);
}

void GameScene::createBuoyance() {
    gbox2d::GB2Engine* physics = gbox2d::GB2Engine::sharedInstance();
    b2World* world = physics ? physics->getworld() : nullptr;
    if (!world || !shuttlecock_ || !shuttlecock_->getBody()) return;
    // Air: a fluid below y = 4.375 / 0.2 = 21.875 m (700 points) that lifts and slows the
    // feathers and makes the shuttlecock turn head first.
    b2BuoyancyControllerDef def;
    def.normal.Set(0.f, 0.2f);
    def.offset = 4.375f;
    def.density = 0.3f;
    def.velocity.Set(0.f, 0.f);
    def.linearDrag = 2.f;
    def.angularDrag = 6.f;
    def.useDensity = false;
    def.useWorldGravity = true;
    def.gravity.Set(0.f, 0.f);
    buoyancy_ = b2WorldControllers::CreateController(world, &def);
    if (buoyancy_) buoyancy_->AddBody(shuttlecock_->getBody());
}

// ============================================================================================
// 3. the per-frame step and the racket swing
// ============================================================================================

void GameScene::update(float dt) {
    updateProgressBar();
    updateScore();
    playerMove(dt);
    if (pointOver_ || pointScored_) return;
    if (!player1_ || !player2_ || !shuttlecock_) return;

    if (hitSuccess(dt)) player1Hit(nullptr);
    if (player2HitSuccess(dt)) player2Hit(nullptr);

    stepRacket(player1_, racket1_, racketAngle1_, true);
    stepRacket(player2_, racket2_, racketAngle2_, false);

    if (serveState_ != 2) return;
    addPlayer1Power(0.1f);
    addPlayer2Power(0.1f);
    const float half = winSize_.width / 2.f;
    const float x = shuttlecock_->getLocationX();
    if (!tutorialRunning_ && x > half) {
        player2AutoHit();
        player2AutoMove(dt);
        addPlayer2Power(0.02f);
    }
    if (x < half) addPlayer1Power(0.02f);
    if (autoMove_ && x < half) player1AutoMove(dt);
}

void GameScene::stepRacket(Player* player, Racket* racket, float& angle, bool isPlayer1) {
    // Player 1 swings overhead from 90 down to -140 and underhand from -260 up to -10;
    // player 2 mirrors it. The step is per frame, so a swing lasts a fixed number of frames.
    bool animate;
    if (player->getOverheadSwing()) {
        animate = isPlayer1 ? angle > -140.f : angle < 140.f;
        if (animate) angle += isPlayer1 ? -10.f : 10.f;
    } else {
        animate = isPlayer1 ? angle < -10.f : angle > 10.f;
        if (animate) angle += isPlayer1 ? 15.f : -10.f;
    }
    if (!animate) player->setSwingActive(false);
    if (!racket || !racket->getBody()) return;
    const Vec2 at = player->displayPosition() + Vec2(0.f, 40.f);
    const float bodyAngle = animate ? angle * kPi / 180.f : racket->getAngle();
    racket->setTransform(metres(at.x, at.y), bodyAngle);
}

// ============================================================================================
// 4. controls
// ============================================================================================

void GameScene::createControlMenu() {
    const float w = winSize_.width;
    struct ButtonLayout {
        const char* normal;
        const char* pressed;
        Vec2 anchor;
        Vec2 position;
        int tag;
    };
    const ButtonLayout layouts[4] = {
        {"game_btn_left_n.png", "game_btn_left_s.png", Vec2(1.f, 0.5f), Vec2(200.f, 100.f), kTagLeftButton},
        {"game_btn_right_n.png", "game_btn_right_s.png", Vec2(0.f, 0.5f), Vec2(200.f, 100.f), kTagRightButton},
        {"game_btn_jump_n.png", "game_btn_jump_s.png", Vec2(1.f, 0.5f), Vec2(w - 195.f, 100.f), kTagJumpButton},
        {"game_btn_hit_n.png", "game_btn_hit_s.png", Vec2(0.f, 0.5f), Vec2(w - 195.f, 100.f), kTagHitButton},
    };
    GamePadButton* buttons[4] = {};
    for (int i = 0; i < 4; ++i) {
        engine::Sprite* normal = createSprite(layouts[i].normal);
        engine::Sprite* pressed = createSprite(layouts[i].pressed);
        buttons[i] = normal ? GamePadButton::create(normal, pressed) : nullptr;
        if (!buttons[i]) continue;
        buttons[i]->setAnchorPoint(layouts[i].anchor);
        buttons[i]->setPosition(layouts[i].position);
        buttons[i]->setTag(layouts[i].tag);
    }
    if (GamePad* pad = GamePad::create(buttons[0], buttons[1], buttons[2], buttons[3], this)) {
        pad->setPosition(Vec2(0.f, 45.f));
        pad->setEnabled(false);
        hudLayer_->addChild(pad, 1001, kTagGamePad);
    }

    engine::Sprite* picture = createSprite("power0000.png");
    powerButton_ = picture ? engine::MenuItemSprite::create(picture, nullptr, nullptr,
                                                            engine::menuSelector(this, &GameScene::powerCallback))
                           : nullptr;
    if (powerButton_) {
        if (engine::Animate* frames = createAnimate("power00", 0, 3, 0.5f, false))
            picture->runAction(engine::RepeatForever::create(frames));
        powerButton_->setPosition(Vec2(w - 100.f, 300.f));
        engine::Menu* menu = engine::Menu::create(powerButton_, nullptr);
        menu->setPosition(Vec2());
        hudLayer_->addChild(menu, 2000);
    }
    setPowerBtnVisible(false);
}

void GameScene::onDirectClickDown(BUTTONTYPE type) {
    engine::log("on direction btn down %d", static_cast<int>(type));
    if (type == BUTTON_LEFT) direction_ = 1;
    else if (type == BUTTON_RIGHT) direction_ = 2;
    if (tutorialMask_) {
        tutorialMask_->setVisible(false);
        if (tutorialTip_) tutorialTip_->setVisible(false);
    }
}

void GameScene::onDirectClickUp(BUTTONTYPE type) {
    engine::log("on direction btn up %d", static_cast<int>(type));
    direction_ = 0;
    if (type == BUTTON_LEFT) tutorial2();
    else if (type == BUTTON_RIGHT) tutorial3();
}

void GameScene::onABClickDown(BUTTONTYPE type) {
    if (type == BUTTON_A) {
        if (tutorialRunning_ && player1_) player1_->jump();
        if (tutorialMask_) {
            if (tutorialTip_) tutorialTip_->setVisible(false);
            tutorialMask_->setVisible(false);
        }
        // Outside the tutorial the figure jumps only while the shuttlecock is in play.
        if (serveState_ == 2 && player1_) player1_->jump();
    } else if (type == BUTTON_B) {
        swing(true);
        if (tutorialMask_) {
            if (tutorialTip_) tutorialTip_->setVisible(false);
            tutorialMask_->setVisible(false);
        }
    }
}

void GameScene::onABClickUp(BUTTONTYPE type) {
    if (type == BUTTON_A) tutorial4();
}

void GameScene::playerMove(float dt) {
    if (autoMove_ || !player1_) return;
    const bool reversed = player1_->getHandReverse();
    switch (direction_) {
    case 0: player1_->setType(PLAYER_STAND); break;
    case 1:
        if (reversed) player1_->moveRight(dt, 0.f, false);
        else player1_->moveLeft(dt, 0.f, false);
        break;
    case 2:
        if (reversed) player1_->moveLeft(dt, 0.f, false);
        else player1_->moveRight(dt, 0.f, false);
        break;
    default: break;  // 3 after a super hit: nobody moves until a direction is touched
    }
}

void GameScene::changeControlMethod() {
    autoMove_ = !autoMove_;
    if (!getGamePad()) return;
    for (int tag : {kTagLeftButton, kTagRightButton}) {
        if (engine::MenuItem* button = padButton(tag)) {
            button->setVisible(!autoMove_);
            button->setEnabled(!autoMove_);
        }
    }
    if (engine::MenuItem* jump = padButton(kTagJumpButton))
        jump->setPosition(autoMove_ ? Vec2(195.f, 100.f) : Vec2(winSize_.width - 195.f, 100.f));
}

void GameScene::setGamePadEnable(bool enabled) {
    GamePad* pad = getGamePad();
    if (!pad) return;
    engine::log("set game pad enabled %d", enabled ? 1 : 0);
    pad->setEnabled(enabled);
}

// ============================================================================================
// 5. serve, swing and hit rules
// ============================================================================================

void GameScene::kickOff() {
    pointScored_ = false;
    returnsCounted_ = 0;
    changeBallStatus();
    PublicData::sharedCenter()->pointDecided = false;
    if (player1_) {
        player1_->setTransform(metres(winSize_.width / 2.f - 300.f, 171.f), 0.f);
        player1_->readyKickOff();
    }
    if (player2_) {
        player2_->setTransform(metres(winSize_.width / 2.f + 300.f, 171.f), 0.f);
        player2_->readyKickOff();
    }
    if (shuttlecock_) {
        shuttlecock_->readyKickOff();
        shuttlecock_->setVisible(false);
        shuttlecock_->setTransform(b2Vec2(0.f, 0.f), 0.f);
    }
    setPowerBtnVisible(false);
}

void GameScene::changeBallStatus() {
    engine::MenuItem* jump = padButton(kTagJumpButton);
    switch (serveState_) {
    case 0:
    case 1: {
        const bool player1Serves = serveState_ == 0;
        if (shuttlecock_) {
            shuttlecock_->setActive(false);
            shuttlecock_->setVisible(false);
        }
        if (player1_) {
            player1_->setKickoff(player1Serves);
            player1_->setLastHitter(!player1Serves);
        }
        if (player2_) {
            player2_->setKickoff(!player1Serves);
            player2_->setLastHitter(player1Serves);
        }
        servePending_ = true;
        if (player1Serves && jump) jump->setVisible(false);
        break;
    }
    case 2:
        if (shuttlecock_) {
            shuttlecock_->setActive(true);
            shuttlecock_->setVisible(true);
        }
        if (player1_) player1_->setKickoff(false);
        if (player2_) player2_->setKickoff(false);
        if (jump) jump->setVisible(true);
        break;
    default: break;
    }
}

void GameScene::swing(bool isPlayer1) {
    playEffect("sound/swing_spike.mp3");
    if (!player1_ || !player2_ || !shuttlecock_) return;
    if (isPlayer1) {
        player1_->setSwingActive(true);
        const Vec2 figure = player1_->displayPosition();
        engine::log("player1 swing,shuttlecock %.2f,player y %.2f", shuttlecock_->getLocationX(), figure.y);
        if (serveState_ == 0) {
            serveState_ = 2;
            changeBallStatus();
            shuttlecock_->setTransform(metres(figure.x + 60.f, figure.y + 60.f), 0.f);
        }
        if (shuttlecock_->getLocationY() > figure.y + 60.f) {
            player1_->setType(PLAYER_SWING_HIGH);
            racketAngle1_ = 90.f;
            player1_->setOverheadSwing(true);
        } else {
            player1_->setType(PLAYER_SWING_LOW);
            racketAngle1_ = -260.f;
            player1_->setOverheadSwing(false);
        }
        hitWindow1_ = 0.4f;
    } else {
        player2_->setSwingActive(true);
        const Vec2 figure = player2_->displayPosition();
        engine::log("player2 swing");
        if (serveState_ == 1) {
            serveState_ = 2;
            changeBallStatus();
            engine::log("player2 hiting %d", player2_->getSwingActive() ? 1 : 0);
            shuttlecock_->setTransform(metres(figure.x - 60.f, figure.y + 80.f), 0.f);
        }
        if (shuttlecock_->getLocationY() > figure.y + 90.f) {
            player2_->setType(PLAYER_SWING_HIGH);
            racketAngle2_ = -90.f;
            player2_->setOverheadSwing(true);
        } else {
            player2_->setType(PLAYER_SWING_LOW);
            racketAngle2_ = 260.f;
            player2_->setOverheadSwing(false);
        }
        hitWindow2_ = 0.3f;
    }
}

void GameScene::player1KickOff(engine::Ref*) { swing(true); }
void GameScene::player2KickOff(engine::Ref*) { swing(false); }

bool GameScene::hitSuccess(float dt) {
    if (player1_->getLastHitter()) return false;
    hitWindow1_ -= dt;
    if (!(hitWindow1_ > 0.f)) return false;
    if (!shuttlecock_->active()) return false;
    const Vec2 ball(shuttlecock_->getLocationX(), shuttlecock_->getLocationY());
    if (!servePending_ && ball.x > winSize_.width / 2.f) return false;
    const Vec2 figure = player1_->displayPosition();
    const float radius = ball.x < figure.x ? 130.f : 160.f;
    return (figure - ball).length() < radius;
}

bool GameScene::player2HitSuccess(float dt) {
    if (player2_->getLastHitter()) return false;
    hitWindow2_ -= dt;
    if (!(hitWindow2_ > 0.f)) return false;
    if (!shuttlecock_->active()) return false;
    engine::log("player2 region play");
    const Vec2 ball(shuttlecock_->getLocationX(), shuttlecock_->getLocationY());
    const Vec2 figure = player2_->displayPosition();
    const float radius = ball.x > figure.x ? 130.f : 160.f;
    if (!((figure - ball).length() < radius)) return false;
    hitWindow2_ = 0.f;
    return true;
}

void GameScene::player1Hit(engine::Ref*) {
    PublicData* data = PublicData::sharedCenter();
    if (pointOver_ || data->pointDecided) return;
    engine::log("player1Hit   = %d", pointOver_ ? 1 : 0);
    if (data->hitInProgress || data->pointDecided || !player1_->getSwingActive()) return;
    player1_->setKickoff(false);
    player1_->setSwingActive(false);
    player1_->setLastHitter(true);
    player2_->setLastHitter(false);
    data->hitInProgress = true;
    player1_->runAction(callOn(this, &GameScene::player1HitOk));
}

void GameScene::player2Hit(engine::Ref*) {
    PublicData* data = PublicData::sharedCenter();
    if (servePending_) {
        ++returnsCounted_;
    } else {
        const bool returned = player2_->hitSuccess();
        engine::log("player2 hit success %d", returned ? 1 : 0);
        ++returnsCounted_;
        // The first three calls of a rally always pass; later ones need the return chance.
        if (!returned && returnsCounted_ > 3) return;
    }
    if (data->hitInProgress || data->pointDecided || !player2_->getSwingActive()) return;
    player2_->setSwingActive(false);
    player2_->setLastHitter(true);
    player1_->setLastHitter(false);
    data->hitInProgress = true;
    player2_->runAction(callOn(this, &GameScene::player2HitOk));
}

void GameScene::showHitEffects(float degrees) {
    const Vec2 at(shuttlecock_->getLocationX(), shuttlecock_->getLocationY());
    if (engine::Sprite* flash = createSprite("hiteff.png")) {
        flash->setPosition(at);
        flash->setRotation(degrees);
        flash->setBlendFunc(engine::BlendFunc::additive());
        flash->runAction(engine::Sequence::create({engine::ScaleTo::create(0.2f, 2.5f), engine::RemoveSelf::create()}));
        addChild(flash);
    }
    if (engine::Sprite* spark = createSprite("BigSpark_mc0001.png")) {
        spark->setAnchorPoint(Vec2(0.5f, 0.f));
        spark->setPosition(at);
        spark->runAction(engine::Sequence::create({createAnimate("BigSpark_mc00", 1, 6, 0.1f, false),
                                                   engine::RemoveSelf::create()}));
        addChild(spark);
    }
}

void GameScene::launchShuttlecock(const b2Vec2& positionMetres, float vx, float vy) {
    const float degrees = std::atan2(vy, vx) * kRadToDeg + 90.f;
    shuttlecock_->setTransform(positionMetres, degrees * kDegToRad);
    shuttlecock_->setLinearVelocity(b2Vec2(vx, vy));
    showHitEffects(degrees);
}

void GameScene::player1HitOk() {
    after(0.1f, &GameScene::hitFinish);
    if (!player1_ || !player2_ || !shuttlecock_) return;
    if (tutorialRunning_ && player1_->getSuperHit()) {
        player1SuperHit1();
        after(4.f, &GameScene::replay);
        setGamePadEnable(false);
        return;
    }
    if (!servePending_ && player1_->getSuperHit()) {
        score1_.add(300 + std::rand() % 100);
        player1SuperHit1();  // launches the shuttlecock itself
        return;
    }
    servePending_ = false;
    player2_->setHaloVisible(true);
    engine::log("player1 hit effect ");
    effect(engine::Bool::create(false));
    playEffect("sound/sound_shot_clear.mp3");

    b2Body* body = shuttlecock_->getBody();
    const b2Vec2 at = body ? body->GetPosition() : b2Vec2(0.f, 0.f);
    const float sx = at.x * kPtm;
    const float sy = at.y * kPtm;
    shuttlecock_->setLinearVelocity(b2Vec2(0.f, 0.f));

    const bool jumpHit = player1_->isAirborne();
    float vx = 0.f;
    float vy = 0.f;
    if (jumpHit) {
        player1SmashVelocity(sx, sy, vx, vy);
    } else {
        std::rand();  // drawn and not used
        const int r = std::rand();
        vx = ((winSize_.width / 2.f - player1_->displayPosition().x) * 0.05f + 35.f) * 1.1f;
        vy = static_cast<float>(r % 30 + 55) * 0.9f;
        player2_->checkJump();
    }
    engine::log("player1 vx = %.2f, vy = %.2f", vx, vy);
    launchShuttlecock(at, vx, vy);
    addPlayer1Power(1.8f);
    addScore1(jumpHit);
}

void GameScene::player1SmashVelocity(float sx, float sy, float& vx, float& vy) {
    PublicData* data = PublicData::sharedCenter();
    const int hero = data->getCheckedEquip(true, EQUIP_HERO);
    if (data->isMan(hero)) playEffect(hero < 1 ? "sound/screamMale.mp3" : "sound/jumpHit_Male.mp3");
    else playEffect("sound/jumpHit_Female.mp3");

    const float half = winSize_.width / 2.f;
    const int skill = static_cast<int>(player1_->getSkillType());
    const float speed = player1_->getPower() + 3.f * static_cast<float>(skill + 1);
    // How far the shuttlecock is in front of player 1's starting place, 0 to -70 points.
    float k = clampf(half - 300.f - sx, -70.f, 0.f);
    const float a0 = std::atan2(sy - 300.f, half - sx);
    const double u1 = uniform();
    const float a = a0 + 0.1f * static_cast<float>(2.0 * u1 - 1.0) * (50.f - player1_->getHandling());
    // The sum is taken as degrees: the smash stays within a few degrees of horizontal.
    const float theta = a * kDegToRad;
    const double u2 = uniform();
    const bool placed = u2 <= 0.6 + static_cast<double>((skill + 1) / 20);

    auto lob = [&]() {
        vx = (half - player1_->displayPosition().x) * 0.05f + 35.f;
        const int r = std::rand();
        vy = static_cast<float>(r % 30 + 50);
    };
    const float vx0 = speed * std::cos(theta);
    const float vy0 = speed * std::sin(theta);
    bool tail = true;
    if (placed) {
        const int r1 = std::rand();
        const int r2 = std::rand();
        if (std::fabs(k) > 0.0001f) {
            tail = false;
            if (uniform() < 0.1) {
                lob();
            } else {
                vx = vx0 + static_cast<float>(r1 % 25) - k / 4.4f;
                vy = vy0 - static_cast<float>(r2 % 10) + 0.5f * k;
            }
        }
    } else {
        std::rand();  // drawn and not used
        std::rand();
        k = 0.f;
    }
    if (tail) {
        const int e = std::rand();
        const int d = std::rand();
        if (uniform() < 0.2) {
            lob();
        } else {
            vx = vx0 + 10.f + static_cast<float>(e % 20) - k / 5.f;
            vy = vy0 + 20.f + static_cast<float>(d % 10);
        }
    }
    engine::log("-------> y = %.2f", k);
    engine::log("sx:%.2f,sy:%.2f", sx, sy);
}

void GameScene::player2HitOk() {
    after(0.1f, &GameScene::hitFinish);
    addPlayer2Power(1.8f);
    if (!player1_ || !player2_ || !shuttlecock_) return;
    if (!servePending_ && player2_->getSuperHit()) {
        player2SuperHit1();
        return;
    }
    playEffect("sound/sound_shot_clear.mp3");
    servePending_ = false;
    player1_->setHaloVisible(true);
    engine::log("player2 hit effect ");
    effect(engine::Bool::create(true));
    b2Body* body = shuttlecock_->getBody();
    const b2Vec2 at = body ? body->GetPosition() : b2Vec2(0.f, 0.f);
    const float sx = at.x * kPtm;
    const float sy = at.y * kPtm;
    shuttlecock_->setLinearVelocity(b2Vec2(0.f, 0.f));
    std::rand();  // drawn and not used

    const float half = winSize_.width / 2.f;
    float vx;
    float vy;
    if (player2_->isAirborne()) {
        addScore2(true);
        PublicData* data = PublicData::sharedCenter();
        const int hero = data->getCheckedEquip(false, EQUIP_HERO);
        if (data->isMan(hero)) playEffect(hero < 1 ? "sound/screamMale.mp3" : "sound/jumpHit_Male.mp3");
        else playEffect("sound/jumpHit_Female.mp3");
        const int skill = static_cast<int>(player2_->getSkillType());
        const float speed = player2_->getPower() + 3.f * static_cast<float>(skill + 1);
        const float k = clampf(sx - (half + 300.f), -70.f, 0.f);
        const float a0 = std::atan2(sy - 300.f, sx - half);
        const double u1 = uniform();
        const float a = a0 + 0.1f * static_cast<float>(2.0 * u1 - 1.0) * (50.f - player2_->getHandling());
        const float theta = a * kPi / 180.f;
        const float vx0 = speed * std::cos(theta);
        const int r1 = std::rand();
        if (std::fabs(k) > 0.0001f) {
            // In front of its starting place the computer drives flat.
            vx = -(vx0 + static_cast<float>(r1 % 20) - k / 5.f);
            vy = 0.f;
        } else {
            const int r = std::rand();
            vx = -(vx0 + 10.f + static_cast<float>(r % 20) - k / 5.f);
            vy = speed * std::sin(theta) + 20.f + static_cast<float>(std::rand() % 10);
        }
        engine::log("player2 sx:%.2f,sy:%.2f,y:%.2f", sx, sy, k);
    } else {
        addScore2(false);
        std::rand();  // drawn and not used
        const int r = std::rand();
        vx = -35.f - (player2_->displayPosition().x - half) * 0.05f;
        vy = static_cast<float>(r % 30 + 55);
    }
    const float angle = std::atan2(vy, vx) + kPi / 2.f;
    engine::log("player2 shuttlecock vx %.2f,vy %.2f,degree %.2f", vx, vy, angle);
    shuttlecock_->setTransform(at, angle);
    shuttlecock_->setLinearVelocity(b2Vec2(vx, vy));
    showHitEffects(angle * 180.f / kPi);
}

// ============================================================================================
// 6. points, rounds, match end and the score counters
// ============================================================================================

void GameScene::initScore() {
    const int user = PublicData::sharedCenter()->getScore();
    score1_.reset(user);
    if (user == 0) {
        score2_.reset(0);
        return;
    }
    score2_.reset(user + static_cast<int>((2.0 * uniform() - 1.0) * 1000.0));
}

void GameScene::addScore1(bool jumpHit) { score1_.add(jumpHit ? 300 + std::rand() % 100 : 150 + std::rand() % 50); }

void GameScene::addScore2(bool jumpHit) { score2_.add(jumpHit ? 300 + std::rand() % 100 : 150 + std::rand() % 50); }

void GameScene::updateScore() {
    const int shown1 = score1_.getTickValue();
    const int shown2 = score2_.getTickValue();
    if (scoresShown_ && shown1 == shownScore1_ && shown2 == shownScore2_) return;
    char text[16];
    if (scoreLabel1_) {
        std::snprintf(text, sizeof text, "%d", shown1);
        scoreLabel1_->setString(text);
    }
    if (scoreLabel2_) {
        std::snprintf(text, sizeof text, "%d", shown2);
        scoreLabel2_->setString(text);
    }
    shownScore1_ = shown1;
    shownScore2_ = shown2;
    scoresShown_ = true;
}

namespace {
void showPoints(engine::LabelAtlas* label, int points) {
    if (!label) return;
    char text[16];
    std::snprintf(text, sizeof text, "%02d", points);
    label->setString(text);
}
}  // namespace

void GameScene::player1Win(engine::Ref*) {
    if (pointOver_) return;
    pointScored_ = true;
    playEffect("sound/score.mp3");
    ++points1_;
    showPoints(pointLabel1_, points1_);
    engine::log("player1 win");
    engine::log("player1 win effect");
    effect(engine::Bool::create(true));
    resultShow(true);
    pointOver_ = true;
    if (compare()) return;
    if (shuttlecock_)
        shuttlecock_->runAction(
            engine::Sequence::create({engine::DelayTime::create(2.f), callOn(this, &GameScene::player1WinReay)}));
}

void GameScene::player2Win(engine::Ref*) {
    if (pointOver_) return;
    pointScored_ = true;
    if (tutorialRunning_) {
        // The tutorial never counts a point for the computer; the user serves again.
        if (shuttlecock_)
            shuttlecock_->runAction(
                engine::Sequence::create({engine::DelayTime::create(2.f), callOn(this, &GameScene::player1WinReay)}));
        return;
    }
    addPlayer1Power(20.f);
    playEffect("sound/score.mp3");
    engine::log("player2 win");
    engine::log("player2 win effect");
    effect(engine::Bool::create(false));
    resultShow(false);
    pointOver_ = true;
    ++points2_;
    showPoints(pointLabel2_, points2_);
    if (compare()) return;
    if (shuttlecock_)
        shuttlecock_->runAction(
            engine::Sequence::create({engine::DelayTime::create(2.f), callOn(this, &GameScene::player2WinReay)}));
}

void GameScene::resultShow(bool won) {
    engine::Sprite* picture = createSprite(won ? "win.png" : "lose.png");
    if (!picture) return;
    picture->setPosition(Vec2(winSize_.width / 2.f, winSize_.height / 2.f));
    picture->setOpacity(0);
    engine::Sprite* shown = picture;
    picture->runAction(engine::Sequence::create({engine::DelayTime::create(0.5f),
                                                 engine::CallFunc::create([shown]() { shown->setOpacity(255); }),
                                                 engine::FadeOut::create(2.f), engine::RemoveSelf::create()}));
    addChild(picture, 2000);
}

bool GameScene::compare() {
    engine::log("compare result");
    bool player1Won;
    if (points1_ == 5) player1Won = true;
    else if (points2_ == 5) player1Won = false;
    else return false;

    int& rounds = player1Won ? rounds1_ : rounds2_;
    ++rounds;
    if (rounds == 2) {
        // The loser's face.
        Player* loser = player1Won ? player2_ : player1_;
        engine::Sprite* face = createSprite("face.png");
        if (face && loser && loser->getDisplayNode()) {
            face->setPosition(Vec2(80.f, 160.f));
            loser->getDisplayNode()->addChild(face);
        }
        runAction(engine::Sequence::create({engine::DelayTime::create(1.5f),
                                            callWith(this, &GameScene::gameOver, engine::Bool::create(player1Won))}));
    } else {
        reset();
        serveState_ = (rounds1_ + rounds2_) % 2;
        runAction(engine::Sequence::create({engine::DelayTime::create(2.5f),
                                            callWith(this, &GameScene::flagAnimation, engine::Bool::create(player1Won))}));
    }
    return true;
}

void GameScene::player1WinReay() {
    servePending_ = true;
    pointOver_ = false;
    kickOff();
    serveState_ = 0;
    changeBallStatus();
    PublicData::sharedCenter()->pointDecided = false;
    if (tutorialRunning_) {
        tutorial5();
        return;
    }
    addPlayer2Power(20.f);
    engine::log("player1 ready");
    playEffect("sound/E_LEVELUP.mp3");
}

void GameScene::player2WinReay() {
    kickOff();
    serveState_ = 1;
    changeBallStatus();
    engine::log("player2WinReay");
    pointOver_ = false;
    if (player2_) {
        const float x = winSize_.width / 2.f + 170.f + static_cast<float>(std::rand() % 60);
        player2_->setTransform(b2Vec2(x / kPtm, player2_->physicsPosition().y), 0.f);
    }
    PublicData::sharedCenter()->pointDecided = false;
    runAction(engine::Sequence::create({engine::DelayTime::create(0.3f),
                                        callWith(this, &GameScene::player2KickOff, nullptr)}));
}

void GameScene::roundShow() {
    engine::log("show round");
    char text[32];
    std::snprintf(text, sizeof text, "Round %d", rounds1_ + rounds2_ + 1);
    engine::LayerColor* banner = engine::LayerColor::create(engine::Color4B(0, 0, 0, 210), winSize_.width, 128.f);
    if (!banner) {
        goalAction();
        return;
    }
    banner->ignoreAnchorPointForPosition(false);
    banner->setAnchorPoint(Vec2(0.5f, 0.5f));
    banner->setPosition(Vec2(winSize_.width / 2.f, winSize_.height / 2.f));
    banner->setScaleY(0.1f);
    addChild(banner, 1002);
    if (engine::LabelBMFont* label = engine::LabelBMFont::create(text, "readyFont/readyfont.fnt")) {
        label->setAnchorPoint(Vec2(0.5f, 0.5f));
        label->setPosition(Vec2(winSize_.width / 2.f, 64.f));
        banner->addChild(label);
    }
    banner->runAction(engine::Sequence::create(
        {engine::EaseIn::create(engine::ScaleTo::create(0.3f, 1.f, 1.f), 0.3f), engine::DelayTime::create(1.f),
         engine::EaseIn::create(engine::ScaleTo::create(0.3f, 1.f, 0.05f), 0.3f), callOn(this, &GameScene::whiste),
         engine::DelayTime::create(0.2f), callOn(this, &GameScene::goalAction), engine::RemoveSelf::create()}));
}

void GameScene::goalAction() {
    setGamePadEnable(true);
    unscheduleUpdate();
    scheduleUpdate();
    pointScored_ = false;
    kickOff();

    tutorialRunning_ = settings().getBoolForKey("tutorial", !isFrame320x240());
    if (tutorialRunning_) {
        settings().setBoolForKey("tutorial", false);
        settings().flush();
        tutorial1();
        engine::log("tutorial1 ");
        if (player2_) player2_->setVisible(false);
        return;
    }
    if (controlToggle_) controlToggle_->setEnabled(true);
    if (player2_) player2_->setVisible(true);
    if (serveState_ == 1 && player2_) {
        const float x = winSize_.width / 2.f + 170.f + static_cast<float>(std::rand() % 60);
        player2_->setTransform(b2Vec2(x / kPtm, player2_->physicsPosition().y), 0.f);
        PublicData::sharedCenter()->pointDecided = false;
        runAction(engine::Sequence::create({engine::DelayTime::create(0.3f),
                                            callWith(this, &GameScene::player2KickOff, nullptr)}));
    }
}

void GameScene::winFlag() {
    if (!flagsMade_) {
        flagsMade_ = true;
        const float w = g_winSize.width;
        const float h = g_winSize.height;
        const Vec2 places[4] = {Vec2(w / 2.f - 180.f, h - 130.f), Vec2(w / 2.f - 160.f, h - 130.f),
                                Vec2(w / 2.f + 180.f, h - 130.f), Vec2(w / 2.f + 160.f, h - 130.f)};
        for (int i = 0; i < 4; ++i) {
            flags_[i] = createSprite("shuttlecock3.png");
            if (!flags_[i]) continue;
            flags_[i]->setScale(0.6f);
            flags_[i]->setPosition(places[i]);
            flags_[i]->setVisible(false);
            addChild(flags_[i]);
        }
        return;
    }
    for (engine::Sprite* flag : flags_)
        if (flag) flag->setVisible(false);
    for (int i = 0; i < 2; ++i) {
        if (flags_[i]) flags_[i]->setVisible(i < rounds1_);
        if (flags_[2 + i]) flags_[2 + i]->setVisible(i < rounds2_);
    }
}

void GameScene::flagAnimation(engine::Ref* sender) {
    const bool player1Won = boolValue(sender, true);
    if (shuttlecock_) shuttlecock_->setVisible(false);
    const int index = player1Won ? std::max(0, rounds1_ - 1) : 2 + std::max(0, rounds2_ - 1);
    const Vec2 centre(winSize_.width / 2.f, winSize_.height / 2.f);
    engine::Sprite* flying = createSprite("shuttlecock3.png");
    if (!flying || !flags_[std::min(index, 3)]) {
        winFlag();
        roundShow();
        return;
    }
    const Vec2 target = flags_[std::min(index, 3)]->getPosition();
    flying->setScale(3.f);
    flying->setPosition(centre);
    addChild(flying);
    engine::log("end position %f,%f", target.x, target.y);
    const float t = (target - centre).length() / 500.f;
    flying->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::EaseOut::create(engine::MoveTo::create(t, target), t),
                                engine::EaseOut::create(engine::ScaleTo::create(t, 0.6f), t)}),
         callOn(this, &GameScene::winFlag), engine::DelayTime::create(1.f), callOn(this, &GameScene::roundShow)}));
}

void GameScene::reset() {
    engine::log("reset game data");
    direction_ = 0;
    points1_ = 0;
    points2_ = 0;
    for (Player* player : {player1_, player2_}) {
        if (!player) continue;
        player->setPowerMeter(0.f);
        player->removeHalo();
        player->setSuperHit(false);
        player->setKickoff(false);
    }
    for (engine::Node* node : {static_cast<engine::Node*>(meterHalo1_), static_cast<engine::Node*>(meterHalo2_),
                               static_cast<engine::Node*>(fire1_), static_cast<engine::Node*>(fire2_)})
        if (node) node->setVisible(false);
    if (powerBar1_) powerBar1_->setPercentage(0.f);
    if (powerBar2_) powerBar2_->setPercentage(0.f);
    showPoints(pointLabel1_, 0);
    showPoints(pointLabel2_, 0);
    pointOver_ = false;
    PublicData::sharedCenter()->hitInProgress = false;
    if (player2_) player2_->setLastHitter(false);
    setGamePadEnable(false);
}

void GameScene::replay() {
    score1_.reset(0);
    score2_.reset(0);
    rounds1_ = 0;
    rounds2_ = 0;
    serveState_ = 0;
    reset();
    roundShow();
}

void GameScene::gameOver(engine::Ref* sender) {
    const bool won = boolValue(sender, false);
    matchOver_ = true;
    setKeypadEnabled(false);

    engine::UserDefault& store = settings();
    const int total = store.getIntegerForKey("lastScore", 0) + score1_.getCurrentValue();
    store.setIntegerForKey("lastScore", total);
    store.flush();
    GameCenter::sharedCenter()->submibScore(total);

    if (!won) {
        playEffect("sound/lose.mp3");
        createOverLayer();
        return;
    }
    playEffect("sound/win.mp3");
    score1_.add(500);  // after the submission: the leaderboard never sees the bonus

    bool unlocked = false;
    const int unlock1 = store.getIntegerForKey("unlock1", 0);
    const int unlock2 = store.getIntegerForKey("unlock2", 0);
    const int opponent = player2_ ? static_cast<int>(player2_->getSkillType()) : -1;
    if (unlock2 == opponent) {
        PublicData* data = PublicData::sharedCenter();
        if (unlock2 + 1 < 10) {
            store.setIntegerForKey("unlock2", unlock2 + 1);
            store.flush();
        } else if (unlock1 + 1 < 10) {
            data->setCheckedEquip(true, EQUIP_HERO, unlock1 + 1);
            data->setCheckedEquip(false, EQUIP_HERO, 0);
            store.setIntegerForKey("unlock1", unlock1 + 1);
            store.setIntegerForKey("unlock2", 0);
            store.flush();
            showUnlockLayer(unlock1 + 1);
            unlocked = true;
        } else {
            data->setCheckedEquip(true, EQUIP_HERO, 9);
            data->setCheckedEquip(false, EQUIP_HERO, 0);
            store.setIntegerForKey("unlock1", 9);
            store.setIntegerForKey("unlock2", 0);
            store.flush();
        }
    }
    if (!unlocked) createOverLayer();
}

// ============================================================================================
// 7. computer opponent
// ============================================================================================

void GameScene::player2AutoMove(float dt) {
    if (player2_->getLastHitter()) return;
    const float deadZone = 2.f * (static_cast<float>(player2_->getSkillType()) + 20.f);
    const float figureX = player2_->displayPosition().x;
    const float ballX = shuttlecock_->getLocationX();
    const float vx = shuttlecock_->linearVelocity().x;
    const bool reversed = player2_->getHandReverse();
    if (figureX - ballX > deadZone) {
        if (reversed) player2_->moveRight(dt, vx, true);
        else player2_->moveLeft(dt, vx, true);
    } else if (ballX > figureX - 10.f + deadZone) {
        if (reversed) player2_->moveLeft(dt, vx, true);
        else player2_->moveRight(dt, vx, true);
    }
}

void GameScene::player2AutoHit() {
    const Vec2 ball(shuttlecock_->getLocationX(), shuttlecock_->getLocationY());
    const float distance = (player2_->displayPosition() - ball).length();
    if (distance < 300.f && !player2_->isAirborne() && !player2_->getLastHitter() && !servePending_) player2_->jump();
    if (distance < 120.f && !player2_->getLastHitter() && !player2_->getSwingActive()) swing(false);
}

void GameScene::player1AutoMove(float dt) {
    if (!autoMove_ || player1_->getLastHitter()) return;
    const float figureX = player1_->displayPosition().x;
    const float ballX = shuttlecock_->getLocationX();
    const float vx = shuttlecock_->linearVelocity().x;
    if (ballX - figureX > 16.f) player1_->moveRight(dt, vx, true);
    else if (figureX - ballX > 16.f) player1_->moveLeft(dt, vx, true);
}

// ============================================================================================
// 8. first-play tutorial
// ============================================================================================

namespace {
// Steps of the power lesson taken in this process.
int g_powerLessonStep = 0;
}  // namespace

void GameScene::createTips() {
    if (!settings().getBoolForKey("first_play", true)) return;
    settings().setBoolForKey("first_play", false);
    settings().flush();
    engine::Sprite* tip = createSprite("tipA.png");
    if (!tip) return;
    tip->setPosition(Vec2(winSize_.width - 260.f, winSize_.height - 280.f));
    addChild(tip);
    const engine::Size size = tip->getContentSize();
    if (engine::LabelTTF* label =
            engine::LabelTTF::create(InterNational::getInstance()->localizedText("first_play_tips"), "", 22.f,
                                     engine::Size(147.f, 60.f), engine::TextHAlignment::Center)) {
        label->setPosition(Vec2(size.width / 2.f, size.height / 2.f - 20.f));
        tip->addChild(label);
    }
    tip->setCascadeOpacityEnabled(true);
    tip->runAction(engine::Sequence::create(
        {engine::DelayTime::create(4.f), engine::FadeOut::create(0.5f), engine::RemoveSelf::create()}));
}

void GameScene::showLesson(const char* textKey, const Vec2& centre) {
    if (!tutorialMask_) return;
    tutorialMask_->setString(InterNational::getInstance()->localizedText(textKey));
    tutorialMask_->drawCircle(70.f, centre);
    if (tutorialTip_) {
        tutorialTip_->setPosition(centre);
        tutorialTip_->setVisible(true);
    }
    tutorialMask_->setVisible(true);
}

void GameScene::tutorial1() {
    engine::MenuItem* left = padButton(kTagLeftButton);
    if (left) left->setEnabled(true);
    for (int tag : {kTagRightButton, kTagJumpButton, kTagHitButton})
        if (engine::MenuItem* button = padButton(tag)) button->setEnabled(false);
    tutorialMask_ = MaskLayer::create();
    if (!tutorialMask_) return;
    const Vec2 centre = (left ? left->getPosition() : Vec2()) + Vec2(-68.f, 45.f);
    tutorialMask_->setString(InterNational::getInstance()->localizedText("t_left"));
    tutorialMask_->drawCircle(70.f, centre);
    addChild(tutorialMask_, 10000);
    tutorialTip_ = createSprite("touch0000.png");
    if (tutorialTip_) {
        tutorialTip_->setPosition(centre);
        addChild(tutorialTip_, 10000);
        if (engine::Animate* frames = createAnimate("touch00", 0, 2, 0.8f, false))
            tutorialTip_->runAction(engine::RepeatForever::create(frames));
    }
}

void GameScene::tutorial2() {
    if (!tutorialMask_) return;
    engine::MenuItem* right = padButton(kTagRightButton);
    if (right) right->setEnabled(true);
    showLesson("t_right", (right ? right->getPosition() : Vec2()) + Vec2(68.f, 45.f));
}

void GameScene::tutorial3() {
    if (!tutorialMask_) return;
    engine::MenuItem* jump = padButton(kTagJumpButton);
    if (jump) {
        jump->setEnabled(true);
        jump->setVisible(true);
    }
    showLesson("t_jump", (jump ? jump->getPosition() : Vec2()) + Vec2(-107.f, 45.f));
}

void GameScene::tutorial4() {
    if (!tutorialMask_) return;
    engine::MenuItem* hitButton = padButton(kTagHitButton);
    if (hitButton) hitButton->setEnabled(true);
    if (player1_) player1_->setPowerMeter(100.f);
    showLesson("t_swing", (hitButton ? hitButton->getPosition() : Vec2()) + Vec2(107.f, 45.f));
}

void GameScene::tutorial5() {
    if (!tutorialMask_) return;
    if (tutorialTip_) tutorialTip_->setVisible(true);
    if (g_powerLessonStep > 0) {
        // The power lesson was offered once already: the lesson ends without a super hit.
        tutorialMask_->removeFromParentAndCleanup(true);
        tutorialMask_ = nullptr;
        if (tutorialTip_) tutorialTip_->removeFromParentAndCleanup(true);
        tutorialTip_ = nullptr;
        return;
    }
    tutorialMask_->setVisible(true);
    setPowerBtnVisible(true);
    const Vec2 at = powerButton_ ? powerButton_->getPosition() : Vec2();
    engine::log("power btn position %.2f,%.2f", at.x, at.y);
    tutorialMask_->setString(InterNational::getInstance()->localizedText("t_power"));
    tutorialMask_->drawCircle(70.f, at);
    if (tutorialTip_) tutorialTip_->setPosition(at);
    g_powerLessonStep = 1;
}

void GameScene::tutorial6() {
    if (!tutorialMask_) return;
    engine::MenuItem* hitButton = padButton(kTagHitButton);
    showLesson("t_superhit", (hitButton ? hitButton->getPosition() : Vec2()) + Vec2(107.f, 45.f));
}

// ============================================================================================
// 9. power meters and super hits
// ============================================================================================

void GameScene::createProgressBar() {
    const float w = winSize_.width;
    const float h = winSize_.height;
    for (int side = 0; side < 2; ++side) {
        const bool first = side == 0;
        const float mirror = first ? 1.f : -1.f;
        const Vec2 framePosition(w / 2.f - 260.f * mirror, h - 60.f);

        engine::Sprite* frame = createSprite("game_left_progress.png");
        if (frame) {
            frame->setPosition(framePosition);
            if (!first) frame->setScaleX(-1.f);
            addChild(frame);
        }
        (first ? meterFrame1_ : meterFrame2_) = frame;

        const Number& counter = first ? score1_ : score2_;
        char text[16];
        std::snprintf(text, sizeof text, "%d", counter.getCurrentValue());
        engine::LabelAtlas* label = engine::LabelAtlas::create(text, "game_num_score.png", 16, 22, '0');
        if (label) {
            label->setAnchorPoint(Vec2(0.5f, 0.5f));
            label->setPosition(framePosition + Vec2(58.f * mirror, 25.f));
            addChild(label);
        }
        (first ? scoreLabel1_ : scoreLabel2_) = label;

        if (engine::Sprite* caption = createSprite("game_score_label.png")) {
            caption->setPosition(framePosition + Vec2(58.f * mirror, 45.f));
            addChild(caption);
        }

        engine::Sprite* fire = createSprite("fire0000.png");
        if (fire) {
            fire->setPosition(framePosition + Vec2(-93.f * mirror, 18.f));
            if (engine::Animate* frames = createAnimate("fire00", 0, 6, 0.1f, false))
                fire->runAction(engine::RepeatForever::create(frames));
            fire->setVisible(false);
            addChild(fire);
        }
        (first ? fire1_ : fire2_) = fire;

        const int character = PublicData::sharedCenter()->getCheckedEquip(first, EQUIP_HERO);
        char iconName[32];
        std::snprintf(iconName, sizeof iconName, "skill_icon%02d.png", character);
        if (engine::Sprite* icon = createSprite(iconName)) {
            icon->setScale(0.8f);
            icon->setPosition(framePosition + Vec2(-93.f * mirror, -3.f));
            addChild(icon);
        }

        engine::Sprite* mask = createSprite("game_progress_mask.png");
        engine::ProgressTimer* bar = mask ? engine::ProgressTimer::create(mask) : nullptr;
        if (bar) {
            bar->setType(engine::ProgressTimerType::Bar);
            bar->setBarChangeRate(Vec2(1.f, 0.f));
            bar->setMidpoint(first ? Vec2(0.f, 1.f) : Vec2(1.f, 0.f));
            bar->setPosition(framePosition + Vec2(37.f * mirror, -17.5f));
            bar->setPercentage(0.f);
            addChild(bar);
        }
        (first ? powerBar1_ : powerBar2_) = bar;

        engine::Sprite* halo = createSprite("game_left_halo.png");
        if (halo) {
            halo->setPosition(framePosition);
            if (!first) halo->setScaleX(-1.f);
            halo->setVisible(false);
            halo->runAction(engine::RepeatForever::create(
                engine::Sequence::create({engine::FadeOut::create(0.8f), engine::FadeIn::create(0.8f)})));
            addChild(halo);
        }
        (first ? meterHalo1_ : meterHalo2_) = halo;
    }
}

void GameScene::addPlayer1Power(float amount) {
    if (superHitInFlight_ || !player1_) return;
    player1_->setPowerMeter(player1_->getPowerMeter() + amount);
}

void GameScene::addPlayer2Power(float amount) {
    if (superHitInFlight_ || !player2_) return;
    player2_->setPowerMeter(player2_->getPowerMeter() + amount);
}

void GameScene::updateProgressBar() {
    if (player1_ && player1_->getPowerMeter() > 100.f) {
        player1_->setPowerMeter(100.f);
        if (!player1_->getSuperHit()) {
            setPowerBtnVisible(true);
            if (meterHalo1_) meterHalo1_->setVisible(true);
            if (fire1_) fire1_->setVisible(true);
            if (!full1_) {
                playEffect("sound/full.mp3");
                full1_ = true;
            }
        }
    }
    if (player2_ && player2_->getPowerMeter() > 100.f) {
        player2_->setPowerMeter(100.f);
        player2_->halo1();
        player2_->setSuperHit(true);
        if (meterHalo2_) meterHalo2_->setVisible(true);
        if (fire2_) fire2_->setVisible(true);
    }
    if (powerBar1_ && player1_) powerBar1_->setPercentage(player1_->getPowerMeter());
    if (powerBar2_ && player2_) powerBar2_->setPercentage(player2_->getPowerMeter());
}

void GameScene::setPowerBtnVisible(bool visible) {
    if (powerButton_) powerButton_->setVisible(visible);
}

void GameScene::powerCallback(engine::Ref*) {
    tutorial6();
    if (player1_) {
        player1_->halo1();
        player1_->setSuperHit(true);
    }
    setPowerBtnVisible(false);
}

void GameScene::player1SuperHit1() {
    full1_ = false;
    setGamePadEnable(false);
    engine::log("player1 super hit");
    direction_ = 3;
    if (!player1_ || !shuttlecock_) return;
    shuttlecock_->setVisible(false);
    shuttlecock_->setActive(false);
    superHitInFlight_ = true;
    shuttlecock_->setHeld(true);

    player1_->setSuperHit(false);
    player1_->setActive(false);
    player1_->setPowerMeter(0.f);
    if (meterHalo1_) meterHalo1_->setVisible(false);
    if (fire1_) fire1_->setVisible(false);
    player1_->stopUpdatePhysics();
    player1_->readySuperHit();
    player1_->removeHalo();
    shuttlecock_->setSkillType(player1_->getSkillType());

    engine::LayerColor* dark = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    if (dark) {
        addChild(dark, 998, kTagDarkLayer);
        dark->runAction(engine::FadeTo::create(0.4f, 200));
    }
    Player* figure = player1_;
    const Vec2 at = figure->displayPosition();
    figure->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.1f), engine::MoveTo::create(0.3f, Vec2(at.x, 400.f)),
         callWith(this, &GameScene::showEffect2, figure), engine::DelayTime::create(1.f),
         callWith(this, &GameScene::superHit, engine::Bool::create(true))}));
}

void GameScene::player2SuperHit1() {
    full2_ = false;
    engine::log("player2 super hit");
    if (!player2_ || !shuttlecock_) return;
    shuttlecock_->setVisible(false);
    shuttlecock_->setActive(false);
    superHitInFlight_ = true;
    shuttlecock_->setHeld(true);

    player2_->setSuperHit(false);
    player2_->setActive(false);
    player2_->setPowerMeter(0.f);
    if (meterHalo2_) meterHalo2_->setVisible(false);
    if (fire2_) fire2_->setVisible(false);
    player2_->stopUpdatePhysics();
    player2_->readySuperHit();
    player2_->removeHalo();
    shuttlecock_->setSkillType(player2_->getSkillType());

    engine::LayerColor* dark = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    if (dark) {
        addChild(dark, 998, kTagDarkLayer);
        dark->runAction(engine::FadeTo::create(0.4f, 200));
    }
    Player* figure = player2_;
    const Vec2 at = figure->displayPosition();
    figure->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.1f), engine::MoveTo::create(0.3f, Vec2(at.x, 400.f)),
         callWith(this, &GameScene::showEffect2, figure), engine::DelayTime::create(1.f),
         callWith(this, &GameScene::superHit, engine::Bool::create(false))}));
}

void GameScene::showEffect2(engine::Ref* object) {
    playEffect("sound/superHit.mp3");
    if (auto* figure = dynamic_cast<Player*>(object)) {
        figure->setType(PLAYER_SUPER_CHARGE);
        figure->halo2();
    }
}

void GameScene::superHit(engine::Ref* object) {
    const bool first = boolValue(object, true);
    Player* figure = first ? player1_ : player2_;
    if (!figure) return;
    const float offset = first ? 80.f : -80.f;
    PublicData* data = PublicData::sharedCenter();
    playEffect(data->isMan(data->getCheckedEquip(first, EQUIP_HERO)) ? "sound/screamMale.mp3"
                                                                      : "sound/screamFemale.mp3");
    setGamePadEnable(true);
    figure->finishSuperHit();
    figure->setType(PLAYER_SWING_HIGH);

    const Vec2 at = figure->getDisplayNode() ? figure->getDisplayNode()->getPosition() : figure->displayPosition();
    const Vec2 start(at.x + offset, at.y + 80.f);
    const float w = engine::Director::getInstance()->getWinSize().width;
    const double u = uniform();
    const Vec2 target = first ? Vec2(w / 2.f + 260.f + static_cast<float>(200.0 * u), 160.f)
                              : Vec2(w / 2.f - 250.f - static_cast<float>(200.0 * u), 160.f);
    engine::log("rand x = %.2f", 200.0 * u);
    const float angle = std::atan2(start.y - target.y, start.x - target.x);
    SuperBall* ball = SuperBall::create(first, target, angle);

    char name[32];
    std::snprintf(name, sizeof name, "effect_light%02d.png", static_cast<int>(figure->getSkillType()));
    engine::Sprite* beam = createSprite(name);
    if (!beam) {
        setEffectShuttlecockSpeed(ball);
        return;
    }
    beam->setPosition(start);
    beam->setAnchorPoint(Vec2(1.f, 0.5f));
    beam->setRotation(180.f - angle * kRadToDeg);
    beam->setScaleY(0.f);
    beam->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.1f),
         engine::Spawn::create({engine::ScaleTo::create(0.5f, 1.f), engine::MoveTo::create(0.5f, target),
                                engine::Sequence::create({engine::DelayTime::create(0.45f),
                                                          callWith(this, &GameScene::setEffectShuttlecockSpeed, ball)})}),
         engine::FadeOut::create(0.2f)}));
    addChild(beam, 1000);
}

void GameScene::setEffectShuttlecockSpeed(engine::Ref* object) {
    auto* ball = dynamic_cast<SuperBall*>(object);
    if (!ball || !shuttlecock_) return;
    const bool first = ball->isPlayer1();
    Player* figure = first ? player1_ : player2_;
    if (!figure) return;
    const float offset = first ? 100.f : -100.f;
    const float speedX = first ? 20.f : -20.f;

    superHitInFlight_ = false;
    shuttlecock_->setHeld(false);
    removeChildByTag(kTagDarkLayer);
    figure->removeHalo();

    // The figure falls from the height it rose to.
    const Vec2 at = figure->getDisplayNode() ? figure->getDisplayNode()->getPosition() : figure->displayPosition();
    figure->setTransform(metres(at.x, at.y), 0.f);
    figure->setActive(true);
    if (b2Body* body = figure->getBody()) body->SetAwake(true);
    figure->resumeUpdatePhysics();

    const Vec2 target = ball->getPosition();
    const float angle = ball->getAngle();
    shuttlecock_->setTransform(metres(target.x - offset, target.y + std::fabs(std::tan(angle) * 100.f)),
                               angle * kDegToRad);
    shuttlecock_->setActive(true);
    shuttlecock_->setVisible(true);
    shuttlecock_->setLinearVelocity(b2Vec2(speedX, -20.f));
}

void GameScene::effect(engine::Ref* object) {
    superHitInFlight_ = false;
    if (!shuttlecock_) return;
    const SkillType skill = shuttlecock_->getSkillType();
    if (skill != SKILL_NONE) {
        const bool strikesPlayer2 = boolValue(object, true);
        // The figures' skill operations (fist, fog, ...) come with the skills themselves;
        // until then a carried skill is consumed here without striking.
        engine::log("skill %d reaches player %d, no skill effects in this build", static_cast<int>(skill),
                    strikesPlayer2 ? 2 : 1);
    }
    shuttlecock_->setSkillType(SKILL_NONE);
}
