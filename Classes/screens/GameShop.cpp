// GameShop.cpp: the reward-video offer: countdown, video button, the "watched" reward.
#include "screens/GameShop.h"

#include "Shared/MenuScaleItem.h"
#include "Shared/Tools.h"
#include "engine/ui/LabelTTF.h"
#include "services/GameCenter.h"
#include "services/InterNational.h"
#include "engine/core/Director.h"
#include "engine/core/Language.h"
#include "engine/core/Log.h"
#include "engine/ui/Menu.h"
#include "engine/core/NotificationCenter.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/input/TouchDispatcher.h"
#include "screens/OverLayer.h"

using engine::Vec2;

// Shows a dimmed layer with a shrinking time bar and one video button, and lets only one outcome
// count. The countdown, or the longer wait after a press, leads to timeOut(), which lets the owner
// go on; a "watched" notification leads to watched(), which pays. Both set closed_ first, so
// whichever comes second does nothing. owner_ is the parent found in onEnter() and is cleared in
// onExit(), so it holds only while the offer is on the stage.
GameShop* GameShop::create() {
    return engine::initAutoreleased(new GameShop(), &GameShop::init);
}

// The observer's lambda captures this, so the registration must not outlive the object.
GameShop::~GameShop() { stopObserving(); }

bool GameShop::init() {
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 150))) return false;
    // The dimming is not the offer's own colour or transparency.
    setCascadeOpacityEnabled(false);
    setCascadeColorEnabled(false);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float w = win.width, h = win.height;

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(Vec2());
    menu->setTouchPriority(kMenuTouchPriority);

    if (engine::Sprite* back = createSprite("videoTimerBack.png")) {
        back->setPosition(Vec2(w / 2.f, h / 2.f - 60.f));
        addChild(back);
    }
    if (engine::Sprite* bar = createSprite("videoTimer.png")) {
        timeBar_ = engine::ProgressTimer::create(bar);
        timeBar_->setType(engine::ProgressTimerType::Bar);
        // The left edge is pinned and only the width changes, so the bar empties from right to
        // left.
        timeBar_->setMidpoint(Vec2(0.f, 0.f));
        timeBar_->setBarChangeRate(Vec2(1.f, 0.f));
        timeBar_->setPosition(Vec2(w / 2.f, h / 2.f - 60.f));
        timeBar_->setPercentage(100.f);
        addChild(timeBar_);
    }
    const bool chinese = engine::getCurrentLanguage() == engine::LanguageType::Chinese;
    if (engine::Sprite* title = createSprite(chinese ? "videoTitleC.png" : "videoTitleE.png")) {
        title->setPosition(Vec2(w / 2.f, h / 2.f + 200.f));
        addChild(title);
    }

    available_ = GameCenter::sharedCenter()->hasVideo();
    engine::log("_hasVideo  ~~~~~~~~~~~~  %d", available_ ? 1 : 0);
    videoButton_ = MenuScaleItem::create(createSprite(available_ ? "videoOn.png" : "videoOff.png"), this,
                                         &GameShop::videoCallback, true);
    if (videoButton_) {
        videoButton_->setPosition(Vec2(w / 2.f, h / 2.f + 30.f));
        videoButton_->setTag(kTagVideo);
        videoButton_->setEnabled(available_);
        menu->addChild(videoButton_);
    }
    addChild(menu, 0);
    return true;
}

void GameShop::onEnter() {
    engine::LayerColor::onEnter();
    // Null under a parent of another kind: the offer still runs and closes, but nobody is paid or
    // told.
    owner_ = dynamic_cast<OverLayer*>(getParent());
    if (auto* parent = dynamic_cast<engine::Layer*>(getParent())) parent->setKeypadEnabled(false);
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
    // A pressed offer has already dropped its countdown, so entering the stage again must not
    // start it anew.
    if (!waiting_) schedule("countdown", [this](float dt) { countdown(dt); }, kStepSeconds);
}

void GameShop::onExit() {
    // Covers a removal from outside, such as a scene change: a late call then finds the offer
    // closed. The flag is not reset, so another offer needs a new object.
    closed_ = true;
    stopObserving();
    engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    owner_ = nullptr;
    engine::LayerColor::onExit();
}

bool GameShop::touchBegan(engine::Touch*) { return true; }

void GameShop::countdown(float) {
    // Without a bar there is nothing to count with, so the first step closes the offer.
    if (!timeBar_) {
        timeOut();
        return;
    }
    // From 100 the bar reaches 0 on the 100th step, after 8 s, and stands empty for one step more;
    // the 101st gives -1 and ends the offer.
    const float left = timeBar_->getPercentage() - kStepPercent;
    if (left >= 0.f) {
        timeBar_->setPercentage(left);
        return;
    }
    timeOut();
}

void GameShop::timeOut() {
    if (closed_) return;
    closed_ = true;
    unschedule("countdown");
    unschedule("videoWait");
    stopObserving();
    // Copied before the removal, because onExit() clears owner_. The owner is told last, when the
    // offer is already off the stage.
    OverLayer* owner = owner_;
    retain();  // removing ourselves must not free us before this call returns
    removeFromParent();
    if (owner) {
        owner->showAd();
        owner->actionFinish();
    }
    autorelease();
}

void GameShop::videoCallback(engine::Ref*) {
    if (waiting_ || closed_ || !available_) return;
    waiting_ = true;
    if (videoButton_) {
        videoButton_->setEnabled(false);
        videoButton_->setCascadeOpacityEnabled(true);
        videoButton_->setOpacity(140);
    }
    // The press is seen at once, whatever the platform takes to show its video.
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (engine::LabelTTF* playing =
            engine::LabelTTF::create(InterNational::getInstance()->localizedText("video_playing"), "", 28.f)) {
        playing->setPosition(Vec2(win.width / 2.f, win.height / 2.f - 110.f));
        addChild(playing, 1, kTagPlaying);
    }
    // The video lasts longer than the offer: the countdown stops while it plays.
    unschedule("countdown");
    scheduleOnce("videoWait", [this](float) { timeOut(); }, kVideoWaitSeconds);
    observing_ = true;
    // Registered before playVideo(), so that a "watched" posted during that call is heard too.
    engine::NotificationCenter::getInstance().addObserver(this, "watched", [this](engine::Ref*) { watched(); });
    GameCenter::sharedCenter()->playVideo();
}

void GameShop::watched() {
    stopObserving();
    if (closed_) return;
    closed_ = true;
    // The countdown needs no unscheduling here: observing begins only after the press that stopped
    // it.
    unschedule("videoWait");
    OverLayer* owner = owner_;
    retain();
    removeFromParent();
    if (owner) {
        owner->addMoreCoin();
        owner->setRewardTaken(true);
    }
    autorelease();
}

void GameShop::stopObserving() {
    // The flag allows repeated calls: closing, onExit() and the destructor can all come through
    // here for one offer.
    if (!observing_) return;
    observing_ = false;
    engine::NotificationCenter::getInstance().removeObserver(this, "watched");
}
