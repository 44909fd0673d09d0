// GameSceneRally.cpp: the match layer's serve, swing and hit rules.
// The other topics of the match layer live in GameScene.cpp and its other GameScene*.cpp files.
#include <portable_math.h>
#include "match/GameSceneInternal.h"
#include "match/RallyLaunch.h"

using engine::Vec2;
using namespace gamescene_detail;

// Carries a rally from the serve through each swing and hit to the shuttlecock's new flight.
// serveState_ is 0 or 1 while player 1 or player 2 is to serve and 2 once the shuttlecock is out;
// servePending_ lasts longer, until the first hit is carried out. swing opens a short hit window,
// the two reach tests look for the shuttlecock within it, player1Hit and player2Hit decide whether
// the hit counts, and player1HitOk and player2HitOk work out the launch. Box2D positions are in
// metres and screen places in points, with kPtm between them.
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

// Brings the figures, the shuttlecock and the jump button in line with serveState_. It does not
// change the state itself, so callers set that first.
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
            // The receiver is marked as the last hitter. The reach tests turn the last hitter
            // away, so the server has to hit first.
            player1_->setLastHitter(!player1Serves);
        }
        if (player2_) {
            player2_->setKickoff(!player1Serves);
            player2_->setLastHitter(player1Serves);
        }
        // Not cleared in state 2: the serving swing has then begun, but the hit itself is still to
        // come.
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

// Picks the pose and opens the hit window; the hit is decided later by the reach tests. On a serve
// it also brings out the shuttlecock.
void GameScene::swing(bool isPlayer1) {
    playEffect("sound/swing_spike.mp3");
    if (!player1_ || !player2_ || !shuttlecock_) return;
    if (isPlayer1) {
        player1_->setSwingActive(true);
        const Vec2 figure = player1_->displayPosition();
        engine::log("player1 swing,shuttlecock %.2f,player y %.2f", shuttlecock_->getLocationX(), figure.y);
        if (serveState_ == 0) {
            // The state has to change before changeBallStatus, which then makes the shuttlecock
            // active and visible. It is put in front of the figure afterwards, from the corner
            // where kickOff left it.
            serveState_ = 2;
            changeBallStatus();
            shuttlecock_->setTransform(metres(figure.x + 60.f, figure.y + 60.f), 0.f);
        }
        // Anything more than 60 points above the figure is met overhead, the rest from below.
        // Player 2's mark is 90 points.
        if (shuttlecock_->getLocationY() > figure.y + 60.f) {
            player1_->setType(PLAYER_SWING_HIGH);
            racketAngle1_ = 90.f;
            player1_->setOverheadSwing(true);
        } else {
            player1_->setType(PLAYER_SWING_LOW);
            racketAngle1_ = -260.f;
            player1_->setOverheadSwing(false);
        }
        // The time left for this swing to meet the shuttlecock, in seconds. hitSuccess counts it
        // down.
        hitWindow1_ = 0.4f;
    } else {
        player2_->setSwingActive(true);
        const Vec2 figure = player2_->displayPosition();
        engine::log("player2 swing");
        if (serveState_ == 1) {
            serveState_ = 2;
            changeBallStatus();
            engine::log("player2 hiting %d", player2_->getSwingActive() ? 1 : 0);
            // Served from 80 points up, under the 90 point mark below, so player 2's serve is a
            // low swing.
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

// Tells whether player 1's swing meets the shuttlecock now. Each call takes dt off the window, so
// it belongs once in a time step; at 60 steps a second 0.4 s lasts about 23 calls. The window does
// not run while player 1 is the last hitter. Both figures and the shuttlecock must exist, as
// neither reach test checks for null.
bool GameScene::hitSuccess(float dt) {
    if (player1_->getLastHitter()) return false;
    hitWindow1_ -= dt;
    if (!(hitWindow1_ > 0.f)) return false;
    if (!shuttlecock_->active()) return false;
    const Vec2 ball(shuttlecock_->getLocationX(), shuttlecock_->getLocationY());
    // In a rally player 1 cannot reach past the middle of the court. A serve is exempt.
    if (!servePending_ && ball.x > winSize_.width / 2.f) return false;
    const Vec2 figure = player1_->displayPosition();
    // The reach is longer in front than behind. A shuttlecock 100 points ahead and 100 up is 141
    // away and within 160; the same distance behind is outside 130.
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
    // Spends the window, so one swing gives one success. Without it the test could succeed again
    // in the next step, and player2Hit would get a second draw of the return chance for the same
    // swing.
    hitWindow2_ = 0.f;
    return true;
}

// Lets a hit count once: the swing must still be active, the point open and no other hit in
// progress. The last hitter marks swap here, which gives the turn to player 2, and the launch then
// runs as an action of the figure.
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
    if (servePending_ || versus_) {
        // A serve, or a person's swing: no return chance to draw.
        ++returnsCounted_;
    } else {
        // Asked even in the first three calls, where the answer is not used. If player 2 serves,
        // the serve is call 1, calls 2 and 3 pass, and from call 4 on a false answer lets the
        // shuttlecock go by.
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

// Both sprites remove themselves when their action ends, so hits leave no nodes behind in a long
// rally.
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

// Takes the place in metres and turns the shuttlecock to 90 degrees more than its flight
// direction. A velocity of (10, 10) points at 45 degrees, so it is turned to 135.
void GameScene::launchShuttlecock(const b2Vec2& positionMetres, float vx, float vy) {
    const float degrees = pmath::atan2(vy, vx) * kRadToDeg + 90.f;
    shuttlecock_->setTransform(positionMetres, degrees * kDegToRad);
    shuttlecock_->setLinearVelocity(b2Vec2(vx, vy));
    showHitEffects(degrees);
}

void GameScene::player1HitOk() {
    // Scheduled before the early returns, so hitFinish follows a super hit or a missing figure
    // too.
    after(0.1f, &GameScene::hitFinish);
    if (!player1_ || !player2_ || !shuttlecock_) return;
    // The lesson's super hit adds no score. It schedules the replay for 4 s later, when the show,
    // about 2 s long, is over.
    if (tutorialRunning_ && player1_->getSuperHit()) {
        player1SuperHit1();
        after(4.f, &GameScene::replay);
        setGamePadEnable(false);
        return;
    }
    // A super hit armed before the serve waits: the serve goes out as an ordinary shot, and the
    // next hit uses it. The bonus is 300 to 399 points.
    if (!servePending_ && player1_->getSuperHit()) {
        score1_.add(300 + GameRandom::match().next() % 100);
        player1SuperHit1();  // launches the shuttlecock itself
        return;
    }
    servePending_ = false;
    player2_->setHaloVisible(true);
    engine::log("player1 hit effect ");
    effect(engine::Bool::create(false));
    playEffect("sound/sound_shot_clear.mp3");

    b2Body* body = shuttlecock_->getBody();
    // Kept in metres for the launch, while sx and sy hold the same place in points for the aim.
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
        // Both shots take their numbers from one stream, so leaving out this draw would shift all
        // the later ones and change how the match goes on.
        GameRandom::match().next();  // drawn and not used
        const int r = GameRandom::match().next();
        // The further player 1 stands from the middle, the faster the clear. At the starting place
        // the distance is 300 points.
        vx = ((winSize_.width / 2.f - player1_->displayPosition().x) * rally::kClearSpeedPerPoint + rally::kClearSpeed) *
             rally::kPlayer1ClearSpeedScale;
        vy = static_cast<float>(r % rally::kClearLiftSpread + rally::kClearLift) * rally::kPlayer1ClearLiftScale;
        if (!versus_) player2_->checkJump();  // the computer's jump decision
    }
    engine::log("player1 vx = %.2f, vy = %.2f", vx, vy);
    launchShuttlecock(at, vx, vy);
    addPlayer1Power(1.8f);
    addScore1(jumpHit);
}

// Works out the velocity of a jump hit, with sx and sy in points, and returns it through vx and
// vy. The order of the random draws is part of the result: moving one changes what the later ones
// mean.
void GameScene::player1SmashVelocity(float sx, float sy, float& vx, float& vy) {
    PublicData* data = PublicData::sharedCenter();
    const int hero = data->getCheckedEquip(true, EQUIP_HERO);
    if (data->isMan(hero)) playEffect(hero < 1 ? "sound/screamMale.mp3" : "sound/jumpHit_Male.mp3");
    else playEffect("sound/jumpHit_Female.mp3");

    const float half = winSize_.width / 2.f;
    const int skill = static_cast<int>(player1_->getSkillType());
    const float speed = player1_->getPower() + rally::kSmashSpeedPerSkill * static_cast<float>(skill + 1);
    // How far the shuttlecock is in front of player 1's starting place, 0 to -70 points.
    float k = clampf(half - rally::kSmashStartReach - sx, -rally::kSmashFrontMost, 0.f);
    const float a0 = pmath::atan2(sy - rally::kSmashAimHeight, half - sx);
    const double u1 = uniform();
    // u1 = 0.5 leaves the aim as it is, while 0 and 1 give the widest error to either side. The
    // closer the handling is to kSmashAimHandling, the smaller the error.
    const float a = a0 + rally::kSmashAimSpread * static_cast<float>(2.0 * u1 - 1.0) *
                             (rally::kSmashAimHandling - player1_->getHandling());
    // The sum is taken as degrees: the smash stays within a few degrees of horizontal.
    const float theta = a * kDegToRad;
    const double u2 = uniform();
    const bool placed = u2 <= rally::kSmashPlaced + static_cast<double>((skill + 1) / 20);

    // A high shot in place of the smash, with the same sideways speed as a clear before player 1's
    // scale. It takes one more draw.
    auto lob = [&]() {
        vx = (half - player1_->displayPosition().x) * rally::kClearSpeedPerPoint + rally::kClearSpeed;
        const int r = GameRandom::match().next();
        vy = static_cast<float>(r % rally::kClearLiftSpread + rally::kLobLift);
    };
    const float vx0 = speed * pmath::cos(theta);
    const float vy0 = speed * pmath::sin(theta);
    bool tail = true;
    if (placed) {
        // Drawn before k is looked at. The other branch takes two as well, so the stream stands at
        // the same place whichever way the choice went.
        const int r1 = GameRandom::match().next();
        const int r2 = GameRandom::match().next();
        if (std::fabs(k) > 0.0001f) {
            tail = false;
            if (uniform() < rally::kSmashPlacedLob) {
                lob();
            } else {
                // k is zero or negative, so subtracting it adds speed: 30 points in front gives k
                // = -30 and adds 30 / kSmashPlacedReachDivisor.
                vx = vx0 + static_cast<float>(r1 % rally::kSmashPlacedSpeedSpread) - k / rally::kSmashPlacedReachDivisor;
                vy = vy0 - static_cast<float>(r2 % rally::kSmashPlacedDropSpread) + rally::kSmashPlacedReachLift * k;
            }
        }
    } else {
        GameRandom::match().next();  // drawn and not used
        GameRandom::match().next();
        k = 0.f;
    }
    // Reached by a smash that is not placed, or by a placed one from the starting place or behind
    // it. k is then practically 0.
    if (tail) {
        const int e = GameRandom::match().next();
        const int d = GameRandom::match().next();
        if (uniform() < rally::kSmashTailLob) {
            lob();
        } else {
            vx = vx0 + rally::kSmashTailSpeed + static_cast<float>(e % rally::kSmashTailSpeedSpread) -
                 k / rally::kSmashTailReachDivisor;
            vy = vy0 + rally::kSmashTailLift + static_cast<float>(d % rally::kSmashTailLiftSpread);
        }
    }
    engine::log("-------> y = %.2f", k);
    engine::log("sx:%.2f,sy:%.2f", sx, sy);
}

void GameScene::player2HitOk() {
    after(0.1f, &GameScene::hitFinish);
    // Comes before the super hit test, but player2SuperHit1 sets the meter to 0, so a super hit
    // still leaves it empty.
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
    GameRandom::match().next();  // drawn and not used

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
        const float speed = player2_->getPower() + rally::kSmashSpeedPerSkill * static_cast<float>(skill + 1);
        // The mirror of player 1's k: 30 points nearer the middle than the starting place gives
        // -30, and behind that place it is 0.
        const float k = clampf(sx - (half + rally::kSmashStartReach), -rally::kSmashFrontMost, 0.f);
        const float a0 = pmath::atan2(sy - rally::kSmashAimHeight, sx - half);
        const double u1 = uniform();
        const float a = a0 + rally::kSmashAimSpread * static_cast<float>(2.0 * u1 - 1.0) *
                                 (rally::kSmashAimHandling - player2_->getHandling());
        const float theta = a * kPi / 180.f;
        const float vx0 = speed * pmath::cos(theta);
        // Drawn before the branch and used only by the flat drive; the other branch draws its own
        // numbers.
        const int r1 = GameRandom::match().next();
        if (std::fabs(k) > 0.0001f) {
            // In front of its starting place the computer drives flat.
            vx = -(vx0 + static_cast<float>(r1 % rally::kSmashTailSpeedSpread) - k / rally::kSmashTailReachDivisor);
            vy = 0.f;
        } else {
            // Drawn in a statement of its own, ahead of the draw for vy, which fixes which number
            // goes to which axis.
            const int r = GameRandom::match().next();
            vx = -(vx0 + rally::kSmashTailSpeed + static_cast<float>(r % rally::kSmashTailSpeedSpread) -
                   k / rally::kSmashTailReachDivisor);
            vy = speed * pmath::sin(theta) + rally::kSmashTailLift +
                 static_cast<float>(GameRandom::match().next() % rally::kSmashTailLiftSpread);
        }
        engine::log("player2 sx:%.2f,sy:%.2f,y:%.2f", sx, sy, k);
    } else {
        addScore2(false);
        GameRandom::match().next();  // drawn and not used
        const int r = GameRandom::match().next();
        // Both parts are negative while player 2 stands right of the middle, so the clear flies
        // left, and faster from further back.
        vx = -rally::kClearSpeed - (player2_->displayPosition().x - half) * rally::kClearSpeedPerPoint;
        vy = static_cast<float>(r % rally::kClearLiftSpread + rally::kClearLift);
    }
    // Radians, as setTransform takes them; showHitEffects wants degrees, hence the conversion at
    // the end.
    const float angle = pmath::atan2(vy, vx) + kPi / 2.f;
    engine::log("player2 shuttlecock vx %.2f,vy %.2f,degree %.2f", vx, vy, angle);
    shuttlecock_->setTransform(at, angle);
    shuttlecock_->setLinearVelocity(b2Vec2(vx, vy));
    showHitEffects(angle * 180.f / kPi);
}
