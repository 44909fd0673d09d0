// GB2Node.cpp: body creation, shapes and filters, body forwards and display sync of a
// physics node.
#include "GBox2d/GB2Node.h"

#include <cmath>
#include <cstring>

#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>
#include <portable_math.h>

#include "GBox2d/GB2Engine.h"
#include "GBox2d/GB2ShapeCache.h"
#include "engine/core/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "physics-ext/b2WorldControllers.h"

namespace gbox2d {
namespace {
constexpr const char* kSource = "Classes/GBox2d/GB2Node";
// 180 divided by pi, so a quarter turn of 1.5708 radians becomes 90 degrees.
constexpr float kDegreesPerRadian = 57.29578f;

// Equal as stored: 0 and -0 differ (a dump prints them apart), a NaN equals itself.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

// --- creation ---------------------------------------------------------------------------

GB2Node* GB2Node::node() {
    // Runs init alone, so the node knows its world but has no body and no display yet.
    return engine::initAutoreleased(new GB2Node(), &GB2Node::init);
}

GB2Node* GB2Node::nodeFromShapeNameandSprite(const char* shapeName, b2BodyType type, engine::Node* display) {
    return engine::initAutoreleased(new GB2Node(), &GB2Node::initWithShapeNameAndSprite, shapeName, type, display);
}

GB2Node* GB2Node::initWithNode(engine::Node* display) {
    // With a null shape name the body starts without fixtures and touches nothing until some are
    // added, for example by setBodyShape or addBoxFrom.
    return nodeFromShapeNameandSprite(nullptr, b2_dynamicBody, display);
}
GB2Node* GB2Node::initWithDynamicBody(const char* shapeName, engine::Node* display) {
    return nodeFromShapeNameandSprite(shapeName, b2_dynamicBody, display);
}
GB2Node* GB2Node::initWithStaticBody(const char* shapeName, engine::Node* display) {
    return nodeFromShapeNameandSprite(shapeName, b2_staticBody, display);
}
GB2Node* GB2Node::initWithKinematicBody(const char* shapeName, engine::Node* display) {
    return nodeFromShapeNameandSprite(shapeName, b2_kinematicBody, display);
}

GB2Node* GB2Node::fromBody(const b2Body* body) {
    if (!body) return nullptr;
    // The user data is cast without a check of its type, so a body in this world may carry only a
    // GB2Node pointer or zero there. Zero comes back as null, which callers treat as a body
    // without a node.
    return reinterpret_cast<GB2Node*>(const_cast<b2Body*>(body)->GetUserData().pointer);
}

void GB2Node::setBodyNode(b2Body* body, GB2Node* node) {
    if (body) body->GetUserData().pointer = reinterpret_cast<uintptr_t>(node);
}

// The destructor does not clear the body's user data. A body still in the world would go on naming
// this node, so destroyBody, or setBodyNode with null, has to come before the last release.
GB2Node::~GB2Node() {
    // The body belongs to the world and the display node to its layer; only our own
    // references go.
    if (displayNode_) displayNode_->release();
    if (name_) name_->release();
}

bool GB2Node::init() {
    // Asking for the shared engine builds it, and its world, if none exists yet. The pointer is
    // kept in the node, and GB2Engine::deleteME sets it to null for nodes it finds through their
    // bodies.
    world_ = GB2Engine::sharedInstance()->getworld();
    deleteLater_ = false;
    objTag_ = -1;
    animPhase_ = 0;
    return true;
}

bool GB2Node::initWithShapeNameAndSprite(const char* shapeName, b2BodyType type, engine::Node* display) {
    // A subclass's init runs here too, but its answer does not stop the body: every actor
    // gets its body, display and shape whatever its own set-up said.
    init();
    // Without a world, or inside its step, the node is still made, with a display but no body, and
    // the result is still true. Later calls therefore have to test body_.
    if (world_ && worldUnlocked("initWithShapeNameAndSprite")) {
        b2BodyDef def;
        def.type = type;
        def.userData.pointer = reinterpret_cast<uintptr_t>(this);
        body_ = world_->CreateBody(&def);
    }
    // The display goes in before the shape because setBodyShape also sets the display's anchor
    // point.
    setDisplayNode(display);
    if (shapeName) setBodyShape(shapeName);
    return true;
}

bool GB2Node::worldUnlocked(const char* function) const {
    // Contact handlers run inside the step, where Box2D does not allow bodies or fixtures to be
    // created or destroyed. Without a world the answer is true, so callers test body_ or world_
    // themselves. The function name passed in is what tells the reports apart, as the line number
    // is the same for each.
    if (world_ && world_->IsLocked()) {
        engine::assertReport("the physics world is locked inside its step", kSource, function, __LINE__);
        return false;
    }
    return true;
}

// --- own virtual operations -------------------------------------------------------------

void GB2Node::setDisplayNode(engine::Node* display) { engine::assignRetained(displayNode_, display); }

void GB2Node::setName(engine::String* name) { engine::assignRetained(name_, name); }

// GB2Engine::update calls this once per node after the step. It reads the node's own body_,
// whichever of its bodies was met first in the world's list.
void GB2Node::updateDisplayFromPhysics(float) {
    if (!displayNode_ || !body_) return;
    const b2Vec2& origin = body_->GetPosition();
    // At 32 points per metre a body at (2, 3.5) is shown at (64, 112).
    const engine::Vec2 place(origin.x * kPointsPerMetre, origin.y * kPointsPerMetre);
    // A display already showing the body's place and angle (a body at rest, the net, the
    // floor) is left as it is: setting the same values would only mark its transform stale.
    if (!sameBits(displayNode_->getPosition().x, place.x) || !sameBits(displayNode_->getPosition().y, place.y))
        displayNode_->setPosition(place);
    const b2Rot& q = body_->GetTransform().q;
    // The angle is a function of the rotation alone: worked out again only when it turned
    // (figures never turn, the net and the floor never move), the same value either way.
    if (!(q.s == syncedRot_.s && q.c == syncedRot_.c)) {
        syncedRot_ = q;
        // The sign flips because the body's angle grows counterclockwise and the display's the
        // other way: s = 1, c = 0 is a quarter turn and gives -90 degrees.
        syncedDegrees_ = -(pmath::atan2(q.s, q.c) * kDegreesPerRadian);
    }
    // The comparison is with the display's present rotation, not the last one written, so a
    // rotation set on the display by other code is replaced at the next sync.
    if (!sameBits(displayNode_->getRotation(), syncedDegrees_)) displayNode_->setRotation(syncedDegrees_);
}

b2Fixture* GB2Node::createFixture(const b2FixtureDef* def) {
    // Null means that nothing was added, so callers that use the fixture must test the result.
    if (!body_ || !def || !def->shape || !worldUnlocked("createFixture")) return nullptr;
    return body_->CreateFixture(def);
}

// --- shape and fixtures -----------------------------------------------------------------

void GB2Node::setBodyShape(const char* shapeName) {
    // The new shape replaces the old fixtures instead of joining them, including boxes added by
    // addBoxFrom. Inside the step the old shape stays whole.
    if (!body_ || !worldUnlocked("setBodyShape")) return;
    while (b2Fixture* fixture = body_->GetFixtureList()) body_->DestroyFixture(fixture);
    // A null name is a way to strip the body: its fixtures are gone and the display keeps its
    // anchor.
    if (!shapeName) return;
    GB2ShapeCache* cache = GB2ShapeCache::sharedGB2ShapeCache();
    cache->addFixturesToBody(body_, shapeName);
    // Only the display present now gets the shape's anchor; one set later keeps its own until the
    // shape is set again.
    if (displayNode_) displayNode_->setAnchorPoint(cache->anchorPointForShape(shapeName));
}

void GB2Node::addBoxFrom(const b2Vec2& from, const b2Vec2& to) {
    b2PolygonShape box;
    // SetAsBox takes half extents, so the box is centred on `from` and `to` is one corner: from
    // (1, 1) to (3, 2) covers x from -1 to 3 and y from 0 to 2, in the body's coordinates.
    box.SetAsBox(to.x - from.x, to.y - from.y, from, 0.0f);
    b2FixtureDef def;
    def.shape = &box;
    // Zero density adds no mass to the body. Box2D clones the shape when it creates the fixture,
    // so the local box may go out of scope.
    def.density = 0.0f;
    createFixture(&def);
}

// --- collision filter -------------------------------------------------------------------

template <typename Change>
void GB2Node::changeFilter(const engine::String* id, Change change) {
    // A null id changes every fixture of the body; otherwise only those whose id equals it.
    if (!body_) return;
    for (b2Fixture* fixture = body_->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        if (id) {
            // Fixture ids are the shape file's text objects; fixtures without one never match.
            const auto* fixtureId = reinterpret_cast<const engine::String*>(fixture->GetUserData().pointer);
            if (!fixtureId || !fixtureId->isEqual(id)) continue;
        }
        // The filter is changed as a copy and written back through SetFilterData, which also makes
        // Box2D filter the fixture's existing contacts again. Bits the change does not touch keep
        // their values.
        b2Filter filter = fixture->GetFilterData();
        change(filter);
        fixture->SetFilterData(filter);
    }
}

void GB2Node::setCollisionCategoryBits(uint16_t bits, const engine::String* id) {
    changeFilter(id, [bits](b2Filter& f) { f.categoryBits = bits; });
}
void GB2Node::addCollisionCategoryBits(uint16_t bits, const engine::String* id) {
    // The operators work on int, hence the cast back to 16 bits. Adding 0x0004 to 0x0001 gives
    // 0x0005.
    changeFilter(id, [bits](b2Filter& f) { f.categoryBits = static_cast<uint16>(f.categoryBits | bits); });
}
void GB2Node::clrCollisionCategoryBits(uint16_t bits, const engine::String* id) {
    // Only the given bits are cleared: 0x0007 without 0x0002 leaves 0x0005.
    changeFilter(id, [bits](b2Filter& f) { f.categoryBits = static_cast<uint16>(f.categoryBits & ~bits); });
}
void GB2Node::setCollisionMaskBits(uint16_t bits, const engine::String* id) {
    // The mask names the categories this fixture accepts. Two fixtures collide only if each one's
    // mask accepts the other's category, unless a shared group decides.
    changeFilter(id, [bits](b2Filter& f) { f.maskBits = bits; });
}
void GB2Node::addCollisionMaskBits(uint16_t bits, const engine::String* id) {
    changeFilter(id, [bits](b2Filter& f) { f.maskBits = static_cast<uint16>(f.maskBits | bits); });
}
void GB2Node::clrCollisionMaskBits(uint16_t bits, const engine::String* id) {
    changeFilter(id, [bits](b2Filter& f) { f.maskBits = static_cast<uint16>(f.maskBits & ~bits); });
}
void GB2Node::setCollisionGroupIndex(int group) {
    // Fixtures with the same non-zero group skip the category and mask test: a positive group
    // always collides, a negative one never does. Box2D stores 16 bits, so keep the value within
    // -32768 to 32767.
    changeFilter(nullptr, [group](b2Filter& f) { f.groupIndex = static_cast<int16>(group); });
}

// --- body state -------------------------------------------------------------------------

void GB2Node::setBodyType(b2BodyType type) {
    // Changing the type destroys the body's contacts, which Box2D does not allow inside the step;
    // the call is then reported and dropped, not postponed.
    if (body_ && worldUnlocked("setBodyType")) body_->SetType(type);
}
void GB2Node::setActive(bool active) {
    if (body_ && worldUnlocked("setActive")) body_->SetEnabled(active);
}
bool GB2Node::active() const { return body_ && body_->IsEnabled(); }
bool GB2Node::awake() const { return body_ && body_->IsAwake(); }
void GB2Node::setBullet(bool bullet) {
    if (body_) body_->SetBullet(bullet);
}
void GB2Node::setFixedRotation(bool fixed) {
    if (!body_) return;
    body_->SetFixedRotation(fixed);
    // Mass and inertia are worked out from the fixtures again, with no inertia while rotation is
    // fixed. A mass set on the body by hand is lost here.
    body_->ResetMassData();
}
void GB2Node::setLinearDamping(float damping) {
    if (body_) body_->SetLinearDamping(damping);
}
void GB2Node::setAngularDamping(float damping) {
    if (body_) body_->SetAngularDamping(damping);
}
float GB2Node::mass() const { return body_ ? body_->GetMass() : 0.0f; }
b2Vec2 GB2Node::worldCenter() const { return body_ ? body_->GetWorldCenter() : b2Vec2_zero; }
b2Vec2 GB2Node::physicsPosition() const { return body_ ? body_->GetPosition() : b2Vec2_zero; }
float GB2Node::angle() const {
    if (!body_) return 0.0f;
    const b2Rot& q = body_->GetTransform().q;
    // The result lies between -pi and pi, so full turns are lost: a body turned by 3*pi/2 reads
    // -pi/2. Setters that pass angle() back to the body write this reduced value.
    return pmath::atan2(q.s, q.c);
}
b2Vec2 GB2Node::linearVelocity() const { return body_ ? body_->GetLinearVelocity() : b2Vec2_zero; }

void GB2Node::setLinearVelocity(const b2Vec2& velocity) {
    if (!body_ || body_->GetType() == b2_staticBody) return;
    // A zero velocity does not wake a sleeping body, so stopping one that already rests leaves it
    // asleep.
    if (velocity.x != 0.0f || velocity.y != 0.0f) body_->SetAwake(true);
    body_->SetLinearVelocity(velocity);
}

void GB2Node::setAngularVelocity(float omega) {
    if (!body_ || body_->GetType() == b2_staticBody) return;
    if (omega != 0.0f) body_->SetAwake(true);
    body_->SetAngularVelocity(omega);
}

void GB2Node::applyLinearImpulse(const b2Vec2& impulse, const b2Vec2& point) {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // The point is in world coordinates; an impulse away from the centre of mass also turns the
    // body. The velocity changes at once, and the last argument wakes a sleeping body.
    body_->ApplyLinearImpulse(impulse, point, true);
}

void GB2Node::applyForce(const b2Vec2& force, const b2Vec2& point) {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Unlike an impulse, a force is gathered and acts during the next step, so a lasting push has
    // to be applied again for every step.
    body_->ApplyForce(force, point, true);
}

void GB2Node::setTransform(const b2Vec2& position, float angle) {
    // The display is not moved here; it follows at the next sync.
    if (body_ && worldUnlocked("setTransform")) body_->SetTransform(position, angle);
}

void GB2Node::setAngle(float angle) {
    if (body_) setTransform(body_->GetPosition(), angle);
}

void GB2Node::setPhysicsPosition(const b2Vec2& position) {
    // The display moves at once, even while the engine is paused. Inside the step only the display
    // moves, and the next sync takes it back to the body's place.
    if (displayNode_)
        displayNode_->setPosition(engine::Vec2(position.x * kPointsPerMetre, position.y * kPointsPerMetre));
    if (body_) setTransform(position, angle());
}

void GB2Node::setBodyAndType(const char* shapeName, b2BodyType type, const b2Vec2& position) {
    // A null shapeName removes the fixtures rather than keeping the old ones. The body's angle is
    // kept. Inside the step the shape, type and position changes are each refused and reported.
    setBodyShape(shapeName);
    setBodyType(type);
    setPhysicsPosition(position);
}
void GB2Node::setDynamicBody(const char* shapeName, const b2Vec2& position) {
    setBodyAndType(shapeName, b2_dynamicBody, position);
}
void GB2Node::setStaticBody(const char* shapeName, const b2Vec2& position) {
    setBodyAndType(shapeName, b2_staticBody, position);
}
void GB2Node::setKinematicBody(const char* shapeName, const b2Vec2& position) {
    setBodyAndType(shapeName, b2_kinematicBody, position);
}

float GB2Node::widthInM() const {
    return displayNode_ ? displayNode_->getContentSize().width * kMetresPerPoint : 0.0f;
}

// --- display side -----------------------------------------------------------------------

void GB2Node::setDisplayPosition(const engine::Vec2& position) {
    if (displayNode_) displayNode_->setPosition(position);
    // The body has to move too, or the next sync would put the display back. A display position of
    // (64, 32) places the body at (2, 1) metres.
    if (body_) setTransform(b2Vec2(position.x * kMetresPerPoint, position.y * kMetresPerPoint), angle());
}

engine::Vec2 GB2Node::displayPosition() const {
    return displayNode_ ? displayNode_->getPosition() : engine::Vec2();
}

void GB2Node::setDisplayFrame(engine::SpriteFrame* frame) {
    // A missing display, or one that is not a Sprite, makes the cast null and the call does
    // nothing.
    if (auto* sprite = dynamic_cast<engine::Sprite*>(displayNode_)) {
        if (frame) sprite->setDisplayFrame(frame);
    }
}

void GB2Node::setDisplayFrameNamed(const std::string& name) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    // An unknown name is logged and the present picture stays.
    if (!frame) {
        engine::log("GB2Node: no sprite frame named %s", name.c_str());
        return;
    }
    setDisplayFrame(frame);
}

engine::Action* GB2Node::runAction(engine::Action* action) {
    // Actions run on the display alone. An action that moves or turns it is overridden by the next
    // sync while the node has a body.
    return displayNode_ ? displayNode_->runAction(action) : nullptr;
}
void GB2Node::stopAction(engine::Action* action) {
    if (displayNode_) displayNode_->stopAction(action);
}
void GB2Node::stopAllActions() {
    if (displayNode_) displayNode_->stopAllActions();
}
void GB2Node::setScale(float scale) {
    // Only the picture is scaled; the fixtures keep their size.
    if (displayNode_) displayNode_->setScale(scale);
}
void GB2Node::setVisible(bool visible) {
    // A hidden node still has its body, so it goes on colliding.
    if (displayNode_) displayNode_->setVisible(visible);
}

void GB2Node::setParent(engine::Node* parent) {
    if (!parent || !displayNode_) return;
    parent->addChild(displayNode_, displayNode_->getZOrder(), displayNode_->getTag());
}

void GB2Node::setParent(engine::Node* parent, float z) {
    if (!parent || !displayNode_) return;
    // The fraction is cut toward zero, so 2.9 becomes 2 and -1.5 becomes -1. This overload passes
    // no tag, while the other keeps the display's own order and tag.
    parent->addChild(displayNode_, static_cast<int>(z));
}

void GB2Node::deleteNow() {
    if (displayNode_) {
        // The display leaves its parent while this node still holds a reference to it; that
        // reference goes next. The node itself is not released here.
        displayNode_->removeFromParentAndCleanup(true);
        setDisplayNode(nullptr);
    }
    destroyBody();
}

void GB2Node::destroyBody() {
    // Refused inside the step, with body_ kept, so that a later call can still destroy it. Only
    // the node's own body goes; other bodies that name this node stay in the world.
    if (!body_ || !world_ || !worldUnlocked("destroyBody")) return;
    // Through the controller set, so that a body without fixtures loses its links too.
    b2WorldControllers::DestroyBody(world_, body_);
    // Cleared so that a second call, or a late call to another method, finds no body instead of a
    // destroyed one.
    body_ = nullptr;
}

}  // namespace gbox2d
