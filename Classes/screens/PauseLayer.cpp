// PauseLayer.cpp: the pause screen's fly-in, its buttons and the director's pause.
#include "screens/PauseLayer.h"

#include <algorithm>

#include "Shared/MenuScaleItem.h"
#include "Shared/Tools.h"
#include "services/Audio.h"
#include "services/GameCenter.h"
#include "services/InterNational.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/core/Director.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/ui/LabelTTF.h"
#include "engine/core/Log.h"
#include "engine/ui/Menu.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "match/GameScene.h"
#include "screens/LoadRes.h"

using engine::Vec2;

// Lets three buttons slide in from beyond the right edge one after another; the last to land calls
// arrived(), which pauses the director and unlocks the input. The match itself is stopped earlier,
// in onEnter, and set going again in onExit, so taking this layer off the stage is what lets it
// run on. Two flags steer the input: ready_ opens the buttons and Back, and leaving_ shuts them
// once a way out is taken. Both ways out, resume() and home, wake the director before the layer or
// its scene goes.
PauseLayer* PauseLayer::create() {
    return engine::initAutoreleased(new PauseLayer(), &PauseLayer::init);
}

bool PauseLayer::init() {
    if (!ModalLayer::init()) return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float w = win.width, h = win.height;

    menu_ = engine::Menu::create();
    menu_->setPosition(Vec2());
    menu_->setTouchPriority(kTouchPriority);
    // Stays off until arrived(), so a button still in flight cannot be pressed.
    menu_->setEnabled(false);
    // The keys start on resume, shown as soon as the buttons are there; a key before that
    // brings them in at once.
    menu_->setFocusShownAtOnce(true);
    menu_->setArrivalSkip([this]() { arriveAtOnce(); });
    addChild(menu_);

    // The request comes before the layout because its answer sets the row's height, which the
    // flights, the captions and arriveAtOnce() all use.
    const bool adShown = GameCenter::sharedCenter()->showPauseAd(true, "pause", static_cast<int>(w),
                                                                 static_cast<int>(h - 170.f), -1, 170);
    rowHeight_ = adShown ? 100.f : h / 2.f;
    const float y = rowHeight_;

    struct ButtonRow {
        int tag;
        const char* picture;
        const char* caption;
        float x;
        float delay;
    };
    // Each flight takes 0.5 s after its delay, so the buttons land at 0.5, 0.7 and 0.9 s. Resume
    // has to land last, as its landing calls arrived() for all three. In a window 1136 points wide
    // the places are 318, 568 and 818.
    const ButtonRow rows[3] = {
        {kTagHome, "pause_btn_home.png", "pause_home", w / 2.f - 250.f, 0.f},
        {kTagReplay, "pause_btn_replay.png", "pause_replay", w / 2.f, 0.2f},
        {kTagResume, "pause_btn_resume.png", "pause_resume", w / 2.f + 250.f, 0.4f},
    };
    InterNational* texts = InterNational::getInstance();
    for (const ButtonRow& row : rows) {
        MenuScaleItem* button = MenuScaleItem::create(createSprite(row.picture), this, &PauseLayer::menuCallback, true);
        if (button) {
            button->setTag(row.tag);
            button->setPosition(Vec2(w + 250.f, y));
            // Kept for arriveAtOnce(), which places the buttons without their actions; the tags 0
            // to 2 serve as indexes here.
            buttonX_[row.tag] = row.x;
            menu_->addChild(button);
            if (row.tag == kTagResume) menu_->setFocusStart(button);  // keys start on resume
            std::vector<engine::FiniteTimeAction*> steps;
            if (row.tag == kTagHome) steps.push_back(engine::CallFunc::create([]() { engine::log("show pause ad"); }));
            else steps.push_back(engine::DelayTime::create(row.delay));
            steps.push_back(engine::EaseSineOut::create(engine::MoveTo::create(0.5f, Vec2(row.x, y))));
            if (row.tag == kTagResume) steps.push_back(engine::CallFunc::create([this]() { arrived(); }));
            button->runAction(engine::Sequence::create(steps));
        } else if (row.tag == kTagResume) {
            // With no resume button there is no landing to call arrived(), and the other two would
            // stay dead; this timer on the layer fires at the same 0.9 s.
            runAction(engine::Sequence::create(
                {engine::DelayTime::create(0.9f), engine::CallFunc::create([this]() { arrived(); })}));
        }
        if (engine::LabelTTF* caption = engine::LabelTTF::create(texts->localizedText(row.caption), "", 30.f)) {
            // Under the button and clear of the keyboard's focus frame around it (which reaches
            // a few points past the picture), but never below the bottom of the screen.
            const float buttonHalf = button ? button->getContentSize().height * button->getScaleY() / 2.f : 70.f;
            const float captionHalf = caption->getContentSize().height / 2.f;
            // With the row at 100, a button half of 70 and a caption half of 17, the first value
            // is 99 and the second 83: 83 wins, and the caption's centre sits at 17 with its lower
            // edge at 0. With the row at 320, 99 wins and the centre is at 221.
            const float below = std::min(buttonHalf + kCaptionGap + captionHalf, y - captionHalf);
            caption->setPosition(Vec2(row.x, y - below));
            addChild(caption, 1, kTagCaption + row.tag);
        }
    }

    setColor(engine::Color3B(0, 0, 0));
    setOpacity(190);
    return true;
}

// Null when the button's picture could not be loaded, so callers test the result.
engine::MenuItem* PauseLayer::getButton(int tag) const {
    return menu_ ? dynamic_cast<engine::MenuItem*>(menu_->getChildByTag(tag)) : nullptr;
}

// Hides and disables instead of removing: getButton() still finds the button, and its flight, with
// the arrived() call that ends resume's, is not cancelled.
void PauseLayer::removeButton(int tag) {
    if (engine::MenuItem* button = getButton(tag)) {
        button->setVisible(false);
        button->setEnabled(false);
    }
    if (engine::Node* caption = getChildByTag(kTagCaption + tag)) caption->setVisible(false);
}

void PauseLayer::onEnter() {
    ModalLayer::onEnter();
    // While this screen is open, Back must not act on the layer underneath; this layer takes the
    // key itself only from arrived() on.
    if (auto* parent = dynamic_cast<engine::Layer*>(getParent())) parent->setKeypadEnabled(false);
    setKeypadEnabled(false);
    // The rally stops at the press, not when the buttons have arrived: only this screen
    // runs on meanwhile.
    if (auto* match = dynamic_cast<GameScene*>(getParent())) match->pauseMatch(this);
}

// Undoes what onEnter did to the parent. It hangs on leaving the stage, so resume, replay and home
// need not do it themselves.
void PauseLayer::onExit() {
    engine::log("PauseLayer::onExit");
    if (auto* parent = dynamic_cast<engine::Layer*>(getParent())) parent->setKeypadEnabled(true);
    if (auto* match = dynamic_cast<GameScene*>(getParent())) match->resumeMatch();
    ModalLayer::onExit();
}

void PauseLayer::arriveAtOnce() {
    if (ready_ || leaving_) return;
    for (int tag : {kTagHome, kTagReplay, kTagResume})
        if (engine::MenuItem* button = getButton(tag)) {
            // The flight has to end before the button is placed, or it would go on moving it.
            button->stopAllActions();
            button->setPosition(Vec2(buttonX_[tag], rowHeight_));
        }
    stopAllActions();  // the timed arrival of a screen without a resume picture
    arrived();
}

void PauseLayer::arrived() {
    // The last landing, the timer and a key can all lead here; only the first gets through, so the
    // director is paused and the interstitial requested once.
    if (ready_) return;
    engine::Director::getInstance()->pause();
    GameCenter::sharedCenter()->showInterstitial(true, 2, "pause");
    if (menu_) menu_->setEnabled(true);
    setKeypadEnabled(true);
    ready_ = true;
}

void PauseLayer::keyBackClicked() {
    if (!ready_ || leaving_) return;
    Audio::sharedAudio()->playEffect("sound/normalClick.mp3");
    GameCenter::sharedCenter()->hideNativeAd();
    resume();
}

// Shared by Back, resume and replay. Removing the layer comes last because it may free it; a
// caller that still needs the layer afterwards must hold a reference, as menuCallback does.
void PauseLayer::resume() {
    leaving_ = true;
    engine::Director::getInstance()->resume();
    GameCenter::sharedCenter()->hideNativeAd();
    removeFromParent();
}

void PauseLayer::menuCallback(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item || !ready_ || leaving_) return;
    Audio::sharedAudio()->playEffect("sound/normalClick.mp3");
    GameCenter::sharedCenter()->hideNativeAd();
    // The buttons belong to this layer, which goes away below: keep it until we return.
    retain();
    switch (item->getTag()) {
    case kTagResume: resume(); break;
    case kTagReplay: {
        // Fetched before resume(), which takes this layer off its parent. By the time replay()
        // runs, onExit has already set the match going again.
        GameScene* match = dynamic_cast<GameScene*>(getParent());
        resume();
        if (match) match->replay();
        break;
    }
    case kTagHome:
        // The layer is not removed here but goes with the old scene; the director must run again
        // first, or the next scene would start paused.
        leaving_ = true;
        engine::Director::getInstance()->resume();
        openCharacterSelection();
        break;
    default: break;
    }
    // Balances the retain() above, but late, so the layer outlives both this call and the menu
    // code that made it.
    autorelease();
}

void PauseLayer::openCharacterSelection() {
    engine::Director::getInstance()->replaceScene(LoadRes::scene(LOADING_SELECT));
}
