// Banana.cpp: the banana's body, its fade and its floor contact.
#include "actors/Banana.h"

#include <box2d/b2_body.h>

#include "GBox2d/GB2ContactCallback.h"
#include "Shared/Tools.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/core/Log.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Sprite.h"

namespace {
const bool kFloorHandler = gbox2d::registerContactHandler<Banana>("Banana::beginContactWithScreenWall",
                                                                  &Banana::beginContactWithScreenWall);
}  // namespace

Banana* Banana::create() {
    return engine::initAutoreleased(new Banana(), &Banana::initBanana);
}

Banana::~Banana() = default;

bool Banana::initBanana() {
    engine::Sprite* picture = createSprite("props_bananas1.png");
    if (!picture) return false;
    initWithShapeNameAndSprite("props_bananas1", b2_dynamicBody, picture);
    if (!getBody()) {
        engine::logError("Banana: no body in a free world");
        return false;
    }
    landed_ = false;
    deleted_ = false;
    setCollisionGroupIndex(kGroup);
    // A lying banana stays awake: figures step by being placed, which does not wake them, and
    // two sleeping bodies never begin a contact, so a sleeping banana could not be trodden on.
    getBody()->SetSleepingAllowed(false);
    picture->runAction(engine::Sequence::create({engine::DelayTime::create(5.f), engine::FadeOut::create(1.f),
                                                 engine::CallFunc::create([this]() { deleteMe(); })}));
    return true;
}

void Banana::deleteMe() {
    if (deleted_) return;
    deleted_ = true;
    // A physics node records no parent (its picture is what the holder shows), so this leaves
    // the node in its holder's child list; the holder lets it go (see Player::removeBananas).
    removeFromParentAndCleanup(true);
    setDeleteLater(true);
}

void Banana::beginContactWithScreenWall(gbox2d::GB2Node*, gbox2d::GB2Collision*) {
    engine::log("banana contact wall");
    landed_ = true;
}
