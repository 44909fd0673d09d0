// GB2Node.h: a Box2D body paired with the display node that shows it; the base of every
// match actor (player, shuttlecock, racket, net, screen walls, banana).
//
// The physics node is itself a scene-graph node that a layer may hold as a child, but it
// draws nothing: adding it to a layer adds its display node instead (see setParent), and
// the engine's update copies the body's place onto the display node every frame.
// Physics values are metres, kilograms, seconds and radians; display values are points,
// 32 points per metre; display rotations are degrees, clockwise.
#pragma once

#include <box2d/b2_body.h>
#include <box2d/b2_math.h>

#include <cstdint>
#include <string>

#include "GBox2d/GB2Object.h"
#include "engine/nodes/Node.h"
#include "engine/core/String.h"

class b2Fixture;
class b2World;
struct b2FixtureDef;

namespace engine {
class SpriteFrame;
}

namespace gbox2d {

// Points per metre between the world and the screen.
constexpr float kPointsPerMetre = 32.0f;
constexpr float kMetresPerPoint = 0.03125f;

class GB2Node : public engine::Node, public GB2Object {
public:
    // --- creation: each returns an autoreleased node, or null ---
    // A node without a body.
    static GB2Node* node();
    // A node with a body of `type`, the fixtures of `shapeName` (null: none) and `display`.
    static GB2Node* nodeFromShapeNameandSprite(const char* shapeName, b2BodyType type, engine::Node* display);
    // Shorthands that, despite their names, create new nodes.
    static GB2Node* initWithNode(engine::Node* display);
    static GB2Node* initWithDynamicBody(const char* shapeName, engine::Node* display);
    static GB2Node* initWithStaticBody(const char* shapeName, engine::Node* display);
    static GB2Node* initWithKinematicBody(const char* shapeName, engine::Node* display);

    // The node of a body (its user data), null for bodies without one.
    static GB2Node* fromBody(const b2Body* body);
    // Makes `body` report its contacts as `node`'s (null: as nobody's).
    static void setBodyNode(b2Body* body, GB2Node* node);

    ~GB2Node() override;

    // Binds the shared engine's world and resets the flags and tags.
    bool init() override;
    // The initialiser every actor calls on itself: init (through the virtual slot), a body
    // of `type` with Box2D's defaults at the origin, the display node, then the shape.
    // Always true, whatever init answered.
    bool initWithShapeNameAndSprite(const char* shapeName, b2BodyType type, engine::Node* display);

    const char* className() const override { return "GB2Node"; }

    // --- the node's own virtual operations ---
    virtual engine::Node* getDisplayNode() const { return displayNode_; }
    // Retains the new display node and releases the old one.
    virtual void setDisplayNode(engine::Node* display);
    virtual bool getDeleteLater() const { return deleteLater_; }
    // Asks the engine to remove display and body at the end of its current (or next) update.
    virtual void setDeleteLater(bool deleteLater) { deleteLater_ = deleteLater; }
    virtual b2World* getWorld() const { return world_; }
    virtual void setWorld(b2World* world) { world_ = world; }
    virtual b2Body* getBody() const { return body_; }
    virtual void setBody(b2Body* body) { body_ = body; }
    virtual int32_t getObjTag() const { return objTag_; }
    virtual void setObjTag(int32_t tag) { objTag_ = tag; }
    virtual int32_t getAnimPhase() const { return animPhase_; }
    virtual void setAnimPhase(int32_t phase) { animPhase_ = phase; }
    virtual engine::String* getName() const { return name_; }
    // Retains the new name and releases the old one.
    virtual void setName(engine::String* name);
    // Copies the body's origin (x 32) and angle (as clockwise degrees) onto the display
    // node; `dt` is not used here. Subclasses that override it call this version.
    virtual void updateDisplayFromPhysics(float dt);
    virtual b2Fixture* createFixture(const b2FixtureDef* def);

    const char* nameForObject() const override { return "GB2Node"; }

    // --- shape and fixtures ---
    // Replaces every fixture with those of the shape file's body `shapeName` and takes its
    // anchor point; null leaves the body without fixtures and the anchor as it was.
    void setBodyShape(const char* shapeName);
    b2Fixture* addFixture(const b2FixtureDef* def) { return createFixture(def); }
    // A density-0 box centred on `from` (metres) whose corner is `to`.
    void addBoxFrom(const b2Vec2& from, const b2Vec2& to);

    // --- collision filter; with an id only fixtures whose id has that text change ---
    void setCollisionCategoryBits(uint16_t bits, const engine::String* id = nullptr);
    void addCollisionCategoryBits(uint16_t bits, const engine::String* id = nullptr);
    void clrCollisionCategoryBits(uint16_t bits, const engine::String* id = nullptr);
    void setCollisionMaskBits(uint16_t bits, const engine::String* id = nullptr);
    void addCollisionMaskBits(uint16_t bits, const engine::String* id = nullptr);
    void clrCollisionMaskBits(uint16_t bits, const engine::String* id = nullptr);
    void setCollisionGroupIndex(int group);

    // --- body state (thin forwards; nothing or 0 without a body) ---
    void setBodyType(b2BodyType type);
    void setActive(bool active);
    bool active() const;
    bool awake() const;
    bool isAwake() const { return awake(); }
    void setBullet(bool bullet);
    void setFixedRotation(bool fixed);
    void setLinearDamping(float damping);
    void setAngularDamping(float damping);
    float mass() const;
    b2Vec2 worldCenter() const;       // metres
    b2Vec2 physicsPosition() const;   // metres, the body origin
    float angle() const;              // radians
    float getAngle() const { return angle(); }
    b2Vec2 linearVelocity() const;    // metres per second
    // Ignored for static bodies; a non-zero velocity wakes the body.
    void setLinearVelocity(const b2Vec2& velocity);
    // Radians per second; ignored for static bodies; non-zero wakes the body.
    void setAngularVelocity(float omega);
    // Dynamic bodies only; `point` is a world point in metres; wakes the body.
    void applyLinearImpulse(const b2Vec2& impulse, const b2Vec2& point);
    void applyForce(const b2Vec2& force, const b2Vec2& point);
    // Moves the body only; the display follows at the next engine update.
    void setTransform(const b2Vec2& position, float angle);
    void setAngle(float angle);
    // Places the display at once (x 32) and the body at `position` metres, keeping the angle.
    void setPhysicsPosition(const b2Vec2& position);
    void setBodyAndType(const char* shapeName, b2BodyType type, const b2Vec2& position);
    void setDynamicBody(const char* shapeName, const b2Vec2& position);
    void setStaticBody(const char* shapeName, const b2Vec2& position);
    void setKinematicBody(const char* shapeName, const b2Vec2& position);
    // The display node's content width in metres.
    float widthInM() const;

    // --- display side (points) ---
    // Places the display at `position` and the body there (/ 32), keeping the angle.
    void setDisplayPosition(const engine::Vec2& position);
    engine::Vec2 displayPosition() const;
    // Shows another frame on the display sprite (nothing when the display is no sprite).
    void setDisplayFrame(engine::SpriteFrame* frame);
    // The frame of that name from the sprite-frame cache; an unknown name changes nothing.
    void setDisplayFrameNamed(const std::string& name);

    // Timed actions move and animate the display node, not the body.
    engine::Action* runAction(engine::Action* action) override;
    void stopAction(engine::Action* action) override;
    void stopAllActions() override;
    void setScale(float scale) override;
    void setVisible(bool visible) override;
    // Adds the display node to `parent` with its own z-order and tag; the physics node
    // keeps no parent of its own. Null does nothing.
    void setParent(engine::Node* parent) override;
    // Adds the display node to `parent` at z-order `z` (truncated).
    void setParent(engine::Node* parent, float z);

    // Removes the display node (with cleanup) and destroys the body; does not release.
    void deleteNow();
    void destroyBody();

    // The engine's once-per-update mark: true the first time it is called with `update`.
    bool markSynced(uint64_t update) {
        if (syncedUpdate_ == update) return false;
        syncedUpdate_ = update;
        return true;
    }

    int32_t objectTag() const { return objectTag_; }
    void setObjectTag(int32_t tag) { objectTag_ = tag; }

protected:
    GB2Node() = default;

    // False (with an assertion report naming `function`) while the world is inside its
    // step, when bodies and fixtures must not be created or destroyed.
    bool worldUnlocked(const char* function) const;

private:
    template <typename Change>
    void changeFilter(const engine::String* id, Change change);

    engine::Node* displayNode_ = nullptr;
    bool deleteLater_ = false;
    b2World* world_ = nullptr;
    b2Body* body_ = nullptr;
    int32_t objTag_ = -1;
    int32_t animPhase_ = 0;
    engine::String* name_ = nullptr;
    int32_t objectTag_ = 0;
    // The body rotation last shown and its angle in display degrees.
    b2Rot syncedRot_{0.0f};
    float syncedDegrees_ = -0.0f;
    // The engine update that last synced this node.
    uint64_t syncedUpdate_ = 0;
};

}  // namespace gbox2d
