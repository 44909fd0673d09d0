// GameScenePoints.cpp: the match layer's points, rounds, match end and the score counters.
// The other topics of the match layer live in GameScene.cpp and its other GameScene*.cpp files.
#include "match/GameSceneInternal.h"
#include "data/BestScores.h"
#include "match/MatchRecorder.h"
#include "screens/OverLayer.h"

#include "data/StoredSettings.h"

using engine::Vec2;
using namespace gamescene_detail;

// Counts scores, points and rounds and leads the match from one serve to the next until it is won.
// A won point goes through player1Win or player2Win to compare(), which either leaves the next
// serve to them or ends the round or the match itself. Between rounds the path is reset(),
// flagAnimation(), roundShow() and goalAction(), each later step started by a delayed action.
// pointOver_ keeps one rally from being counted twice, and serveState_ holds who serves next, 0
// for player 1 and 1 for player 2. The delayed steps carry the match run, so replay() can make
// them void by raising it.
void GameScene::initScore() {
    const int user = PublicData::sharedCenter()->getScore();
    score1_.reset(user);
    if (user == 0) {
        score2_.reset(0);
        return;
    }
    score2_.reset(user + static_cast<int>((2.0 * uniform() - 1.0) * 1000.0));
}

void GameScene::addScore1(bool jumpHit) { score1_.add(jumpHit ? 300 + GameRandom::match().next() % 100 : 150 + GameRandom::match().next() % 50); }

void GameScene::addScore2(bool jumpHit) { score2_.add(jumpHit ? 300 + GameRandom::match().next() % 100 : 150 + GameRandom::match().next() % 50); }

// Rewrites the labels only when a shown value has changed; scoresShown_ forces the first write,
// when the remembered values mean nothing yet.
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
// Pads to two digits, so 3 points read "03".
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
    // Must be set before compare(): when a round ends, compare() calls reset(), which clears the
    // flag again for the next round. Set afterwards, it would block every point of that round.
    pointOver_ = true;
    // When compare() returns true it has already scheduled the next round or the match end, so no
    // serve may be scheduled here as well.
    if (compare()) return;
    if (shuttlecock_)
        shuttlecock_->runAction(
            engine::Sequence::create({engine::DelayTime::create(2.f), callOn(this, &GameScene::player1WinReay)}));
}

// The user's side of a lost point: player 1 gets 20 power as compensation at once, while player 2
// gets its 20 only in player1WinReay(), two seconds after losing a point.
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

// The picture stays invisible for 0.5 seconds, appears at full opacity, fades over 2 seconds and
// then removes itself, so no caller has to keep track of it.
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

// Five points win a round and two rounds win the match. Testing for exactly 5 is enough because
// points rise one at a time and each counted point is followed by this check. Returns true when a
// round or the match has ended.
bool GameScene::compare() {
    engine::log("compare result");
    bool player1Won;
    if (points1_ == 5) player1Won = true;
    else if (points2_ == 5) player1Won = false;
    else return false;

    // A reference, so the increment reaches the winner's own round counter.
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
        // reset() is not called on this path, so pointOver_ stays set and further points are
        // ignored until gameOver() runs.
        runAction(engine::Sequence::create({engine::DelayTime::create(1.5f),
                                            callWith(this, &GameScene::gameOver, engine::Bool::create(player1Won))}));
    } else {
        reset();
        // The serve alternates by rounds played: after the first round 1 % 2 = 1 gives it to
        // player 2, and at one round each 2 % 2 = 0 gives it back to player 1.
        serveState_ = (rounds1_ + rounds2_) % 2;
        runAction(engine::Sequence::create({engine::DelayTime::create(2.5f),
                                            callWith(this, &GameScene::flagAnimation, engine::Bool::create(player1Won))}));
    }
    return true;
}

// Starts the rally after a point for player 1, and in the tutorial after a lost one too.
// servePending_ keeps the computer from jumping before the serve. The tutorial leaves early, so
// player 2 gains no power there.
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
    // Comes after kickOff() so that the serving place chosen there is the one that stays.
    player2ToServe();
}

void GameScene::player2ToServe() {
    if (player2_) {
        const float x = winSize_.width / 2.f + 170.f + static_cast<float>(GameRandom::match().next() % 60);
        player2_->setTransform(b2Vec2(x / kPtm, player2_->physicsPosition().y), 0.f);
    }
    PublicData::sharedCenter()->pointDecided = false;
    // The computer serves by itself; a person serves with its hit key.
    if (!versus_)
        runAction(engine::Sequence::create({engine::DelayTime::create(0.3f),
                                            callWith(this, &GameScene::player2KickOff, nullptr)}));
}

void GameScene::roundShow() {
    engine::log("show round");
    const std::string text = InterNational::getInstance()->localizedText(
        "round_banner", {{"n", std::to_string(rounds1_ + rounds2_ + 1)}});
    engine::LayerColor* banner = engine::LayerColor::create(engine::Color4B(0, 0, 0, 210), winSize_.width, 128.f);
    if (!banner) {
        goalAction();
        return;
    }
    // The band's black must not tint its letters: the banner's font is bright on the dark band.
    banner->setCascadeColorEnabled(false);
    banner->ignoreAnchorPointForPosition(false);
    banner->setAnchorPoint(Vec2(0.5f, 0.5f));
    banner->setPosition(Vec2(winSize_.width / 2.f, winSize_.height / 2.f));
    banner->setScaleY(0.1f);
    addChild(banner, 1002, kTagRoundBanner);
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
    unschedule(kHoldRacketsTimer);  // the per-frame step places the rackets from now on
    setGamePadEnable(true);
    unscheduleUpdate();
    scheduleUpdate();
    pointScored_ = false;
    kickOff();

    tutorialRunning_ = settings().getBoolForKey("tutorial", !isFrame320x240());
    if (tutorialRunning_) {
        settings().setBoolForKey("tutorial", false);
        settings().flushInBackground();  // beside the frames, as the first-play mark
        tutorial1();
        engine::log("tutorial1 ");
        if (player2_) player2_->setVisible(false);
        return;
    }
    endTutorial();  // a tutorial that ended without its super hit
    if (controlToggle_) controlToggle_->setEnabled(true);
    if (player2_) player2_->setVisible(true);
    if (serveState_ == 1 && player2_) player2ToServe();
}

void GameScene::winFlag() {
    if (!flagsMade_) {
        flagsMade_ = true;
        const float w = g_winSize.width;
        const float h = g_winSize.height;
        const Vec2 places[4] = {Vec2(w / 2.f - 180.f, h - 130.f), Vec2(w / 2.f - 160.f, h - 130.f),
                                Vec2(w / 2.f + 180.f, h - 130.f), Vec2(w / 2.f + 160.f, h - 130.f)};
        for (int i = 0; i < 4; ++i) {
            flags_[i] = createSprite(kRoundMarkerPicture);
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
    engine::Sprite* flying = createSprite(kRoundMarkerPicture);
    if (!flying || !flags_[std::min(index, 3)]) {
        winFlag();
        roundShow();
        return;
    }
    const Vec2 target = flags_[std::min(index, 3)]->getPosition();
    flying->setScale(3.f);
    flying->setPosition(centre);
    addChild(flying, 0, kTagFlyingMarker);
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
    // The meters are empty: a power button left from a full meter goes too, or a press during
    // the next round banner would arm a super hit from nothing (and the full sound plays
    // again when a meter next fills).
    setPowerBtnVisible(false);
    full1_ = false;
    showPoints(pointLabel1_, 0);
    showPoints(pointLabel2_, 0);
    pointOver_ = false;
    PublicData::sharedCenter()->hitInProgress = false;
    if (player2_) player2_->setLastHitter(false);
    setGamePadEnable(false);
}

void GameScene::replay() {
    MatchRecorder::note(MatchRecording::Kind::Restart);
    // What the old start of the match left pending (the next serve, a marker flight, the
    // round banner's round start, a super hit's steps, gameOver) does nothing from now on,
    // and the earlier rounds' markers go.
    ++matchRun_;
    cancelSuperHits();
    // The tutorial's restart: the real match begins, and the lessons' mask and hand go now,
    // not only at the round start (a hidden mask still claims every touch, and a key
    // released meanwhile would show a lesson again).
    endTutorial();
    while (engine::Node* flying = getChildByTag(kTagFlyingMarker)) flying->removeFromParent();
    while (engine::Node* banner = getChildByTag(kTagRoundBanner)) banner->removeFromParent();
    score1_.reset(0);
    score2_.reset(0);
    rounds1_ = 0;
    rounds2_ = 0;
    serveState_ = 0;
    reset();
    winFlag();
    // The rally in play stops here: the figures go to their places and the shuttlecock out
    // of play, and nothing counts until the first round starts.
    kickOff();
    pointScored_ = true;
    PublicData::sharedCenter()->pointDecided = true;
    roundShow();
}

// Undoes what player1SuperHit1() and player2SuperHit1() froze. The flag does not say whose super
// hit it is, so both figures are restored.
void GameScene::cancelSuperHits() {
    if (!superHitInFlight_) return;
    superHitInFlight_ = false;
    for (Player* figure : {player1_, player2_}) {
        if (!figure) continue;
        figure->stopAllActions();  // the rise and the steps of the super hit
        figure->finishSuperHit();
        figure->setActive(true);
        figure->resumeUpdatePhysics();
    }
    if (shuttlecock_) shuttlecock_->setHeld(false);
    while (engine::Node* dark = getChildByTag(kTagDarkLayer)) dark->removeFromParent();
}

void GameScene::gameOver(engine::Ref* sender) {
    const bool won = boolValue(sender, false);
    matchOver_ = true;
    setKeypadEnabled(false);
    setGamePadEnable(false);

    engine::UserDefault& store = settings();
    // Held at the integer limit: a wrapped total would lose every earlier match.
    const int total = StoredSettings::saturatingAdd(store.getIntegerForKey("lastScore", 0), score1_.getCurrentValue());
    store.setIntegerForKey("lastScore", total);
    store.flush();
    GameCenter::sharedCenter()->submibScore(total);
    // The device's own board keeps the score the result screen shows (with a win's bonus).
    BestScores::record(BestScores::Entry{
        StoredSettings::saturatingAdd(score1_.getCurrentValue(), won ? 500 : 0),
        player1_ ? static_cast<int>(player1_->getSkillType()) : 0,
        player2_ ? static_cast<int>(player2_->getSkillType()) : 0, won});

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
    // A win over a person at the same screen is no step on the ladder of computer opponents.
    if (unlock2 == opponent && !versus_) {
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
            // Paid now, as the video bonus is: quitting during the unlock animation (2.4 s
            // before the result screen) must not lose the match's gold.
            const OverLayer::MatchGold gold = OverLayer::payMatchGold();
            matchGoldPaid_ = true;
            matchGoldEarned_ = gold.earned;
            matchGoldStored_ = gold.stored;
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
