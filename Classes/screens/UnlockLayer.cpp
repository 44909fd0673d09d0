// UnlockLayer.cpp: the unlock screen's padlock animation and its end.
#include "screens/UnlockLayer.h"

#include <cstdio>

#include "Shared/Tools.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/core/Director.h"
#include "engine/actions/FadeOut.h"
#include "engine/nodes/LayerColor.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/nodes/Sprite.h"
#include "screens/LoadRes.h"

using engine::Vec2;

// Covers the screen in black, plays a timed animation and moves on when it ends. init() prepares
// only the backdrop and the touch claim; unlockAnimate() has to be called as well, since it starts
// the sequence that leads to finish(). Both of its branches end there, and finish() either runs
// the callback set by then or replaces the scene.
UnlockLayer* UnlockLayer::create() {
    return engine::initAutoreleased(new UnlockLayer(), &UnlockLayer::init);
}

bool UnlockLayer::init() {
    if (!engine::Layer::init()) return false;
    // Registered as the layer enters the stage, swallowing, as a modal screen does.
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (engine::LayerColor* black = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), win.width, win.height))
        addChild(black);
    return true;
}

bool UnlockLayer::touchBegan(engine::Touch*) { return true; }

void UnlockLayer::unlockAnimate(int character) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const Vec2 centre(win.width / 2.f, win.height / 2.f);
    char name[32];
    std::snprintf(name, sizeof name, "body%04d.png", character);
    if (engine::Sprite* body = createSprite(name)) {
        body->setPosition(centre);
        addChild(body);
    }
    engine::Sprite* padlock = createSprite("over_lock.png");
    if (!padlock) {
        // Without the padlock picture the layer itself waits as long as the animation would take:
        // 5 shakes of 0.2 s, 0.4 s of bursting and 1 s of rest make 2.4 s.
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(2.4f), engine::CallFunc::create([this]() { finish(); })}));
        return;
    }
    padlock->setPosition(centre);
    addChild(padlock);
    // The last turn takes no time: it sets the padlock upright, so each shake begins at 0 degrees
    // and the burst is not tilted.
    engine::FiniteTimeAction* shake = engine::Sequence::create(
        {engine::RotateTo::create(0.1f, 10.f), engine::RotateTo::create(0.1f, -10.f), engine::RotateTo::create(0.f, 0.f)});
    padlock->runAction(engine::Sequence::create(
        {engine::Repeat::create(shake, 5),
         engine::Spawn::create({engine::ScaleTo::create(0.4f, 2.f), engine::FadeOut::create(0.4f)}),
         engine::DelayTime::create(1.f), engine::CallFunc::create([this]() { finish(); })}));
}

void UnlockLayer::finish() {
    if (finished_) return;
    finished_ = true;
    if (finish_) {
        // The finish call usually removes this layer: keep it alive until the call returns.
        retain();
        // A local copy is called, so the running function survives even if it sets another
        // callback on this layer.
        std::function<void()> callback = finish_;
        callback();
        // Gives the reference back later, when the autorelease pool is emptied, so the layer also
        // outlives the action that called this method.
        autorelease();
        return;
    }
    engine::Director::getInstance()->replaceScene(LoadRes::scene(LOADING_SELECT));
}
