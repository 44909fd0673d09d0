// Player.cpp: the figure's construction and dressing, pose table, shadow, halos, tint,
// stepping, jumping and the chance rules of the computer's figure. The skills and the
// bananas are in PlayerSkills.cpp.
#include "actors/Player.h"

#include <box2d/b2_body.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "GBox2d/GB2ContactCallback.h"
#include "Shared/GameRandom.h"
#include "Shared/Tools.h"
#include "actors/Banana.h"
#include "services/Audio.h"
#include "data/EquipType.h"
#include "data/PublicData.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/core/Director.h"
#include "engine/actions/FadeOut.h"
#include "engine/core/Log.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/nodes/Sprite.h"

using engine::Node;
using engine::Vec2;

namespace {

// The constant exists for its initializer, which registers the floor handler during static
// initialization, before a figure can touch the floor.
const bool kFloorHandlerRegistered = gbox2d::registerContactHandler<Player>(
    "Player::beginContactWithScreenWall", &Player::beginContactWithScreenWall);

// u in [0, 1): one draw of the match's stream.
double uniformDraw() { return GameRandom::match().uniform(); }

// The action and its way back, over and over: every loop of the poses.
engine::RepeatForever* loop(engine::ActionInterval* action) {
    // The pose actions are relative moves and turns, so playing each one backwards brings the part
    // back to its start. Without the reverse, a part would drift further with every round.
    return engine::RepeatForever::create(engine::Sequence::create({action, action->reverse()}));
}

}  // namespace

// --- creation -----------------------------------------------------------------------------

Player* Player::create(bool isPlayer1, const std::string& name) {
    // The side is passed twice: the constructor takes it as lastHitter_, so player 1 starts as the
    // last hitter, and initPlayer stores it as isPlayer1_.
    return engine::initAutoreleased(new Player(isPlayer1), &Player::initPlayer, isPlayer1, name);
}

Player::Player(bool lastHitter) : lastHitter_(lastHitter) {
    windowSize_ = engine::Director::getInstance()->getWinSize();
}

Player::~Player() {
    // The slots' own references; the bananas' bodies went with the world before this.
    for (Banana*& banana : bananas_) {
        // A filled slot owns one reference, which has to be given back here exactly once.
        if (banana) banana->release();
        banana = nullptr;
    }
}

bool Player::initPlayer(bool isPlayer1, const std::string&) {
    if (!initWithShapeNameAndSprite("player1", b2_dynamicBody, createSprite("player1.png"))) return false;
    if (b2Body* body = getBody()) body->SetAwake(true);

    isPlayer1_ = isPlayer1;
    initPlayerProperty(isPlayer1);
    initPlayerEquipment(isPlayer1);

    if (Node* base = getDisplayNode()) {
        engine::Sprite* hand = createSprite("shuttlecock3.png");
        // An empty sprite stands in for a missing picture, so the kickoff and super hit code still
        // has a node to switch.
        if (!hand) hand = engine::Sprite::create();
        if (hand) {
            hand->setRotation(45.f);
            hand->setPosition(60.f, 60.f);
            hand->setVisible(isPlayer1);
            base->addChild(hand);
            handShuttlecock_ = hand;
        }
    }

    // Both figures share group -1 so that they pass through each other (and the shuttlecock).
    setCollisionGroupIndex(-1);
    setFixedRotation(true);

    createShadow();
    scheduleUpdate();

    // The number of the equipped hero item is used directly as the skill type, so the item numbers
    // and the SkillType values must stay in step. hitSuccess and checkJump also compute their
    // chances from this number.
    skillType_ = static_cast<SkillType>(PublicData::sharedCenter()->getCheckedEquip(isPlayer1, EQUIP_HERO));

    createHalo();
    return true;
}

void Player::initPlayerProperty(bool isPlayer1) {
    const PublicData::PlayerProperty* totals = PublicData::sharedCenter()->getPlayerProperty(isPlayer1);
    // Without totals the member defaults stay: speed 4, power 0 and handling 0. With totals the
    // speed is 5 plus the item sum, so items adding 1.5 give 6.5.
    if (!totals) return;
    speed_ = 5.f + totals->x;
    power_ = totals->y;
    handling_ = totals->z;
}

engine::Sprite* Player::partSprite(const char* pattern, int item) {
    char name[32];
    // The pattern is a printf format taking one int. Names longer than 31 characters are cut, and
    // the lookup would then use the cut name.
    std::snprintf(name, sizeof name, pattern, item);
    if (engine::Sprite* sprite = createSprite(name)) return sprite;
    engine::log("Player: no picture %s, the part stays empty", name);
    return engine::Sprite::create();
}

void Player::initPlayerEquipment(bool isPlayer1) {
    Node* base = getDisplayNode();
    if (!base) return;
    PublicData* data = PublicData::sharedCenter();
    // Indexed by part tag, with one slot beyond the posed parts for the hat. It also resolves
    // parents while the tree is built, so a parent's row must come before its children's rows in
    // PoseTable::parts(); a part whose parent is not built yet is skipped.
    Node* byTag[kPartCount + 1] = {};
    for (const FigurePart& row : PoseTable::parts()) {
        engine::Sprite* part = partSprite(row.pattern.c_str(), data->getCheckedEquip(isPlayer1, row.kind));
        Node* parent = row.parent < 0 ? base : byTag[row.parent];
        if (!part || !parent) continue;
        if (row.hasAnchor) part->setAnchorPoint(Vec2(static_cast<float>(row.ax), static_cast<float>(row.ay)));
        parent->addChild(part, row.z, row.tag);
        byTag[row.tag] = part;
    }
    // The values set once when dressing.
    for (const FigurePart& row : PoseTable::parts()) {
        Node* part = byTag[row.tag];
        if (!part) continue;
        if (row.hasPos) part->setPosition(static_cast<float>(row.x), static_cast<float>(row.y));
        if (row.hasRot) part->setRotation(static_cast<float>(row.rot));
    }
    // The hat's tag equals kPartCount, so it is left out here.
    for (int tag = 0; tag < kPartCount; ++tag) parts_[tag] = byTag[tag];

    // currentType_ still holds PLAYER_NO_POSE at this point, so setType does not take the stand
    // pose for a repeat and really applies it.
    setType(PLAYER_STAND);
}

// --- poses --------------------------------------------------------------------------------

Node* Player::getPart(int tag) const {
    Node* base = getDisplayNode();
    if (!base) return nullptr;
    // Passing null through lets the nested lookups below end in null when a part higher up is
    // missing.
    auto child = [](Node* parent, int t) { return parent ? parent->getChildByTag(t) : nullptr; };
    switch (tag) {
        case kHandL: return child(child(base, kArmL), kHandL);
        case kHandR: return child(child(base, kArmR), kHandR);
        case kFootL: return child(child(base, kLegL), kFootL);
        case kFootR: return child(child(base, kLegR), kFootR);
        case kRacket: return child(child(child(base, kArmR), kHandR), kRacket);
        // The hat needs its own case, because the range check in the default branch ends before
        // its tag.
        case kHat: return child(child(base, kHead), kHat);
        default: return (tag >= 0 && tag < kPartCount) ? base->getChildByTag(tag) : nullptr;
    }
}

void Player::setType(PlayerType type) {
    // The step methods ask for the run pose on each call; without this test its loops would
    // restart every time and never get past their first moment.
    if (type == currentType_ || poseLock_) return;
    engine::log("change player type %d,player1 %d", static_cast<int>(type), isPlayer1_ ? 1 : 0);
    currentType_ = type;

    // All parts are collected before one is changed, so a missing part cannot leave the figure
    // half posed.
    Node* parts[kPartCount];
    for (int tag = 0; tag < kPartCount; ++tag) {
        parts[tag] = getPart(tag);
        if (!parts[tag]) {
            engine::log("Player: part %d is missing, pose %d not applied", tag, static_cast<int>(type));
            return;
        }
    }
    // Actions of the previous pose would otherwise keep adding their moves to the new one. A swing
    // is not cut off here, since the lock makes setType return earlier; stopping the head's
    // sequence would lose the call that opens the lock.
    for (Node* part : parts) part->stopAllActions();

    switch (type) {
        case PLAYER_STAND: applyPose(Pose::Stand, parts); break;
        case PLAYER_RUN: applyPose(Pose::Run, parts); break;
        case PLAYER_SWING_LOW: applyPose(Pose::SwingLow, parts); break;
        case PLAYER_SWING_HIGH: applyPose(Pose::SwingHigh, parts); break;
        case PLAYER_SUPER_CHARGE: applyPose(Pose::SuperCharge, parts); break;
        default: break;
    }
}

// Works in two passes: first the absolute places and angles, then the relative actions that start
// from them. A part without a place or angle in the table keeps the one it had.
void Player::applyPose(Pose pose, Node* const p[kPartCount]) {
    for (int tag = 0; tag < kPartCount; ++tag) {
        const PartPose v = PoseTable::pose(pose, tag);
        if (v.hasPos) p[tag]->setPosition(static_cast<float>(v.x), static_cast<float>(v.y));
        if (v.hasRot) p[tag]->setRotation(static_cast<float>(v.rot));
    }
    const bool swing = pose == Pose::SwingLow || pose == Pose::SwingHigh;
    for (const PartAction& a : PoseTable::actions(pose)) {
        // Beats stretch with poseBeat_, seconds do not: at 0.35 s a beat, a row of 2 beats and 0.1
        // seconds lasts 0.8 s.
        const float t = a.beats * poseBeat_ + a.seconds;
        engine::ActionInterval* action = nullptr;
        // A row with neither move nor turn falls through to a MoveBy of zero, which still takes
        // its time t.
        const bool moves = a.dx != 0 || a.dy != 0, turns = a.drot != 0;
        const Vec2 by(static_cast<float>(a.dx), static_cast<float>(a.dy));
        if (moves && turns)
            action = engine::Spawn::create({engine::RotateBy::create(t, static_cast<float>(a.drot)), engine::MoveBy::create(t, by)});
        else if (turns)
            action = engine::RotateBy::create(t, static_cast<float>(a.drot));
        else
            action = engine::MoveBy::create(t, by);
        if (PoseTable::loops(pose))
            p[a.tag]->runAction(loop(action));
        else if (swing && a.tag == kHead)  // the head's turn ends the swing
            p[a.tag]->runAction(engine::Sequence::create({action, engine::CallFunc::create([this]() { ActionBack(); })}));
        else
            p[a.tag]->runAction(action);
    }
    // Only ActionBack clears this lock, and for a swing it is called from the head's sequence.
    // Each swing pose therefore needs a kHead action in the table, or the figure stays locked.
    if (swing) poseLock_ = true;
}

void Player::ActionBack() {
    engine::log("action back");
    // The lock must open first, because setType returns at once while it is held.
    poseLock_ = false;
    setType(PLAYER_STAND);
}

// --- shadow, halos, tint, tips ------------------------------------------------------------

void Player::createShadow() {
    engine::Sprite* shadow = createSprite("projection.png");
    if (!shadow) return;
    // This height lasts only until the first updateShadow, which places the shadow at 171.
    shadow->setPosition(displayPosition().x, 163.f);
    addChild(shadow);
    shadow_ = shadow;
}

void Player::updateShadow() {
    if (!shadow_) return;
    const Vec2 at = displayPosition();
    shadow_->setPosition(at.x, 171.f);
    // The shadow shrinks as the figure rises: full size at a height of 200, half at 275 and
    // nothing at 350. Only x follows the figure, so the shadow stays on the floor during a jump.
    shadow_->setScale((150.f - (at.y - 200.f)) / 150.f);
}

// Both halos are built once, hidden, with their animations looping; later calls only switch
// visibility. If an animation cannot be made, the halo remains a still picture.
void Player::createHalo() {
    const Vec2 at = displayPosition();
    if (engine::Sprite* halo = createSprite("halo0100.png")) {
        halo->setPosition(at);
        if (engine::Animate* frames = createAnimate("halo01", 0, 7, 1.f / 6.f, false))
            halo->runAction(engine::RepeatForever::create(frames));
        halo->setVisible(false);
        addChild(halo);
        haloB_ = halo;
    }
    if (engine::Sprite* halo = createSprite("halo0000.png")) {
        halo->setPosition(at);
        if (engine::Animate* frames = createAnimate("halo00", 0, 8, 1.f / 6.f, false))
            halo->runAction(engine::RepeatForever::create(frames));
        halo->setVisible(false);
        addChild(halo);
        haloA_ = halo;
    }
}

void Player::halo1() {
    if (isPlayer1_) Audio::sharedAudio()->playEffect("sound/superClick.mp3");
    if (haloA_) haloA_->setVisible(true);
    if (haloB_) haloB_->setVisible(false);
}

void Player::halo2() {
    if (haloA_) haloA_->setVisible(false);
    if (haloB_) haloB_->setVisible(true);
    // Besides marking the charge, this makes jump refuse until floor contact clears the flag.
    airborne_ = true;
}

void Player::removeHalo() {
    if (haloA_) haloA_->setVisible(false);
    if (haloB_) haloB_->setVisible(false);
}

void Player::setHaloVisible(bool) {}

void Player::setBodyColor(Node* node, const engine::Color3B& color) {
    engine::log("set body color %d,color(%d,%d,%d)", static_cast<int>(reinterpret_cast<intptr_t>(node)), color.r,
                color.g, color.b);
    if (!node) return;
    // Each sprite child is coloured before its own children, which reaches nested parts such as
    // the racket under hand and arm. The shuttlecock in the hand is a child of the base sprite and
    // is coloured too.
    for (Node* child : node->getChildren()) {
        if (!dynamic_cast<engine::Sprite*>(child)) continue;
        child->setColor(color);
        setBodyColor(child, color);
    }
}

void Player::changeColor(Node*, void* color) {
    tinted_ = true;
    // The untyped pointer must refer to an engine::Color3B. With null no colour changes, though
    // the figure still counts as tinted.
    if (color) setBodyColor(getDisplayNode(), *static_cast<const engine::Color3B*>(color));
}

void Player::setVisible(bool visible) {
    GB2Node::setVisible(visible);
    if (shadow_) shadow_->setVisible(visible);
}

void Player::showTip() {
    Node* base = getDisplayNode();
    engine::Sprite* tip = createSprite("1player.png");
    if (!base || !tip) return;
    tip->setPosition(0.f, 220.f);
    tip->setScale(0.1f);
    base->addChild(tip);
    // The tip waits 1 s at a tenth of its size, grows for 0.3 s, stays 3 s and fades in 0.5 s, 4.8
    // s in all.
    tip->runAction(engine::Sequence::create({engine::DelayTime::create(1.f), engine::ScaleTo::create(0.3f, 1.f),
                                             engine::DelayTime::create(3.f), engine::FadeOut::create(0.5f)}));
}

void Player::setKickoff(bool kickoff) {
    if (handShuttlecock_) handShuttlecock_->setVisible(kickoff);
}

// --- movement and attributes --------------------------------------------------------------

// The chances are reckoned in double, like u: in float 0.6 and 0.7 come out a little high
// or low, and the draws just beside them would land on the wrong side.
bool Player::hitSuccess() {
    // Each skill step adds 0.05: skill value 2 gives 0.7, and from 8 on the return always
    // succeeds, as u stays below 1.
    const double chance = static_cast<double>(skillType_) / 20.0 + 0.6;
    return chance > uniformDraw();
}

void Player::checkJump() {
    if (isPlayer1_) {
        // Player 1 takes no draw, so this call leaves the match's random stream where it was.
        jumpAllowed_ = true;
        return;
    }
    // Skill value 0 gives 0.25 and value 3 gives 0.4.
    const double chance = static_cast<double>(skillType_ + 1) / 20.0 + 0.2;
    const double u = uniformDraw();
    engine::log("jump random %.2f", u);
    jumpAllowed_ = chance >= u;
}

void Player::jump() {
    if (airborne_ || !jumpAllowed_) return;
    b2Body* body = getBody();
    if (body && body->GetType() != b2_staticBody) {
        // This replaces the whole velocity, so sideways speed is dropped as well; steps move the
        // figure by placing it instead.
        setLinearVelocity(b2Vec2(0.f, 20.f));
        body->SetAwake(true);
    }
    airborne_ = true;
}

void Player::moveLeft(float dt, float limit, bool clamped) {
    // Tested before the pose change, so a stunned figure does not start running on the spot.
    if (stunned_) return;
    setType(PLAYER_RUN);
    // speed_ is in points per sixtieth of a second: speed 5 with dt 1/60 gives 5 points.
    // speedScale_ counts only for unclamped steps, while a clamped step is cut to the size of
    // limit, so a limit of -3 gives 3 points.
    float d = clamped ? speed_ * dt * 60.f : speedScale_ * speed_ * dt * 60.f;
    if (clamped && d > std::fabs(limit)) d = std::fabs(limit);
    const float newX = displayPosition().x - d;
    // In a window 960 wide, player 1 may go down to 60 and player 2 down to 520, which keeps both
    // off the net at 480. A step past the bound is dropped, not shortened: from 62, a step of 5
    // leaves the figure at 62.
    const float lowest = windowSize_.width / 2.f + (isPlayer1_ ? -420.f : 40.f);
    if (newX < lowest) return;
    stepTo(newX);
}

void Player::moveRight(float dt, float limit, bool clamped) {
    if (stunned_) return;
    setType(PLAYER_RUN);
    float d = clamped ? speed_ * dt * 60.f : speedScale_ * speed_ * dt * 60.f;
    if (clamped && d > std::fabs(limit)) d = std::fabs(limit);
    const float newX = displayPosition().x + d;
    // The right bounds mirror those of moveLeft: in a window 960 wide, 440 for player 1 and 900
    // for player 2.
    const float highest = windowSize_.width / 2.f + (isPlayer1_ ? -40.f : 420.f);
    if (newX > highest) return;
    stepTo(newX);
}

void Player::stepTo(float newX) {
    if (!canMove(newX)) return;
    // The body takes metres, so the display position in points is divided. The height is carried
    // over, so a step during a jump does not change it.
    setTransform(b2Vec2(newX / gbox2d::kPointsPerMetre, displayPosition().y / gbox2d::kPointsPerMetre), 0.f);
}

bool Player::canMove(float x) const {
    if (!skillEffect_) return true;
    // The target is tested, not the path. With an effect at 300, targets from 220 to 380 are
    // refused, both ends included, so a figure standing at the effect is held there in both
    // directions.
    return std::fabs(x - skillEffect_->getPositionX()) > 80.f;
}

void Player::update(float) {
    updateShadow();
    const Vec2 at = displayPosition();
    const Vec2 above(at.x, at.y + 55.f);
    // Only a visible halo is moved, and halo A goes first if both show. A halo that has just been
    // switched on takes its place at the next update.
    if (haloA_ && haloA_->isVisible()) haloA_->setPosition(above);
    else if (haloB_ && haloB_->isVisible()) haloB_->setPosition(above);
}

void Player::updateDisplayFromPhysics(float dt) {
    // While the flag is off the picture stays put, although the body may go on moving.
    if (physicsSync_) GB2Node::updateDisplayFromPhysics(dt);
}

void Player::beginContactWithScreenWall(gbox2d::GB2Node*, gbox2d::GB2Collision*) { airborne_ = false; }

void Player::readyKickOff() {
    removeBananas();
    resumeSpeed();
    // Set after resumeSpeed, so the serve starts at normal scale whatever that call leaves behind.
    speedScale_ = 1.f;
}

void Player::readySuperHit() {
    if (!handShuttlecock_) return;
    handShuttlecock_->setVisible(true);
    // A quarter turn from the resting 45 degrees set in initPlayer; finishSuperHit turns it back.
    handShuttlecock_->setRotation(135.f);
}

void Player::finishSuperHit() {
    // Done before the null test, so the halos go out even when there is no shuttlecock in the
    // hand.
    removeHalo();
    if (!handShuttlecock_) return;
    handShuttlecock_->setVisible(false);
    handShuttlecock_->setRotation(45.f);
}
