// HelpLayer.cpp: the help picture's opening and closing.
#include "screens/HelpLayer.h"

#include "Shared/Tools.h"
#include "engine/actions/CallFunc.h"
#include "engine/core/Director.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/nodes/LayerColor.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Sprite.h"

HelpLayer* HelpLayer::create() {
    return engine::initAutoreleased(new HelpLayer(), &HelpLayer::init);
}

bool HelpLayer::init() {
    if (!ModalLayer::init()) return false;
    closing_ = false;
    cover_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 190));
    if (cover_) addChild(cover_);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    picture_ = createSprite("tip.png");
    if (picture_) {
        picture_->setPosition(engine::Vec2(win.width / 2.f, win.height / 2.f));
        picture_->setScale(0.f);
        picture_->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kOpenSeconds, 1.f)));
        addChild(picture_);
    }
    return true;
}

bool HelpLayer::touchBegan(engine::Touch*) {
    if (closing_) return true;
    closing_ = true;
    if (cover_) {
        cover_->removeFromParent();
        cover_ = nullptr;
    }
    if (!picture_) {
        removeFromParent();
        return true;
    }
    // The opening may still run: the closing takes its place.
    picture_->stopAllActions();
    picture_->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(kCloseSeconds, 0.f), engine::CallFunc::create([this] { removeFromParent(); })}));
    return true;
}
