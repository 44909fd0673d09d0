// GameScene.cpp: the match layer: creation, lifecycle, court and heads-up display, the
// per-frame step with the racket swing, and the controls.
//
// The other topics have files of their own, named after the class and the topic:
//   GameSceneRally.cpp     serve, swing and hit rules
//   GameScenePoints.cpp    points, rounds, match end and the score counters
//   GameSceneOpponent.cpp  computer opponent
//   GameSceneTutorial.cpp  first-play tutorial
//   GameScenePower.cpp     power meters and super hits
//   GameSceneSkills.cpp    character skills carried by a super hit
// GameSceneInternal.h holds the constants and small helpers they share.
#include <utility>

#include "match/GameSceneInternal.h"
#include "screens/OverLayer.h"
#include "screens/PauseLayer.h"
#include "screens/UnlockLayer.h"
#include "match/MatchRecorder.h"

using engine::Vec2;
using namespace gamescene_detail;

// The wait and the call are one action sequence run on this layer, so several delays can be
// pending side by side and the layer needs no timer field for them.
void GameScene::after(float seconds, void (GameScene::*fn)()) {
    runAction(engine::Sequence::create({engine::DelayTime::create(seconds), callOn(this, fn)}));
}

bool GameScene::isFrame320x240() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) return false;
    const engine::Size frame = view->getFrameSize();
    return frame.width == 320.f && frame.height == 240.f;
}

std::string GameScene::courtBackgroundFile() {
    char name[32];
    std::snprintf(name, sizeof name, isFrame320x240() ? "s_gameBg%d.png" : "gameBg%d.png", 0);
    return name;
}

std::vector<std::string> GameScene::picturesOutsideAtlases() {
    std::vector<std::string> pictures = {courtBackgroundFile()};
    for (const std::string& page : engine::LabelBMFont::pagePictures(kBannerFont)) pictures.push_back(page);
    return pictures;
}

bool GameScene::isBannerFrame() const {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    return view && view->getFrameSize().width <= 320.f;
}

// Gives null in three cases: there is no pad, the pad has no child of that tag, or the child is
// not a menu item. Callers have to test the result before use.
engine::MenuItem* GameScene::padButton(int tag) const {
    GamePad* pad = getGamePad();
    return pad ? dynamic_cast<engine::MenuItem*>(pad->getChildByTag(tag)) : nullptr;
}

// The pad is found by its tag in the display layer each time instead of being kept in a field, so
// there is no pointer to clear when it goes. Before init has made the display layer the answer is
// null.
GamePad* GameScene::getGamePad() const {
    return hudLayer_ ? dynamic_cast<GamePad*>(hudLayer_->getChildByTag(kTagGamePad)) : nullptr;
}

// ============================================================================================
// creation, lifecycle, court and heads-up display
// ============================================================================================

engine::Scene* GameScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    if (GameScene* layer = GameScene::create()) scene->addChild(layer);
    return scene;
}

GameScene* GameScene::create() {
    return engine::initAutoreleased(new GameScene(), &GameScene::init);
}

GameScene::GameScene() {
    // Before the first draw: a recorded or replayed match seeds the generator here.
    MatchRecorder::matchStarting();
    winSize_ = engine::Director::getInstance()->getWinSize();
    // This can draw from rand(), so it has to stay after the generator has been seeded above.
    // Moving it up would make a replayed match start from other numbers.
    initScore();
    Audio::sharedAudio()->playBackgroundMusic("sound/game.mp3");
}

GameScene::~GameScene() {
    for (engine::Node* node : stoppedByPause_) node->release();
    stoppedByPause_.clear();
    // A match destroyed without leaving the stage must not stay an observer of the points.
    removeListener();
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

    if (engine::Sprite* background = createSprite(courtBackgroundFile())) {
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
    // The last child: its step runs just before the built-in bot's, which is added next.
    if (MatchRecorder* recorder = MatchRecorder::create(this)) addChild(recorder);
    return true;
}

void GameScene::onEnter() {
    engine::Layer::onEnter();
    // The host's power key presses the power button while it is shown; the pad's keys go to
    // the pad, which registered as it entered (this listener is asked first).
    engine::GameKeyDispatcher::getInstance().addListener(this, [this](engine::GameKey key, bool down) {
        // A paused or ended match takes no keys: they go on to the pause screen's or the
        // result screen's buttons.
        if (matchPaused_ || matchOver_) return false;
        // A second player's keys, in a match of two players only.
        if (key >= engine::GameKey::Left2) {
            if (!versus_) return false;
            versusKey(static_cast<int>(key) - static_cast<int>(engine::GameKey::Left2), down);
            return true;
        }
        if (key == engine::GameKey::AutoMove) {
            // The automatic-moving switch, whenever it could be tapped.
            if (down && controlToggle_ && controlToggle_->isEnabled() && controlToggle_->isEffectivelyVisible())
                controlToggle_->activate();
            return true;
        }
        if (key != engine::GameKey::Power) return false;
        // Like the pad, only while play runs (not during a round banner or a super hit).
        if (down && padTakesInput() && powerButton_ && powerButton_->isEnabled() &&
            powerButton_->isEffectivelyVisible())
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
    // The first round starts only when the scene transition is over, so its opening is not played
    // behind the transition.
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

// Both the Back key and the pause button end up here, the button through menuCallback, so canPause
// is the single place that decides whether the pause screen may open.
void GameScene::keyBackClicked() {
    if (!canPause()) return;
    showPauseLayer();
}

bool GameScene::padTakesInput() const {
    const GamePad* pad = getGamePad();
    return pad && pad->getEnabled();
}

bool GameScene::canPause() const {
    // The deciding point is in as soon as a side has its second round; gameOver follows.
    if (tutorialRunning_ || matchOver_ || rounds1_ >= 2 || rounds2_ >= 2) return false;
    if (getChildByTag(kTagOverLayer)) return false;
    // The pause and unlock screens are added without a tag, unlike the result screen, so they are
    // recognised by their type among the children.
    for (engine::Node* child : getChildren())
        if (dynamic_cast<PauseLayer*>(child) || dynamic_cast<UnlockLayer*>(child)) return false;
    return true;
}

void GameScene::showPauseLayer() {
    if (PauseLayer* layer = PauseLayer::create()) addChild(layer, kZPauseLayer);
}

void GameScene::pauseMatch(engine::Node* keepRunning) {
    if (matchPaused_) return;
    matchPaused_ = true;
    // Held keys and fingers are let go first, so nothing walks on after the resume.
    if (GamePad* pad = getGamePad()) pad->setSuspended(true);
    std::vector<engine::Node*> pending{this};
    while (!pending.empty()) {
        engine::Node* node = pending.back();
        pending.pop_back();
        if (node == keepRunning) continue;
        // A node held by something else (a figure's physics step during a super hit) stays
        // as it is, and is left to that owner on resume.
        if (node->isRunning() && !node->isSchedulerAndActionsPaused()) {
            node->pauseSchedulerAndActions();
            node->retain();
            stoppedByPause_.push_back(node);
        }
        for (engine::Node* child : node->getChildren()) pending.push_back(child);
    }
    if (gbox2d::GB2Engine* physics = gbox2d::GB2Engine::sharedInstance()) physics->pause();
}

void GameScene::resumeMatch() {
    if (!matchPaused_) return;
    matchPaused_ = false;
    for (engine::Node* node : stoppedByPause_) {
        node->resumeSchedulerAndActions();
        node->release();
    }
    stoppedByPause_.clear();
    if (gbox2d::GB2Engine* physics = gbox2d::GB2Engine::sharedInstance()) physics->resume();
    if (GamePad* pad = getGamePad()) pad->setSuspended(false);
}

// Both observers are registered under this layer, which lets removeListener drop them with one
// call. Each entry has to be paired with a removal, because the callbacks hold a bare pointer to
// the match.
void GameScene::initListener() {
    engine::NotificationCenter& centre = engine::NotificationCenter::getInstance();
    centre.addObserver(this, "PLAYER1WIN", [this](engine::Ref* object) { player1Win(object); });
    centre.addObserver(this, "PLAYER2WIN", [this](engine::Ref* object) { player2Win(object); });
}

void GameScene::removeListener() { engine::NotificationCenter::getInstance().removeAllObservers(this); }

// The banner is hidden while the match is on stage and comes back when it leaves. On a frame wider
// than 320 pixels neither call does anything.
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
    case kTagControlToggle:
        // The toggle is noted before it takes effect, so the recording has it ahead of everything
        // the new control method causes.
        MatchRecorder::note(MatchRecording::Kind::Toggle);
        changeControlMethod();
        break;
    default: break;
    }
}

void GameScene::createOverLayer() {
    if (getChildByTag(kTagOverLayer)) return;
    OverResult result;
    result.score = score1_.getCurrentValue();
    result.userRounds = rounds1_;
    result.opponentRounds = rounds2_;
    // The heads of the characters that played: the end of the ladder may already have
    // changed the stored choices.
    PublicData* data = PublicData::sharedCenter();
    const int user = player1_ ? static_cast<int>(player1_->getSkillType()) : data->getCheckedEquip(true, EQUIP_HERO);
    const int opponent =
        player2_ ? static_cast<int>(player2_->getSkillType()) : data->getCheckedEquip(false, EQUIP_HERO);
    OverLayer::MatchGold paid;
    paid.earned = matchGoldEarned_;
    paid.stored = matchGoldStored_;
    OverLayer* layer = matchGoldPaid_ ? OverLayer::create(result, user, opponent, paid)
                                      : OverLayer::create(result, user, opponent);
    if (layer) addChild(layer, kZOverLayer, kTagOverLayer);
}

// The result screen is reached on either path: at once when the unlock screen cannot be made,
// otherwise from its finish callback.
void GameScene::showUnlockLayer(int character) {
    UnlockLayer* layer = UnlockLayer::create();
    if (!layer) {
        createOverLayer();
        return;
    }
    layer->unlockAnimate(character);
    // The result screen of the won match follows the unlock animation.
    layer->setFinishCallback([this, layer]() {
        // The result screen goes up before the unlock screen is taken down, so canPause finds one
        // of them at every moment. The removal comes last because it can release the layer that
        // holds this very callback.
        createOverLayer();
        layer->removeFromParent();
    });
    addChild(layer, kZOverLayer);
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
    // The match's buttons have keys of their own (Back, the power and automatic-moving keys):
    // a menu key in a match leaves them without a focus frame.
    menu->setKeyboardFocusable(false);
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
    showReplaySign();
}

void GameScene::createScoreBoard() {
    scoreBoard_ = createSprite("scoreboardBg.png");
    if (!scoreBoard_) return;
    const engine::Size board = scoreBoard_->getContentSize();
    // The board starts just above the window and slides down until its top edge is 20 points below
    // the window's top. In a window 640 high, a board 100 high moves from y 690 to 570. The point
    // labels are its children and travel with it.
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
    // Until the first round starts (and the per-frame step places them) the rackets go with
    // the figures as they drop onto the court; the racket touches nothing but the
    // shuttlecock, which is not in play yet.
    holdRackets();
    schedule(kHoldRacketsTimer, [this](float) { holdRackets(); });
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
    if (engine::LabelTTF* label = engine::LabelTTF::create(InterNational::getInstance()->localizedText(kGreetings[index]),
                                                                   "Helvetica", 22.f)) {
        label->setPosition(Vec2(size.width / 2.f, size.height / 2.f + 10.f));
        // Dark words on the pale bubble.
        label->setColor(engine::Color3B(28, 44, 110));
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

// Without a figure the method stops early, so there is no racket and no greeting either. That is
// why the per-frame step tests both the players and the rackets for null.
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
        // The racket's side flag is the opposite of the one given to Player::create: false here
        // for player 1, true for player 2.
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
        // The negative scale mirrors the figure's picture, so the same artwork direction serves
        // both halves. The racket is a separate child of the layer and is not mirrored by this.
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
    // The normal is deliberately read with its length of 0.2: a point is in the fluid while 0.2
    // times its y is below the offset. Changing either number alone moves the surface; a normal of
    // length 1 would bring it down to 4.375 m.
    def.normal.Set(0.f, 0.2f);
    def.offset = 4.375f;
    def.density = 0.3f;
    def.velocity.Set(0.f, 0.f);
    def.linearDrag = 2.f;
    def.angularDrag = 6.f;
    def.useDensity = false;
    // While the world's gravity is used, the zero gravity set below plays no part, so a change to
    // the gravity in initWorld also changes the lift.
    def.useWorldGravity = true;
    def.gravity.Set(0.f, 0.f);
    buoyancy_ = b2WorldControllers::CreateController(world, &def);
    // Only the shuttlecock is put under the controller, so the figures and the rackets feel no
    // lift or drag from it.
    if (buoyancy_) buoyancy_->AddBody(shuttlecock_->getBody());
}

// ============================================================================================
// the per-frame step and the racket swing
// ============================================================================================

void GameScene::update(float dt) {
    frameDelta_ = dt;
    updateProgressBar();
    updateScore();
    updateServeHint(dt);
    playerMove(dt);
    if (versus_) player2Move(dt);
    if (pointOver_ || pointScored_) {
        // Between points the rackets stay in the figures' hands as they are, swing unfinished.
        placeRacket(player1_, racket1_, false, 0.f);
        placeRacket(player2_, racket2_, false, 0.f);
        return;
    }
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
        if (!versus_) {
            player2AutoHit();
            player2AutoMove(dt);
        }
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
    placeRacket(player, racket, animate, angle);
}

void GameScene::placeRacket(Player* player, Racket* racket, bool turn, float angleDegrees) {
    if (!player || !racket || !racket->getBody()) return;
    const int side = racket == racket1_ ? 0 : 1;
    DrivenRacket& last = drivenRacket_[side];
    const Vec2 at = player->displayPosition() + Vec2(0.f, 40.f);
    // Not turning, it keeps the angle it was placed at (not the one a contact turned it to).
    const float bodyAngle = turn ? angleDegrees * kPi / 180.f : last.placed ? last.angle : racket->getAngle();
    const b2Vec2 target = metres(at.x, at.y);
    // The racket is driven: it moves with the figure's hand and turns with the swing, and its
    // body carries the velocity of that motion, so the shuttlecock meets a racket that moves
    // as it is seen to. Whatever velocity a contact left on the body is dropped (kept, it
    // carried the racket off its place in every step, hit the shuttlecock with a speed of
    // tens of metres a second in some old direction and flew the racket off the court
    // between points). A placement that jumps (a new swing starting, the figures put back
    // for a serve) is no motion: the racket is there at rest.
    b2Vec2 velocity(0.f, 0.f);
    float spin = 0.f;
    if (last.placed && frameDelta_ > 0.f) {
        const b2Vec2 moved = target - last.position;
        const float turned = bodyAngle - last.angle;
        if (moved.Length() <= kRacketMaxStepMetres && std::fabs(turned) <= kRacketMaxTurnRadians) {
            velocity = (1.f / frameDelta_) * moved;
            spin = turned / frameDelta_;
        }
    }
    last = {true, target, bodyAngle};
    racket->setTransform(target, bodyAngle);
    b2Body* body = racket->getBody();
    body->SetLinearVelocity(velocity);
    body->SetAngularVelocity(spin);
}

void GameScene::holdRackets() {
    // The rackets at rest in their figures' hands, where the swing step would put them.
    placeRacket(player1_, racket1_, false, 0.f);
    placeRacket(player2_, racket2_, false, 0.f);
}

// ============================================================================================
// controls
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
        menu->setKeyboardFocusable(false);  // the power key presses it
        hudLayer_->addChild(menu, 2000);
    }
    setPowerBtnVisible(false);
}

void GameScene::onDirectClickDown(BUTTONTYPE type) {
    engine::log("on direction btn down %d", static_cast<int>(type));
    // Direction 1 is left and 2 is right; playerMove reads the value on each frame, so the figure
    // keeps walking until it changes. The two extra direction bits leave it alone.
    if (type == BUTTON_LEFT) direction_ = 1;
    else if (type == BUTTON_RIGHT) direction_ = 2;
    if (tutorialMask_) {
        tutorialMask_->setVisible(false);
        if (tutorialTip_) tutorialTip_->setVisible(false);
    }
}

void GameScene::onDirectClickUp(BUTTONTYPE type) {
    engine::log("on direction btn up %d", static_cast<int>(type));
    // A release of either direction button clears the direction, whichever of them set it. The
    // tutorial steps below are called on every such release, so also when no tutorial is running.
    direction_ = 0;
    if (type == BUTTON_LEFT) tutorial2();
    else if (type == BUTTON_RIGHT) tutorial3();
}

void GameScene::onABClickDown(BUTTONTYPE type) {
    if (type == BUTTON_A) {
        // In the tutorial the jump can be practised without a shuttlecock in play, which is why it
        // does not wait for the serve state.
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
    // With the hand reversed the buttons work the wrong way round: a press on left, direction 1,
    // walks the figure to the right. direction_ itself keeps the button that was pressed.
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
    // The flag changes even when there is no pad, so walking follows the new method; only the
    // buttons are then left as they are.
    autoMove_ = !autoMove_;
    if (!getGamePad()) return;
    for (int tag : {kTagLeftButton, kTagRightButton}) {
        if (engine::MenuItem* button = padButton(tag)) {
            button->setVisible(!autoMove_);
            button->setEnabled(!autoMove_);
        }
    }
    // With the direction buttons gone, jump moves over to their side. Its anchor is the right
    // edge, so in a window 1136 wide that edge goes from x 941 to 195, and back again on the next
    // toggle.
    if (engine::MenuItem* jump = padButton(kTagJumpButton))
        jump->setPosition(autoMove_ ? Vec2(195.f, 100.f) : Vec2(winSize_.width - 195.f, 100.f));
}

void GameScene::setGamePadEnable(bool enabled) {
    GamePad* pad = getGamePad();
    if (!pad) return;
    // An ended match keeps its pad off: the keys belong to the result screen.
    if (matchOver_) enabled = false;
    engine::log("set game pad enabled %d", enabled ? 1 : 0);
    pad->setEnabled(enabled);
}
