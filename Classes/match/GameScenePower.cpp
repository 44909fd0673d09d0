// GameScenePower.cpp: the match layer's power meters and super hits.
// The other topics of the match layer live in GameScene.cpp and its other GameScene*.cpp files.
#include "match/GameSceneInternal.h"
#include <portable_math.h>
#include "match/MatchRecorder.h"

using engine::Vec2;
using namespace gamescene_detail;

// Draws the two score and power meters and runs a super hit from the full meter until the
// shuttlecock is back in play. Power added by hits fills a meter; updateProgressBar caps it,
// redraws the bars and offers or arms the super hit. An armed hit starts player1SuperHit1 or
// player2SuperHit1, which takes the shuttlecock out of play and lifts the figure; superHit then
// fires the beam, and setEffectShuttlecockSpeed gives the shuttlecock back. The steps are chained
// by timed actions, and superHitInFlight_ stays set from the first to the last.
void GameScene::createProgressBar() {
    const float w = winSize_.width;
    const float h = winSize_.height;
    for (int side = 0; side < 2; ++side) {
        const bool first = side == 0;
        // Multiplying each x offset by 1 or -1 gives player 2 the mirror image of player 1's
        // meter. The frames sit at w/2 - 260 and w/2 + 260, and the icons 93 points further out,
        // at w/2 - 353 and w/2 + 353.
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
            // Hidden until updateProgressBar finds the meter full. The flame is already running by
            // then, so showing it takes no more than setVisible.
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
        // Without the mask image there is no bar and the kept pointer is null, which
        // updateProgressBar tests for.
        engine::ProgressTimer* bar = mask ? engine::ProgressTimer::create(mask) : nullptr;
        if (bar) {
            bar->setType(engine::ProgressTimerType::Bar);
            bar->setBarChangeRate(Vec2(1.f, 0.f));
            // The change rate lets the bar grow along x alone. Midpoint x 0 fills player 1's bar
            // from the left and x 1 fills player 2's from the right, so both grow from their outer
            // end towards the middle.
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

// Adds nothing while either player's super hit is in flight. The sum may pass 100:
// updateProgressBar needs that to see a full meter, and cuts it back.
void GameScene::addPlayer1Power(float amount) {
    if (superHitInFlight_ || !player1_) return;
    player1_->setPowerMeter(player1_->getPowerMeter() + amount);
}

void GameScene::addPlayer2Power(float amount) {
    if (superHitInFlight_ || !player2_) return;
    player2_->setPowerMeter(player2_->getPowerMeter() + amount);
}

// Tests for more than 100, not for 100 itself, so a capped meter does not enter the block again
// until more power comes in. With 1.8 for each hit, 55 hits make 99 and the 56th makes 100.8,
// which enters the block and is cut to 100.
void GameScene::updateProgressBar() {
    if (player1_ && player1_->getPowerMeter() > 100.f) {
        player1_->setPowerMeter(100.f);
        if (!player1_->getSuperHit()) {
            setPowerBtnVisible(true);
            if (meterHalo1_) meterHalo1_->setVisible(true);
            if (fire1_) fire1_->setVisible(true);
            // Further hits push a full meter past 100 again; full1_ keeps the sound from repeating
            // each time, until player1SuperHit1 clears it.
            if (!full1_) {
                playEffect("sound/full.mp3");
                full1_ = true;
            }
        }
    }
    if (player2_ && player2_->getPowerMeter() > 100.f && versus_) {
        player2_->setPowerMeter(100.f);
        player2PowerFull();  // a person presses its own power button
    } else if (player2_ && player2_->getPowerMeter() > 100.f) {
        // The computer has no button to press, so its super hit is armed at once and player2HitOk
        // plays it at the next hit that is not a serve.
        player2_->setPowerMeter(100.f);
        player2_->halo1();
        player2_->setSuperHit(true);
        if (meterHalo2_) meterHalo2_->setVisible(true);
        if (fire2_) fire2_->setVisible(true);
    }
    if (powerBar1_ && player1_) powerBar1_->setPercentage(player1_->getPowerMeter());
    if (powerBar2_ && player2_) powerBar2_->setPercentage(player2_->getPowerMeter());
}

// Showing concerns player 1's button alone, while hiding takes down both. A caller that wants
// player 2's button shown must do that itself.
void GameScene::setPowerBtnVisible(bool visible) {
    if (powerButton_) powerButton_->setVisible(visible);
    if (!visible && powerButton2_) powerButton2_->setVisible(false);
}

// Arms the super hit without playing it: player1HitOk starts it when player 1 next hits the
// shuttlecock. The press is noted for the recording before any state changes.
void GameScene::powerCallback(engine::Ref*) {
    MatchRecorder::note(MatchRecording::Kind::Power1);
    tutorial6();
    if (player1_) {
        player1_->halo1();
        player1_->setSuperHit(true);
    }
    setPowerBtnVisible(false);
}

// Takes the place of an ordinary launch. The figure waits 0.1 s, rises for 0.3 s to a height of
// 400 points, gets showEffect2 at 0.4 s and superHit at 1.4 s. The pad stays off until superHit
// turns it on again.
void GameScene::player1SuperHit1() {
    full1_ = false;
    setGamePadEnable(false);
    engine::log("player1 super hit");
    direction_ = 3;
    if (!player1_ || !shuttlecock_) return;
    shuttlecock_->setVisible(false);
    // Both players' reach tests refuse an inactive shuttlecock, so nobody can hit it during the
    // show. setEffectShuttlecockSpeed undoes the hiding, the hold and the flag together.
    shuttlecock_->setActive(false);
    superHitInFlight_ = true;
    shuttlecock_->setHeld(true);

    // Disarmed here, or the next hit would be a super hit again with an empty meter.
    player1_->setSuperHit(false);
    player1_->setActive(false);
    player1_->setPowerMeter(0.f);
    if (meterHalo1_) meterHalo1_->setVisible(false);
    if (fire1_) fire1_->setVisible(false);
    // Paired with resumeUpdatePhysics in setEffectShuttlecockSpeed. In between, the MoveTo below
    // places the figure, not its body.
    player1_->stopUpdatePhysics();
    player1_->readySuperHit();
    player1_->removeHalo();
    shuttlecock_->setSkillType(player1_->getSkillType());

    engine::LayerColor* dark = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    if (dark) {
        addChild(dark, 998, kTagDarkLayer);
        // Darkens over 0.4 s, as long as the wait and the rise together. The tag is how
        // setEffectShuttlecockSpeed finds the layer to remove it.
        dark->runAction(engine::FadeTo::create(0.4f, 200));
    }
    Player* figure = player1_;
    const Vec2 at = figure->displayPosition();
    figure->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.1f), engine::MoveTo::create(0.3f, Vec2(at.x, 400.f)),
         callWith(this, &GameScene::showEffect2, figure), engine::DelayTime::create(1.f),
         callWith(this, &GameScene::superHit, engine::Bool::create(true))}));
}

// Follows the same timeline as player1SuperHit1, but leaves the pad as it is and passes false to
// superHit, which selects player 2.
void GameScene::player2SuperHit1() {
    full2_ = false;
    direction2_ = 3;  // versus: player 2 stands until a direction is pressed again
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

// The object carries the side: true for player 1, false for player 2.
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
    // The landing place is random, at a fixed height of 160 points in the other half. With u =
    // 0.5, player 1 aims at w/2 + 360 and player 2 at w/2 - 350.
    const Vec2 target = first ? Vec2(w / 2.f + 260.f + static_cast<float>(200.0 * u), 160.f)
                              : Vec2(w / 2.f - 250.f - static_cast<float>(200.0 * u), 160.f);
    engine::log("rand x = %.2f", 200.0 * u);
    // Radians, measured from the target back to the start. From (300, 480) to (900, 160) it is
    // about 2.65, or 152 degrees, and the beam's rotation below becomes 180 - 152 = 28 degrees,
    // sloping down to the right.
    const float angle = pmath::atan2(start.y - target.y, start.x - target.x);
    SuperBall* ball = SuperBall::create(first, target, angle);

    char name[32];
    std::snprintf(name, sizeof name, "effect_light%02d.png", static_cast<int>(figure->getSkillType()));
    engine::Sprite* beam = createSprite(name);
    if (!beam) {
        // With no beam there is no action to call this later, so it is called now; otherwise the
        // shuttlecock would stay held and the screen dark.
        setEffectShuttlecockSpeed(ball);
        return;
    }
    beam->setPosition(start);
    beam->setAnchorPoint(Vec2(1.f, 0.5f));
    beam->setRotation(180.f - angle * kRadToDeg);
    beam->setScaleY(0.f);
    // The shuttlecock comes back 0.55 s after this point, 0.05 s before the beam reaches the
    // target, so the two seem to be one flight.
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
    // The body takes over the place the actions moved the figure to. This has to come before
    // physics resumes, or the figure would go on from where its body was left.
    figure->setTransform(metres(at.x, at.y), 0.f);
    figure->setActive(true);
    // Box2D does not simulate a sleeping body, so without this the figure could hang in the air.
    if (b2Body* body = figure->getBody()) body->SetAwake(true);
    figure->resumeUpdatePhysics();

    const Vec2 target = ball->getPosition();
    const float angle = ball->getAngle();
    // Starts 100 points short of the target and raised by the beam's slope over that distance, so
    // it lies on the beam's line. For the target (900, 160) and a slope of 28 degrees that is
    // (800, 213).
    shuttlecock_->setTransform(metres(target.x - offset, target.y + std::fabs(pmath::tan(angle) * 100.f)),
                               angle * kDegToRad);
    shuttlecock_->setActive(true);
    shuttlecock_->setVisible(true);
    // The speed is fixed, down and away from the hitter at 45 degrees, whatever the beam's slope
    // was.
    shuttlecock_->setLinearVelocity(b2Vec2(speedX, -20.f));
}
