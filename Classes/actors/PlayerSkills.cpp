// PlayerSkills.cpp: the ten character skills as they strike a figure, the dizziness stars,
// the end of a skill (resumeSpeed) and the bananas of the monkey skill on this half.
//
// A skill's effect picture is the figure's skill effect node: unless a skill says otherwise it
// hangs on the display node (so it follows the figure) and is mirrored for player 2. Its
// sequence runs on the picture itself, so removing the picture (resumeSpeed, a serve) also
// stops what was left of the skill. Frame series are counted in frames (0.1 s is 6 frames at
// 60 per second), waits in seconds.
#include "actors/Player.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <cstdlib>
#include <vector>

#include "GBox2d/GB2ContactCallback.h"
#include "Shared/GameRandom.h"
#include "Shared/Tools.h"
#include "actors/Banana.h"
#include "services/Audio.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Hide.h"
#include "engine/core/Log.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/nodes/Sprite.h"

using engine::Node;
using engine::Vec2;

namespace {

const bool kBananaHandlerRegistered =
    gbox2d::registerContactHandler<Player>("Player::beginContactWithBanana", &Player::beginContactWithBanana);

// The skill tints, red, green, blue.
const engine::Color3B kAssassinTint(0, 0, 200);
const engine::Color3B kIceTint(0, 0, 255);

// The frame series "<prefix>00" to "<prefix>NN" at `delay` seconds a frame; a wait of the same
// length when the frames are missing, so the skill keeps its time.
engine::FiniteTimeAction* frames(const char* prefix, int count, float delay) {
    engine::Animate* animate = createAnimate(prefix, 0, count, delay, false);
    if (animate && animate->getAnimation() && !animate->getAnimation()->getFrames().empty()) return animate;
    return engine::DelayTime::create(static_cast<float>(count) * delay);
}

}  // namespace

// --- helpers ------------------------------------------------------------------------------

engine::Sprite* Player::effectSprite(const char* frame) {
    if (engine::Sprite* sprite = createSprite(frame)) return sprite;
    engine::log("Player: no picture %s, the skill runs unseen", frame);
    return engine::Sprite::create();
}

void Player::dropSkillEffect() {
    if (!skillEffect_) return;
    skillEffect_->removeFromParentAndCleanup(true);
    skillEffect_ = nullptr;
}

void Player::setBanana(int tag, Banana* banana) {
    if (tag != 0 && tag != 1) return;
    engine::assignRetained(bananas_[tag], banana);
}

// --- the skills ---------------------------------------------------------------------------

void Player::fist() {
    // The old effect goes first: left in place it would stay on screen, and its sequence would
    // end this skill early.
    dropSkillEffect();
    if (b2Body* body = getBody()) {
        body->SetLinearVelocity(b2Vec2(isPlayer1_ ? -20.f : 20.f, 0.f));
        body->SetAwake(true);
    }
    Node* display = getDisplayNode();
    Node* layer = display ? display->getParent() : nullptr;
    if (!layer) return;
    engine::Sprite* wave = effectSprite("effect0000.png");
    wave->setAnchorPoint(Vec2(0.5f, 0.f));
    wave->setPosition(Vec2(display->getPositionX(), 160.f));
    if (!isPlayer1_) wave->setScaleX(-1.f);
    layer->addChild(wave, 1001);
    skillEffect_ = wave;
    wave->runAction(engine::Sequence::create(
        {frames("effect00", 8, 0.1f), engine::CallFunc::create([this]() { resumeSpeed(); })}));
}

void Player::accelerate() {
    dropSkillEffect();
    speedScale_ = 1.5f;
    Node* display = getDisplayNode();
    if (!display) return;
    engine::Sprite* lines = effectSprite("effect0100.png");
    lines->setAnchorPoint(Vec2(0.5f, 0.f));
    lines->setPosition(Vec2(10.f, 0.f));
    if (!isPlayer1_) lines->setScaleX(-1.f);
    display->addChild(lines);
    skillEffect_ = lines;
    lines->runAction(engine::Sequence::create({frames("effect01", 12, 0.1f),
                                               engine::CallFunc::create([this]() { removeEffect(); }),
                                               engine::DelayTime::create(8.f),
                                               engine::CallFunc::create([this]() { resumeSpeed(); })}));
}

void Player::monkey() {
    if (bananas_[0] || bananas_[1]) return;
    b2World* world = getWorld();
    if (world && world->IsLocked()) {
        // Bodies cannot be made inside the physics step; the match applies skills after it.
        engine::logError("Player: bananas thrown inside the physics step, none made");
        return;
    }
    bananaArmed_ = true;
    const float w = windowSize_.width;
    for (int tag = 0; tag < 2; ++tag) {
        const int place = GameRandom::match().next() % 20;
        const float x = isPlayer1_ ? -100.f - static_cast<float>(place) : w + 100.f + static_cast<float>(place);
        const int across = GameRandom::match().next() % 5 + 10;
        const int up = GameRandom::match().next() % 10 + 20;
        Banana* banana = Banana::create();
        if (!banana) {
            engine::log("Player: no banana %d", tag);
            continue;
        }
        addChild(banana, 0, tag);
        setBanana(tag, banana);
        banana->setDisplayPosition(Vec2(x, 180.f));
        banana->setLinearVelocity(
            b2Vec2(isPlayer1_ ? static_cast<float>(across) : -static_cast<float>(across), static_cast<float>(up)));
    }
}

void Player::fog() {
    speedScale_ = 0.5f;
    Node* display = getDisplayNode();
    Node* layer = display ? display->getParent() : nullptr;
    Node* cloud = skillEffect_;
    if (!cloud) {
        if (!layer) return;
        engine::Sprite* picture = effectSprite("fog.png");
        picture->setScale(1.4f);
        if (!isPlayer1_) picture->setScaleX(-1.4f);
        layer->addChild(picture, 1001);
        skillEffect_ = cloud = picture;
    }
    const float w = windowSize_.width;
    const float h = windowSize_.height;
    cloud->setOpacity(0);
    cloud->setPosition(Vec2(isPlayer1_ ? -100.f : w + 100.f, h / 2.f));
    cloud->runAction(engine::Sequence::create(
        {engine::Spawn::create(
             {engine::FadeIn::create(1.2f), engine::MoveBy::create(1.2f, Vec2(isPlayer1_ ? 350.f : -350.f, 0.f))}),
         engine::DelayTime::create(3.f), engine::FadeOut::create(1.f),
         engine::CallFunc::create([this]() { removeEffect(); }),
         engine::CallFunc::create([this]() { resumeSpeed(); })}));
}

void Player::magic() {
    if (skillEffect_) return;
    Node* display = getDisplayNode();
    if (!display) return;
    stunned_ = true;
    engine::Sprite* circle = effectSprite("effect0400.png");
    circle->setAnchorPoint(Vec2(0.5f, 0.f));
    circle->setPosition(Vec2(40.f, 0.f));
    display->addChild(circle);
    skillEffect_ = circle;
    circle->runAction(engine::Sequence::create({frames("effect04", 8, 0.15f),
                                                engine::CallFunc::create([this]() { setDizziness(); }),
                                                engine::CallFunc::create([this]() { removeEffect(); }),
                                                engine::DelayTime::create(2.f),
                                                engine::CallFunc::create([this]() { resumeSpeed(); })}));
}

void Player::vampire() {
    if (skillEffect_) return;
    Node* display = getDisplayNode();
    if (!display) return;
    handReverse_ = true;
    engine::Sprite* bats = effectSprite("effect0500.png");
    bats->setPosition(Vec2(30.f, 120.f));
    display->addChild(bats);
    skillEffect_ = bats;

    if (skillNode_) skillNode_->removeFromParentAndCleanup(true);
    engine::Sprite* question = effectSprite("question.png");
    question->setPosition(Vec2(8.f, 160.f));
    if (!isPlayer1_) question->setScaleX(-1.f);  // mirrored twice: it reads the right way round
    display->addChild(question);
    skillNode_ = question;
    // Once every 0.6 s: hidden for the first half, shown for the second.
    question->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::Hide::create(), engine::DelayTime::create(0.3f), engine::Show::create(),
                                  engine::DelayTime::create(0.3f)})));

    bats->runAction(engine::Sequence::create({frames("effect05", 5, 0.15f),
                                              engine::CallFunc::create([this]() { removeEffect(); }),
                                              engine::DelayTime::create(6.f),
                                              engine::CallFunc::create([this]() { resumeSpeed(); })}));
}

void Player::scientist() {
    const float w = windowSize_.width;
    const float fx = getDisplayNode() ? getDisplayNode()->getPositionX() : 0.f;
    // Behind the figure, away from the net, unless that is too near the court's end.
    float x;
    if (isPlayer1_) x = (fx - 100.f < w / 2.f - 460.f) ? fx + 100.f : fx - 100.f;
    else x = (fx + 100.f > w / 2.f + 460.f) ? fx - 100.f : fx + 100.f;

    Node* machine = skillEffect_;
    if (!machine) {
        engine::Sprite* picture = effectSprite("effect0600.png");
        picture->setAnchorPoint(Vec2(0.5f, 0.f));
        if (isPlayer1_) picture->setScaleX(-1.f);
        addChild(picture);  // on the physics node: match coordinates, so it blocks where it stands
        skillEffect_ = machine = picture;
    }
    machine->setPosition(Vec2(x, 160.f));
    machine->runAction(engine::Sequence::create({frames("effect06", 9, 0.1f), engine::DelayTime::create(4.f),
                                                 engine::CallFunc::create([this]() { resumeSpeed(); })}));
}

void Player::amazon() {
    if (skillEffect_) return;
    Node* display = getDisplayNode();
    if (!display) return;
    stunned_ = true;
    engine::Sprite* vines = effectSprite("effect0700.png");
    vines->setAnchorPoint(Vec2(0.5f, 0.f));
    vines->setPosition(Vec2(28.f, 0.f));
    display->addChild(vines);
    skillEffect_ = vines;
    vines->runAction(engine::Sequence::create({frames("effect07", 10, 0.2f),
                                               engine::CallFunc::create([this]() { setDizziness(); }),
                                               engine::CallFunc::create([this]() { removeEffect(); }),
                                               engine::DelayTime::create(2.f),
                                               engine::CallFunc::create([this]() { resumeSpeed(); })}));
}

void Player::assassin() {
    if (skillEffect_) return;
    Node* display = getDisplayNode();
    if (!display) return;
    speedScale_ = 0.4f;
    engine::Sprite* blades = effectSprite("effect0800.png");
    blades->setPosition(Vec2(10.f, 100.f));
    display->addChild(blades);
    skillEffect_ = blades;
    blades->runAction(engine::Sequence::create(
        {frames("effect08", 5, 0.15f), engine::CallFunc::create([this]() { removeEffect(); }),
         engine::CallFunc::create([this]() { changeColor(nullptr, const_cast<engine::Color3B*>(&kAssassinTint)); }),
         engine::DelayTime::create(5.f), engine::CallFunc::create([this]() { resumeSpeed(); })}));
}

void Player::ice() {
    if (skillEffect_) return;
    Node* display = getDisplayNode();
    if (!display) return;
    speedScale_ = 0.4f;
    engine::Sprite* block = effectSprite("effect0900.png");
    block->setAnchorPoint(Vec2(0.5f, 0.f));
    block->setPosition(Vec2(20.f, 0.f));
    display->addChild(block);
    skillEffect_ = block;
    block->runAction(engine::Sequence::create(
        {frames("effect09", 14, 0.1f), engine::CallFunc::create([this]() { removeEffect(); }),
         engine::CallFunc::create([this]() { changeColor(nullptr, const_cast<engine::Color3B*>(&kIceTint)); }),
         engine::DelayTime::create(5.f), engine::CallFunc::create([this]() { resumeSpeed(); })}));
}

// --- stars, the end of a skill ------------------------------------------------------------

void Player::setDizziness() {
    if (dizziness_) return;
    Node* display = getDisplayNode();
    if (!display) return;
    Audio::sharedAudio()->playEffect("sound/dizzy.mp3");
    engine::Sprite* stars = effectSprite("DizzinessStar0001.png");
    stars->setPosition(Vec2(0.f, 125.f));
    display->addChild(stars);
    dizziness_ = stars;
    // 8 x 0.6 s of spinning and a 0.3 s fade: 5.1 s. The end clears this half's bananas, which
    // also takes the stars away.
    stars->runAction(engine::Sequence::create({engine::Repeat::create(frames("DizzinessStar00", 6, 0.1f), 8),
                                               engine::FadeOut::create(0.3f),
                                               engine::CallFunc::create([this]() { removeBananas(); }),
                                               engine::RemoveSelf::create()}));
}

void Player::removeEffect() {
    if (skillEffect_) skillEffect_->setVisible(false);
}

void Player::resumeSpeed() {
    if (skillEffect_) {
        speedScale_ = 1.f;
        skillEffect_->removeFromParentAndCleanup(true);
        skillEffect_ = nullptr;
        if (tinted_) {
            setBodyColor(getDisplayNode(), engine::Color3B::white());
            tinted_ = false;
        }
    }
    stunned_ = false;
    handReverse_ = false;
    speedScale_ = 1.f;
    if (skillNode_) {
        skillNode_->removeFromParentAndCleanup(true);
        skillNode_ = nullptr;
    }
    if (dizziness_) {
        dizziness_->removeFromParentAndCleanup(true);
        dizziness_ = nullptr;
    }
}

// --- bananas ------------------------------------------------------------------------------

void Player::removeBananas() {
    stunned_ = false;
    bananaArmed_ = false;
    if (dizziness_) {
        dizziness_->removeFromParentAndCleanup(true);
        dizziness_ = nullptr;
    }
    for (int tag = 0; tag < 2; ++tag) {
        Banana* banana = bananas_[tag];
        if (!banana) continue;  // an empty slot: nothing to delete
        // The slot's reference keeps a banana that already faded and deleted itself alive, so
        // asking it again is safe (and does nothing).
        banana->deleteMe();
        setBanana(tag, nullptr);
    }
    sweepBananas();
    resumeSpeed();
}

void Player::sweepBananas() {
    // Bananas stay in this node's child list after their picture and body went (a physics node
    // has no parent of its own to leave); the finished ones are let go here. A banana whose
    // body still waits for the end of the physics engine's update stays until the next sweep.
    std::vector<Banana*> finished;
    for (Node* child : getChildren()) {
        auto* banana = dynamic_cast<Banana*>(child);
        if (banana && banana->isDeleted() && !banana->getBody() && banana != bananas_[0] && banana != bananas_[1])
            finished.push_back(banana);
    }
    for (Banana* banana : finished) removeChild(banana, true);
}

void Player::beginContactWithBanana(gbox2d::GB2Node* other, gbox2d::GB2Collision*) {
    auto* banana = dynamic_cast<Banana*>(other);
    // A banana's two fixtures can both report the same touch: a deleted one is done with.
    if (!banana || banana->isDeleted() || !banana->getLanded() || !bananaArmed_) return;
    const int tag = banana->getTag();
    if (getBanana(tag) == banana) setBanana(tag, nullptr);  // this node's child list still holds it
    banana->deleteMe();
    setDizziness();
    stunned_ = true;
}
