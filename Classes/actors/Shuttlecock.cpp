// Shuttlecock.cpp: the two bodies and their joint, the tail, placement and launch, and the
// contact rules that sound the net and decide points.
#include "actors/Shuttlecock.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>

#include <cmath>
#include <portable_math.h>

#include "GBox2d/GB2ContactCallback.h"
#include "Shared/Tools.h"
#include "actors/BallNet.h"
#include "actors/ScreenWall.h"
#include "data/PublicData.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/nodes/MotionStreak.h"
#include "engine/core/NotificationCenter.h"
#include "engine/nodes/Sprite.h"

namespace {

using gbox2d::registerContactHandler;

// Flies the shuttlecock as two jointed dynamic bodies and turns their contacts into net movement
// and points. A launch gives its velocity to the cork, the joint pulls the feathered body after
// it, and the tail is placed from the feathered body. The floor handler and the check after each
// physics update both ask mayDecide() before calling decidePoint(), and the shared pointDecided
// flag keeps one landing from scoring twice. Nothing here clears that flag, so it must be reset
// before the next point. The constants below exist to register the handlers during static
// initialisation.
const bool kNetHandler =
    registerContactHandler<Shuttlecock>("Shuttlecock::beginContactWithBallNet", &Shuttlecock::beginContactWithBallNet);
const bool kPlayerHandler =
    registerContactHandler<Shuttlecock>("Shuttlecock::beginContactWithPlayer", &Shuttlecock::beginContactWithPlayer);
const bool kRacketHandler =
    registerContactHandler<Shuttlecock>("Shuttlecock::beginContactWithRacket", &Shuttlecock::beginContactWithRacket);
const bool kFloorHandler = registerContactHandler<Shuttlecock>("Shuttlecock::beginContactWithScreenWall",
                                                               &Shuttlecock::beginContactWithScreenWall);

// Bodies must not be moved, switched or created while the world is inside its step.
bool unlocked(const b2Body* body) { return body && !body->GetWorld()->IsLocked(); }

}  // namespace

Shuttlecock* Shuttlecock::create() {
    return engine::initAutoreleased(new Shuttlecock(), &Shuttlecock::initShuttlecock);
}

Shuttlecock::~Shuttlecock() = default;

bool Shuttlecock::initShuttlecock() {
    if (!init()) return false;
    initWithShapeNameAndSprite("shuttlecock2", b2_dynamicBody, createSprite("shuttlecock2.png"));
    b2Body* body = getBody();
    b2World* world = getWorld();
    // Box2D allows no body or joint to be created during a step, so a locked world has to end the
    // set-up before the cork is made.
    if (!body || !world || world->IsLocked()) {
        engine::logError("Shuttlecock: no body in a free world, nothing to fly");
        return false;
    }

    b2BodyDef corkDef;
    corkDef.type = b2_dynamicBody;
    corkBody_ = world->CreateBody(&corkDef);

    // The feathers and the cork share the figures' group: hits are decided by distance, so
    // the shuttlecock never touches a figure's body.
    setCollisionGroupIndex(-1);
    b2CircleShape cork;
    cork.m_radius = kCorkRadius;
    b2FixtureDef corkFixture;
    corkFixture.shape = &cork;
    // With the radius of 0.3125 m this gives a mass of 2 x pi x 0.3125 squared, about 0.61 kg. The
    // cork's share of the total mass decides how much of a launch survives once the joint drags
    // the feathers along.
    corkFixture.density = 2.f;
    corkFixture.friction = 0.f;
    corkFixture.restitution = 0.f;
    corkFixture.isSensor = false;
    corkFixture.filter.categoryBits = 1;
    corkFixture.filter.maskBits = 0xFFFF;
    corkFixture.filter.groupIndex = -1;
    corkBody_->CreateFixture(&corkFixture);

    // Initialize() converts the world anchor to local ones from where both bodies stand now, so
    // neither may be moved between the cork's creation and this call. The cork has a single
    // centred circle, so its centre of mass is its own origin.
    b2RevoluteJointDef joint;
    joint.Initialize(body, corkBody_, corkBody_->GetWorldCenter());
    joint.collideConnected = false;
    world->CreateJoint(&joint);
    setBodyNode(body, this);
    // The cork names this node too, so GB2Node::fromBody() leads to the shuttlecock from either
    // body.
    setBodyNode(corkBody_, this);

    createTail();
    // Comes after createTail() because the override hides the streak as well; called earlier, it
    // would find tail_ still null.
    setVisible(false);
    return true;
}

// The body's up axis turned by the angle is (-sin, cos). An origin of (10, 5) metres gives (320,
// 200) points at angle 0, and (280, 160) after a quarter turn.
engine::Vec2 Shuttlecock::tailPoint(const b2Vec2& origin, float angle) {
    return engine::Vec2(origin.x * gbox2d::kPointsPerMetre - kTailOffset * pmath::sin(angle),
                        origin.y * gbox2d::kPointsPerMetre + kTailOffset * pmath::cos(angle));
}

// A missing picture is not fatal: tail_ stays null, and the code that moves or shows the tail
// tests for that.
void Shuttlecock::createTail() {
    tail_ = engine::MotionStreak::create(0.2f, 14.f, 20.f, engine::Color3B::white(), "shuttlecockeff.png");
    if (!tail_) {
        engine::log("Shuttlecock: no tail picture shuttlecockeff.png, flying without a tail");
        return;
    }
    tail_->setPosition(getLocationX(), getLocationY());
    addChild(tail_);
    tail_->setBlendFunc(engine::BlendFunc::additive());
}

void Shuttlecock::setVisible(bool visible) {
    GB2Node::setVisible(visible);
    if (tail_) tail_->setVisible(visible);
}

void Shuttlecock::updateDisplayFromPhysics(float dt) {
    GB2Node::updateDisplayFromPhysics(dt);
    if (tail_ && getBody()) tail_->setPosition(tailPoint(getBody()->GetPosition(), angle()));
    // A landing that began while it could not count (a hit in progress, or held) and that
    // still lies on the floor counts now: Box2D reports a contact's begin only once, so
    // without this a shuttlecock at rest on the floor would leave the point undecided.
    if (mayDecide() && touchesFloor()) decidePoint();
}

bool Shuttlecock::touchesFloor() const {
    for (const b2Body* body : {getBody(), getCorkBody()}) {
        if (!body) continue;
        for (const b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
            const b2Contact* contact = edge->contact;
            // Box2D lists a contact as soon as two fixtures' bounding boxes overlap, so without
            // IsTouching() a shuttlecock just above the floor would already count as landed.
            if (!contact->IsTouching() || !contact->IsEnabled()) continue;
            if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) continue;
            if (dynamic_cast<ScreenWall*>(gbox2d::GB2Node::fromBody(edge->other))) return true;
        }
    }
    return false;
}

// Both bodies take the same transform because the joint pins the cork to the main body's origin.
// Moving one alone would leave the joint stretched, and the solver would jerk them together in the
// next step.
void Shuttlecock::setTransform(b2Vec2 position, float angle) {
    GB2Node::setTransform(position, angle);
    if (b2Body* cork = getCorkBody(); unlocked(cork)) cork->SetTransform(position, angle);
    if (tail_ && getBody()) {
        tail_->setPosition(tailPoint(getBody()->GetPosition(), this->angle()));
        // Resetting after the move drops the old trail, which would otherwise be drawn as a streak
        // from the previous place to the new one.
        tail_->reset();
    }
}

// Clearing the main body's speed keeps the last flight from leaking into the new one. The joint
// then shares the cork's momentum between both bodies, so the flight settles below the speed given
// here.
void Shuttlecock::setLinearVelocity(const b2Vec2& velocity) {
    if (b2Body* body = getBody()) {
        if (body->GetType() != b2_staticBody) body->SetLinearVelocity(b2Vec2_zero);
    }
    if (b2Body* cork = getCorkBody(); cork && cork->GetType() != b2_staticBody) {
        if (velocity.x != 0.f || velocity.y != 0.f) cork->SetAwake(true);
        cork->SetLinearVelocity(velocity);
    }
}

// Gives 0 once the cork is gone, which a caller cannot tell from a real place at the origin; 16
// metres reads as 512 points.
float Shuttlecock::getLocationX() const {
    const b2Body* cork = getCorkBody();
    return cork ? cork->GetPosition().x * gbox2d::kPointsPerMetre : 0.f;
}

float Shuttlecock::getLocationY() const {
    const b2Body* cork = getCorkBody();
    return cork ? cork->GetPosition().y * gbox2d::kPointsPerMetre : 0.f;
}

// Box2D destroys a body's contacts when it is disabled, so a floor touch starts afresh after
// switching on again. The held_ flag follows the request itself, whether or not the bodies could
// be switched.
void Shuttlecock::setActive(bool active) {
    GB2Node::setActive(active);
    if (b2Body* cork = getCorkBody(); unlocked(cork)) cork->SetEnabled(active);
    held_ = !active;
}

// Leaves held_ and pointDecided as they are; both must be false before a landing can count.
void Shuttlecock::readyKickOff() {
    alive_ = true;
    setLinearVelocity(b2Vec2_zero);
}

// --- contact handlers ---------------------------------------------------------------------

void Shuttlecock::beginContactWithBallNet(gbox2d::GB2Node* other, gbox2d::GB2Collision*) {
    if (auto* net = dynamic_cast<BallNet*>(other)) net->playNetAction();
}

void Shuttlecock::beginContactWithPlayer(gbox2d::GB2Node*, gbox2d::GB2Collision*) {
    engine::log("beginContactWithPlayer----------------->");
}

void Shuttlecock::beginContactWithRacket(gbox2d::GB2Node*, gbox2d::GB2Collision*) {
    const PublicData* data = PublicData::sharedCenter();
    if (alive_ && !data->pointDecided && !data->hitInProgress)
        engine::log("Shuttlecock beginContactWithRacket----------------->");
}

bool Shuttlecock::mayDecide() const {
    const PublicData* data = PublicData::sharedCenter();
    return !data->pointDecided && !held_ && !data->hitInProgress;
}

void Shuttlecock::beginContactWithScreenWall(gbox2d::GB2Node*, gbox2d::GB2Collision*) {
    if (mayDecide()) decidePoint();
}

void Shuttlecock::decidePoint() {
    engine::log("Shuttlecock beginContactWithScreenWall----------------->");
    // Set before the notification goes out, so an observer that causes another landing check finds
    // the point already taken.
    PublicData::sharedCenter()->pointDecided = true;
    // With a width of 1024 the middle is 512: a landing at 600 posts PLAYER1WIN, one at 400 or
    // exactly 512 posts PLAYER2WIN.
    const float middle = engine::Director::getInstance()->getWinSize().width / 2.f;
    // Landing on player 2's half wins the point for player 1; the middle line is player 1's.
    engine::NotificationCenter::getInstance().postNotification(displayPosition().x > middle ? "PLAYER1WIN"
                                                                                            : "PLAYER2WIN");
}
