// GameSceneVersus.cpp: the match layer's second player at the same screen: player 2 walks,
// jumps, swings, serves and uses its full meter from keys of its own, under the rules player 1
// plays by. Everything else of the match (points, rounds, skills, power) is unchanged.
// The other topics of the match layer live in GameScene.cpp and its other GameScene*.cpp files.
#include "match/GameSceneInternal.h"
#include "match/MatchRecorder.h"

using engine::Vec2;
using namespace gamescene_detail;

void GameScene::setVersus(bool versus) {
    versus_ = versus;
    if (!versus_) return;
    if (powerButton2_) return;
    // Each side's power button on its own half.
    const float w = winSize_.width;
    if (powerButton_) powerButton_->setPosition(Vec2(100.f, 300.f));
    engine::Sprite* picture = createSprite("power0000.png");
    powerButton2_ = picture ? engine::MenuItemSprite::create(picture, nullptr, nullptr,
                                                             engine::menuSelector(this, &GameScene::power2Callback))
                            : nullptr;
    if (!powerButton2_) return;
    if (engine::Animate* frames = createAnimate("power00", 0, 3, 0.5f, false))
        picture->runAction(engine::RepeatForever::create(frames));
    powerButton2_->setPosition(Vec2(w - 100.f, 300.f));
    powerButton2_->setVisible(false);
    engine::Menu* menu = engine::Menu::create(powerButton2_, nullptr);
    menu->setPosition(Vec2());
    menu->setKeyboardFocusable(false);  // player 2's power key presses it
    if (hudLayer_) hudLayer_->addChild(menu, 2000);
}

void GameScene::versusKey(int key, bool down) {
    if (!versus_ || !player2_) return;
    // The power key is recorded when it presses the button (power2Callback), as a click is.
    if (key != 4) MatchRecorder::note(MatchRecording::Kind::Key2, key, down);
    GamePad* pad = getGamePad();
    const bool live = pad && pad->getEnabled();
    switch (key) {
    case 0:
    case 1:
        if (!down) direction2_ = 0;
        else if (live) direction2_ = key == 0 ? 1 : 2;
        break;
    case 2:
        // As for player 1: a jump only while the shuttlecock is in play.
        if (down && live && serveState_ == 2) player2_->jump();
        break;
    case 3:
        // In serve state 1 this is player 2's serve.
        if (down && live) swing(false);
        break;
    case 4:
        if (down && live && powerButton2_ && powerButton2_->isEnabled() && powerButton2_->isEffectivelyVisible())
            powerButton2_->activate();
        break;
    default: break;
    }
}

void GameScene::player2Move(float dt) {
    if (!player2_) return;
    const bool reversed = player2_->getHandReverse();
    switch (direction2_) {
    case 0: player2_->setType(PLAYER_STAND); break;
    case 1:
        if (reversed) player2_->moveRight(dt, 0.f, false);
        else player2_->moveLeft(dt, 0.f, false);
        break;
    case 2:
        if (reversed) player2_->moveLeft(dt, 0.f, false);
        else player2_->moveRight(dt, 0.f, false);
        break;
    default: break;  // 3 during its super hit: it stands until a direction is pressed
    }
}

void GameScene::player2PowerFull() {
    if (player2_->getSuperHit()) return;
    if (powerButton2_) powerButton2_->setVisible(true);
    if (meterHalo2_) meterHalo2_->setVisible(true);
    if (fire2_) fire2_->setVisible(true);
    if (!full2_) {
        playEffect("sound/full.mp3");
        full2_ = true;
    }
}

void GameScene::power2Callback(engine::Ref*) {
    MatchRecorder::note(MatchRecording::Kind::Key2, 4, true);
    if (player2_) {
        player2_->halo1();
        player2_->setSuperHit(true);
    }
    if (powerButton2_) powerButton2_->setVisible(false);
}
