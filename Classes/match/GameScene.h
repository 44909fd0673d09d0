// GameScene.h: one match between the user's character (player 1, left half) and the
// computer's (player 2, right half): the court and its actors, the heads-up display and
// the on-screen pad, serve, swing and hit rules, points, rounds and the end of the match,
// the power meters and super hits, the first-play tutorial and the computer opponent.
//
// Time: the per-frame step runs once per engine frame (60 per second); the racket swing is
// counted in frames, hit windows and delays in seconds. Positions are design points unless
// a name says metres; the physics world has 32 points per metre.
// Random numbers ("rand()" below) come from the match's stream (GameRandom::match), and the order of the draws is part of the rules: every
// method that draws says so, and the draws happen in the order written there.
// Everything runs on the game thread, including the point notifications, which the
// shuttlecock posts from inside the physics step.
#pragma once

#include <box2d/b2_math.h>

#include <string>
#include <vector>

#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "engine/core/Types.h"
#include "match/GamePadDelegate.h"
#include "match/Number.h"
#include "match/OverResult.h"

class b2Controller;
class BallNet;
class GamePad;
class MaskLayer;
class Player;
class Racket;
class ScreenWall;
class Shuttlecock;

namespace engine {
class LabelAtlas;
class MenuItem;
class MenuItemToggle;
class ProgressTimer;
class Scene;
}  // namespace engine

class GameScene : public engine::Layer, public GamePadDelegate {
public:
    // Tags and z-orders the other screens and the tests rely on.
    static constexpr int kTagGamePad = 0;
    static constexpr int kTagLeftButton = 1;
    static constexpr int kTagRightButton = 2;
    static constexpr int kTagJumpButton = 3;
    static constexpr int kTagHitButton = 4;
    static constexpr int kTagDarkLayer = 5;
    static constexpr int kTagOverLayer = 7;
    static constexpr int kTagPauseButton = 14;
    static constexpr int kTagControlToggle = 15;
    static constexpr int kZHud = 2000;
    static constexpr int kZPauseLayer = 10000;
    static constexpr int kZOverLayer = 2000;

    // A new scene holding a new match; an empty scene when the match cannot be built.
    static engine::Scene* scene();
    static GameScene* create();
    // The picture files a match shows at its start that live outside the match atlases (the
    // court background, the round banner font's page): the match loading screen decodes and
    // uploads them while it holds at 99 %, so the match's first frame does not.
    static std::vector<std::string> picturesOutsideAtlases();

    GameScene();
    ~GameScene() override;
    bool init() override;
    const char* className() const override { return "GameScene"; }

    // --- lifecycle and court ---
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // The pause screen, unless the tutorial runs or the match over layer is shown.
    void keyBackClicked() override;
    void initListener();
    void removeListener();
    void showBanner();
    void hideBanner();
    void menuCallback(engine::Ref* sender);
    void createOverLayer();
    void hitFinish();
    void whiste();
    void hit();
    void setBallVisible(engine::Node* node, void* data);
    void setShttlecockVisible(bool visible);
    void setOtherPlayerPos(float x);
    void initHub();
    void createScoreBoard();
    void initWorld();
    void createNet();
    void createWall();
    void addPlayer1();
    void addPlayer2();
    void createShuttlecock(const engine::Vec2& position);
    void createBuoyance();
    // The per-frame step.
    void update(float dt) override;

    // --- controls ---
    void createControlMenu();
    void onDirectClickDown(BUTTONTYPE type) override;
    void onDirectClickUp(BUTTONTYPE type) override;
    void onABClickDown(BUTTONTYPE type) override;
    void onABClickUp(BUTTONTYPE type) override;
    void playerMove(float dt);
    void changeControlMethod();
    void setGamePadEnable(bool enabled);

    // --- serve, swing and hit ---
    void kickOff();
    void changeBallStatus();
    void swing(bool isPlayer1);
    void player1KickOff(engine::Ref* sender);
    void player2KickOff(engine::Ref* sender);
    bool hitSuccess(float dt);
    bool player2HitSuccess(float dt);
    // Draws (when no serve is pending) one rand() for the computer's return chance.
    void player1Hit(engine::Ref* sender);
    void player2Hit(engine::Ref* sender);
    // The launch of an accepted hit; the draws are listed with the rules in the source.
    void player1HitOk();
    void player2HitOk();

    // --- points, rounds, match end ---
    // One rand() when the user's score is not 0.
    void initScore();
    // One rand() each.
    void addScore1(bool jumpHit);
    void addScore2(bool jumpHit);
    void updateScore();
    void player1Win(engine::Ref* sender);
    void player2Win(engine::Ref* sender);
    bool compare();
    void player1WinReay();
    // One rand() for the server's place.
    void player2WinReay();
    // Player 2 placed for its serve (x drawn in 170 to 229 points right of the net) and, for
    // the computer, its serve 0.3 s later.
    void player2ToServe();
    void roundShow();
    void goalAction();
    void resultShow(bool won);
    void winFlag();
    void flagAnimation(engine::Ref* sender);
    void reset();
    void replay();
    void gameOver(engine::Ref* sender);

    // --- computer opponent ---
    void player2AutoMove(float dt);
    void player2AutoHit();
    void player1AutoMove(float dt);

    // --- first-play tutorial ---
    void createTips();
    // A replay says that it is one (GameSceneReplay.cpp).
    void showReplaySign();
    // Once a frame: the reminder of how to serve, shown when the player has been to serve
    // for a moment and gone once served (GameSceneServeHint.cpp).
    void updateServeHint(float dt);
    void tutorial1();
    void tutorial2();
    void tutorial3();
    void tutorial4();
    void tutorial5();
    void tutorial6();

    // --- power meters and super hits ---
    void createProgressBar();
    void addPlayer1Power(float amount);
    void addPlayer2Power(float amount);
    void updateProgressBar();
    void setPowerBtnVisible(bool visible);
    void powerCallback(engine::Ref* sender);
    void player1SuperHit1();
    void player2SuperHit1();
    void showEffect2(engine::Ref* object);
    // One rand() for the beam's target.
    void superHit(engine::Ref* object);
    void setEffectShuttlecockSpeed(engine::Ref* object);
    void effect(engine::Ref* object);

    // --- the screens over the match: result, unlock and pause ---
    // Whether Back (or the pause button) may open the pause screen now: not during the
    // tutorial, not once the deciding point is in, not over the result or unlock screen or
    // a pause screen already shown.
    bool canPause() const;
    // Whether the pad takes the player's input now (play is running: not during a round
    // banner, a super hit or a reset).
    bool padTakesInput() const;
    // Stops the match where it stands (its own steps and timers, every actor's, the physics
    // world, the bot's and the recorder's) and lets the pad take no input, everything but
    // the `keepRunning` screen (the pause screen, whose buttons fly in meanwhile).
    // resumeMatch() goes on exactly from there.
    void pauseMatch(engine::Node* keepRunning);
    void resumeMatch();
    bool isMatchPaused() const { return matchPaused_; }
    // Counts the starts of the match (a replay is another start). A delayed call of the
    // match runs only within the start that made it, so a replay cancels the old start's
    // next serve, marker flight, round start, super hit steps and gameOver.
    unsigned getMatchRun() const { return matchRun_; }
    // The flying round marker that stays on top of its marker, and the round banner.
    static constexpr int kTagFlyingMarker = 16;
    static constexpr int kTagRoundBanner = 17;
    static constexpr int kTagReplaySign = 18;
    // The first-match tip beside the control-mode toggle, and on it the toggle's keys.
    static constexpr int kTagFirstPlayTip = 19;
    static constexpr int kTagFirstPlayKeys = 1;
    static constexpr int kZReplaySign = 1500;
    // The reminder of how to serve (GameSceneServeHint.cpp): shown at the bottom middle, under
    // the court's play, when the person playing player 1 has been to serve for this long.
    static constexpr int kTagServeHint = 19;
    static constexpr float kServeHintDelay = 1.5f;

    // --- a second player at the same screen (GameSceneVersus.cpp) ---
    // Set before the match enters the stage: player 2 is a person with keys of its own (the
    // host's GameKey Left2 to Power2) and a power button of its own; the computer's move,
    // hit, jump, return-chance and serve rules do not run for it. Player 1's power button
    // moves to player 1's half, player 2's takes its place.
    void setVersus(bool versus);
    bool isVersus() const { return versus_; }
    // Player 2's key: 0 left, 1 right, 2 jump, 3 hit, 4 power; pressed (down) or released.
    // Taken at the same times as player 1's pad (while it is enabled).
    void versusKey(int key, bool down);
    int getDirection2() const { return direction2_; }
    engine::MenuItem* getPowerButton2() const { return powerButton2_; }
    // How many times the computer's move and hit rules ran for player 2.
    int getComputerTurns() const { return computerTurns_; }

    // --- state, for the screens above the match, the autoplay bot and the tests ---
    int getDirection() const { return direction_; }
    bool getAutoMove() const { return autoMove_; }
    int getRounds1() const { return rounds1_; }
    int getRounds2() const { return rounds2_; }
    int getPoints1() const { return points1_; }
    int getPoints2() const { return points2_; }
    bool isPointOver() const { return pointOver_; }
    bool isServePending() const { return servePending_; }
    bool isPointScored() const { return pointScored_; }
    bool isSuperHitInFlight() const { return superHitInFlight_; }
    bool isPlayer1Full() const { return full1_; }
    float getRacketAngle1() const { return racketAngle1_; }
    float getRacketAngle2() const { return racketAngle2_; }
    float getHitWindow1() const { return hitWindow1_; }
    float getHitWindow2() const { return hitWindow2_; }
    int getReturnsCounted() const { return returnsCounted_; }
    int getServeState() const { return serveState_; }
    bool isTutorialRunning() const { return tutorialRunning_; }
    // True from the end of the match (gameOver) on.
    bool isMatchOver() const { return matchOver_; }
    Number& getScore1() { return score1_; }
    Number& getScore2() { return score2_; }
    Player* getPlayer1() const { return player1_; }
    Player* getPlayer2() const { return player2_; }
    Shuttlecock* getShuttlecock() const { return shuttlecock_; }
    Racket* getRacket1() const { return racket1_; }
    Racket* getRacket2() const { return racket2_; }
    BallNet* getNet() const { return net_; }
    b2Controller* getBuoyancyController() const { return buoyancy_; }
    engine::Layer* getHudLayer() const { return hudLayer_; }
    GamePad* getGamePad() const;
    engine::MenuItem* getPowerButton() const { return powerButton_; }
    engine::MenuItemToggle* getControlToggle() const { return controlToggle_; }
    engine::Node* getScoreBoard() const { return scoreBoard_; }
    engine::LabelAtlas* getPointLabel1() const { return pointLabel1_; }
    engine::LabelAtlas* getPointLabel2() const { return pointLabel2_; }
    engine::LabelAtlas* getScoreLabel1() const { return scoreLabel1_; }
    engine::LabelAtlas* getScoreLabel2() const { return scoreLabel2_; }
    engine::ProgressTimer* getPowerBar1() const { return powerBar1_; }
    engine::ProgressTimer* getPowerBar2() const { return powerBar2_; }
    engine::Node* getMeterHalo(bool player1) const { return player1 ? meterHalo1_ : meterHalo2_; }
    engine::Node* getMeterFire(bool player1) const { return player1 ? fire1_ : fire2_; }
    engine::Node* getRoundFlag(int index) const { return (index >= 0 && index < 4) ? flags_[index] : nullptr; }
    MaskLayer* getTutorialMask() const { return tutorialMask_; }
    engine::Node* getTutorialTip() const { return tutorialTip_; }
    // The match's window size (the director's at construction).
    const engine::Size& getWindowSize() const { return winSize_; }

private:
    // The pad's button of that tag, null without a pad.
    engine::MenuItem* padButton(int tag) const;
    // Shows the tutorial's hole, hand and hint at `centre`.
    void showLesson(const char* textKey, const engine::Vec2& centre);
    // The centre of the pad's button of that tag as the player sees it, in the match's own
    // coordinates (where the mask and the hand are); `fallback` without such a button.
    engine::Vec2 lessonCentre(int tag, const engine::Vec2& fallback) const;
    // Takes the mask and the hand off the court and forgets them (the lessons are over).
    void endTutorial();
    // The racket step of one figure: the swing angle animation and the racket's placement.
    void stepRacket(Player* player, Racket* racket, float& angle, bool isPlayer1);
    // Puts the racket at the figure's hand, turned to `angleDegrees` when `turn` (else as it
    // is), moving with the velocity of that placement since the last frame's.
    void placeRacket(Player* player, Racket* racket, bool turn, float angleDegrees);
    // Puts each racket at rest in its figure's hand (before the first round starts).
    void holdRackets();
    static constexpr const char* kHoldRacketsTimer = "holdRackets";
    // The two hit pictures at the shuttlecock, turned along the launch direction.
    void showHitEffects(float degrees);
    // A launch of the shuttlecock from the remembered place (metres) with the velocity (m/s).
    void launchShuttlecock(const b2Vec2& positionMetres, float vx, float vy);
    // The launch velocity (m/s) of a smash of player 1 from the shuttlecock at (sx, sy).
    void player1SmashVelocity(float sx, float sy, float& vx, float& vy);
    // The pause screen over the match.
    void showPauseLayer();
    // The unlock screen for a newly won character; the result screen follows it.
    void showUnlockLayer(int character);
    // A super hit cut short by a replay: both figures stand on their own again.
    void cancelSuperHits();
    // Versus: player 2's walking (the mirror of playerMove), its full meter and its button.
    void player2Move(float dt);
    void player2PowerFull();
    void power2Callback(engine::Ref* sender);
    // Calls `fn` on this layer after `seconds`.
    void after(float seconds, void (GameScene::*fn)());
    // The GL view's frame is exactly 320 x 240 pixels.
    static bool isFrame320x240();
    // The court's background picture for the window (a smaller one on 320 x 240 frames).
    static std::string courtBackgroundFile();
    // The round banner's bitmap font.
    static constexpr const char* kBannerFont = "readyFont/readyfont.fnt";
    // The GL view's frame is at most 320 pixels wide (banner devices).
    bool isBannerFrame() const;

    int direction_ = 0;
    bool autoMove_ = false;
    engine::Sprite* scoreBoard_ = nullptr;
    int rounds1_ = 0;
    int rounds2_ = 0;
    int points1_ = 0;
    int points2_ = 0;
    bool pointOver_ = false;
    bool servePending_ = true;
    bool full1_ = false;
    bool full2_ = false;
    bool pointScored_ = false;
    float racketAngle1_ = 0.f;
    float racketAngle2_ = 0.f;
    bool superHitInFlight_ = false;
    engine::Layer* hudLayer_ = nullptr;
    Shuttlecock* shuttlecock_ = nullptr;
    Racket* racket1_ = nullptr;
    Racket* racket2_ = nullptr;
    Player* player1_ = nullptr;
    Player* player2_ = nullptr;
    engine::Size winSize_;
    float hitWindow1_ = 0.f;
    float hitWindow2_ = 0.f;
    b2Controller* buoyancy_ = nullptr;
    Number score1_;
    Number score2_;
    // Power meter nodes (children of the layer).
    engine::Sprite* meterFrame1_ = nullptr;
    engine::Sprite* meterFrame2_ = nullptr;
    engine::LabelAtlas* scoreLabel1_ = nullptr;
    engine::LabelAtlas* scoreLabel2_ = nullptr;
    engine::Sprite* fire1_ = nullptr;
    engine::Sprite* fire2_ = nullptr;
    engine::ProgressTimer* powerBar1_ = nullptr;
    engine::ProgressTimer* powerBar2_ = nullptr;
    engine::Sprite* meterHalo1_ = nullptr;
    engine::Sprite* meterHalo2_ = nullptr;
    engine::MenuItem* powerButton_ = nullptr;
    engine::Sprite* flags_[4] = {nullptr, nullptr, nullptr, nullptr};
    bool flagsMade_ = false;
    bool tutorialRunning_ = false;
    engine::Sprite* tutorialTip_ = nullptr;
    MaskLayer* tutorialMask_ = nullptr;
    engine::MenuItemToggle* controlToggle_ = nullptr;
    int returnsCounted_ = 0;
    int serveState_ = 0;

    // Not in the scene graph: the net and the rackets are, the point labels are on the
    // board, and the wall node is ours alone (retained, released after the world).
    BallNet* net_ = nullptr;
    ScreenWall* wall_ = nullptr;
    engine::LabelAtlas* pointLabel1_ = nullptr;
    engine::LabelAtlas* pointLabel2_ = nullptr;
    bool matchOver_ = false;
    // The rackets' last placements (player 1's, player 2's), whose change is their velocity;
    // one frame's change beyond a swing's step or a hand's reach is a jump, not a motion.
    struct DrivenRacket {
        bool placed = false;
        b2Vec2 position{0.f, 0.f};  // metres
        float angle = 0.f;          // radians
    };
    DrivenRacket drivenRacket_[2];
    static constexpr float kRacketMaxStepMetres = 1.f;
    static constexpr float kRacketMaxTurnRadians = 0.27f;  // a little over a swing's 15 degrees
    float frameDelta_ = 0.f;  // seconds, the delta of the running per-frame step
    float serveWait_ = 0.f;   // seconds the player has been to serve, for the serve hint
    // The match's gold when it was paid at the match's end (a win that unlocks a character):
    // the amount, and whether the saved data took it.
    bool matchGoldPaid_ = false;
    int matchGoldEarned_ = 0;
    bool matchGoldStored_ = false;
    unsigned matchRun_ = 0;
    // Versus (a person plays player 2).
    bool versus_ = false;
    int direction2_ = 0;
    engine::MenuItem* powerButton2_ = nullptr;
    int computerTurns_ = 0;
    // The texts last written into the two score labels, so unchanged ones are not rebuilt.
    int shownScore1_ = 0;
    int shownScore2_ = 0;
    bool scoresShown_ = false;
    // The pause: the nodes it stopped (retained), to be started again on resume.
    bool matchPaused_ = false;
    std::vector<engine::Node*> stoppedByPause_;
};
