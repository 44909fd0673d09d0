// Shuttlecock.h: the shuttlecock: a feathered main body carrying the picture and the air
// drag, a small heavy cork pinned to its origin, and the streak of its tail; its floor
// contact ends the point.
//
// Positions are metres on the physics side (32 points per metre) and points on the screen.
// The hit rules launch it through the cork's velocity; the joint drags the feathers along,
// and the drag on the feathers turns it head first. The point-decided and hit-in-progress
// flags it reads and sets are the match-wide ones of the game data.
#pragma once

#include <box2d/b2_math.h>

#include "GBox2d/GB2Node.h"
#include "actors/SkillType.h"

class b2Body;

namespace engine {
class MotionStreak;
}

namespace gbox2d {
class GB2Collision;
}

class Shuttlecock : public gbox2d::GB2Node {
public:
    // Radius of the cork in metres (10 points).
    static constexpr float kCorkRadius = 0.3125f;
    // The tail's point trails this far behind the cork along the body's own up axis.
    static constexpr float kTailOffset = 40.f;

    // Hidden until a serve shows it; null when it cannot be built.
    static Shuttlecock* create();
    ~Shuttlecock() override;

    bool initShuttlecock();
    void createTail();

    const char* className() const override { return "Shuttlecock"; }
    const char* nameForObject() const override { return "Shuttlecock"; }

    void setVisible(bool visible) override;
    void updateDisplayFromPhysics(float dt) override;

    // --- own virtual operations ---
    // Both bodies to `position` (metres) with `angle` (radians); the tail starts anew there.
    virtual void setTransform(b2Vec2 position, float angle);
    virtual SkillType getSkillType() const { return skillType_; }
    virtual void setSkillType(SkillType type) { skillType_ = type; }
    virtual bool getAlive() const { return alive_; }
    virtual void setAlive(bool alive) { alive_ = alive; }

    // The main body stops (without waking); the cork takes the velocity (metres per second)
    // and pulls the main body along through the joint.
    void setLinearVelocity(const b2Vec2& velocity);
    // The cork's place in points: where the hit rules and the opponent see the shuttlecock.
    float getLocationX() const;
    float getLocationY() const;
    // Both bodies on or off; while off the shuttlecock is held and decides no point.
    void setActive(bool active);
    bool getHeld() const { return held_; }
    void setHeld(bool held) { held_ = held; }
    // Before a serve: alive again and at rest.
    void readyKickOff();

    // Null once the world has gone (the physics engine clears the node's world then).
    b2Body* getCorkBody() const { return getWorld() ? corkBody_ : nullptr; }
    engine::MotionStreak* getTail() const { return tail_; }

    // --- contact handlers ---
    void beginContactWithBallNet(gbox2d::GB2Node* other, gbox2d::GB2Collision* collision);
    void beginContactWithPlayer(gbox2d::GB2Node* other, gbox2d::GB2Collision* collision);
    void beginContactWithRacket(gbox2d::GB2Node* other, gbox2d::GB2Collision* collision);
    // Only the floor carries a wall node, so this is the shuttlecock landing. A landing that
    // could not count then (held, or a hit in progress) counts after the first physics step
    // in which it may, as long as the shuttlecock still lies on the floor.
    void beginContactWithScreenWall(gbox2d::GB2Node* other, gbox2d::GB2Collision* collision);
    // Whether either body touches the floor now.
    bool touchesFloor() const;

protected:
    Shuttlecock() = default;

private:
    // The tail's point for a main body at `origin` (metres) turned by `angle` (radians).
    static engine::Vec2 tailPoint(const b2Vec2& origin, float angle);
    // A floor touch counts unless the point is decided, the shuttlecock is held or a hit is
    // in progress.
    bool mayDecide() const;
    // Sets the point decided and posts the point for the side it lies on.
    void decidePoint();

    b2Body* corkBody_ = nullptr;
    bool held_ = false;
    engine::MotionStreak* tail_ = nullptr;
    SkillType skillType_ = SKILL_NONE;
    bool alive_ = true;
};
