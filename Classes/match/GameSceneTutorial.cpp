// GameSceneTutorial.cpp: the match layer's first-play tutorial.
// The other topics of the match layer live in GameScene.cpp and its other GameScene*.cpp files.
#include "match/GameSceneInternal.h"
#include "services/KeyHints.h"

using engine::Vec2;
using namespace gamescene_detail;

namespace {
// The tip picture's icon row, from its top, and the room on its right for the toggle's keys.
constexpr float kTipIconRowY = 36.f;
constexpr float kTipKeysX = 106.f;
constexpr float kTipKeysRight = 210.f;
// Steps of the power lesson taken in the tutorial under way (a new tutorial starts at 0).
int g_powerLessonStep = 0;
}  // namespace

void GameScene::createTips() {
    if (!settings().getBoolForKey("first_play", true)) return;
    settings().setBoolForKey("first_play", false);
    // Written beside the frames: the match's first frame must not wait for the disk.
    settings().flushInBackground();
    engine::Sprite* tip = createSprite("tipA.png");
    if (!tip) return;
    // Beside the control-mode toggle it points at, its tail level with the toggle (24 points
    // above the tip's middle): clear of the greeting bubbles at (w / 2 +- 200, 300) even on
    // a window 640 points high, where the tip's place under the toggle met player 2's bubble.
    const Vec2 toggle = controlToggle_ ? controlToggle_->getPosition() : Vec2(winSize_.width - 100.f, winSize_.height - 180.f);
    tip->setPosition(Vec2(winSize_.width - 260.f, toggle.y - 24.f));
    addChild(tip, 0, kTagFirstPlayTip);
    const engine::Size size = tip->getContentSize();
    if (engine::LabelTTF* label =
            engine::LabelTTF::create(InterNational::getInstance()->localizedText("first_play_tips"), "", 22.f,
                                     engine::Size(147.f, 60.f), engine::TextHAlignment::Center)) {
        label->setPosition(Vec2(size.width / 2.f, size.height / 2.f - 20.f));
        tip->addChild(label);
    }
    // Where the toggle has keys, they go beside its two pictures on the tip.
    const ControlNames names = GameCenter::sharedCenter()->controlNames(ControlAction::AutoMove);
    std::string keys = names.keys.empty() ? std::string() : names.keys.front();
    if (!names.buttons.empty()) keys += (keys.empty() ? "" : " / ") + names.buttons.front();
    if (!keys.empty()) {
        if (engine::LabelTTF* label = engine::LabelTTF::create(keys, "", 18.f)) {
            label->setAnchorPoint(Vec2(0.f, 0.5f));
            label->setPosition(Vec2(kTipKeysX, size.height - kTipIconRowY));
            const float room = kTipKeysRight - kTipKeysX;
            if (label->getContentSize().width > room) label->setScale(room / label->getContentSize().width);
            label->setColor(engine::Color3B(255, 236, 140));
            tip->addChild(label, 1, kTagFirstPlayKeys);
        }
    }
    tip->setCascadeOpacityEnabled(true);
    tip->runAction(engine::Sequence::create(
        {engine::DelayTime::create(4.f), engine::FadeOut::create(0.5f), engine::RemoveSelf::create()}));
}

void GameScene::showLesson(const char* textKey, const Vec2& centre) {
    if (!tutorialMask_) return;
    tutorialMask_->setString(KeyHints::lesson(textKey));
    tutorialMask_->drawCircle(70.f, centre);
    if (tutorialTip_) {
        tutorialTip_->setPosition(centre);
        tutorialTip_->setVisible(true);
    }
    tutorialMask_->setVisible(true);
}

engine::Vec2 GameScene::lessonCentre(int tag, const Vec2& fallback) const {
    // The hole and the hand go on the middle of the button's picture, whatever its size, its
    // anchor and the pad's place on the screen.
    engine::MenuItem* button = padButton(tag);
    if (!button) return fallback;
    const engine::Size size = button->getContentSize();
    return convertToNodeSpace(button->convertToWorldSpace(Vec2(size.width / 2.f, size.height / 2.f)));
}

void GameScene::endTutorial() {
    if (tutorialMask_) tutorialMask_->removeFromParentAndCleanup(true);
    tutorialMask_ = nullptr;
    if (tutorialTip_) tutorialTip_->removeFromParentAndCleanup(true);
    tutorialTip_ = nullptr;
}

void GameScene::tutorial1() {
    g_powerLessonStep = 0;  // a tutorial started again (a new game) offers the power lesson again
    engine::MenuItem* left = padButton(kTagLeftButton);
    if (left) left->setEnabled(true);
    for (int tag : {kTagRightButton, kTagJumpButton, kTagHitButton})
        if (engine::MenuItem* button = padButton(tag)) button->setEnabled(false);
    tutorialMask_ = MaskLayer::create();
    if (!tutorialMask_) return;
    const Vec2 centre = lessonCentre(kTagLeftButton, Vec2(132.f, 145.f));
    tutorialMask_->setString(KeyHints::lesson("t_left"));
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
    showLesson("t_right", lessonCentre(kTagRightButton, Vec2(268.f, 145.f)));
}

void GameScene::tutorial3() {
    if (!tutorialMask_) return;
    engine::MenuItem* jump = padButton(kTagJumpButton);
    if (jump) {
        jump->setEnabled(true);
        jump->setVisible(true);
    }
    showLesson("t_jump", lessonCentre(kTagJumpButton, Vec2(winSize_.width - 302.f, 145.f)));
}

void GameScene::tutorial4() {
    if (!tutorialMask_) return;
    engine::MenuItem* hitButton = padButton(kTagHitButton);
    if (hitButton) hitButton->setEnabled(true);
    if (player1_) player1_->setPowerMeter(100.f);
    showLesson("t_swing", lessonCentre(kTagHitButton, Vec2(winSize_.width - 88.f, 145.f)));
}

void GameScene::tutorial5() {
    if (!tutorialMask_) return;
    if (tutorialTip_) tutorialTip_->setVisible(true);
    if (g_powerLessonStep > 0) {
        // The power lesson was offered once already: the lesson ends without a super hit.
        endTutorial();
        return;
    }
    tutorialMask_->setVisible(true);
    setPowerBtnVisible(true);
    const Vec2 at = powerButton_ ? powerButton_->getPosition() : Vec2();
    engine::log("power btn position %.2f,%.2f", at.x, at.y);
    tutorialMask_->setString(KeyHints::lesson("t_power"));
    tutorialMask_->drawCircle(70.f, at);
    if (tutorialTip_) tutorialTip_->setPosition(at);
    g_powerLessonStep = 1;
}

void GameScene::tutorial6() {
    if (!tutorialMask_) return;
    showLesson("t_superhit", lessonCentre(kTagHitButton, Vec2(winSize_.width - 88.f, 145.f)));
}
