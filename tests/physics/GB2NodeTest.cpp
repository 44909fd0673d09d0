// GB2NodeTest.cpp: a physics node's body forwards, collision filters by fixture id, shapes,
// positions in points and metres, and how its display node joins a layer.
#include <gtest/gtest.h>

#include "GBox2d/GB2Node.h"
#include "GBox2d/GB2ShapeCache.h"
#include "engine/actions/MoveBy.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/core/String.h"
#include "physics/PhysicsFixture.h"

namespace {

using gbox2d::GB2Node;
using physicstest::PhysicsTest;

class GB2NodeTest : public PhysicsTest {
protected:
    // The base SetUp has to run first, as it makes the engine and the layer_ that shaped() uses.
    // The shapes go into the shared cache because the nodes of these tests are given only a shape
    // name and no cache.
    void SetUp() override {
        PhysicsTest::SetUp();
        gbox2d::GB2ShapeCache::sharedGB2ShapeCache()->addShapesWithFile(physicstest::dataFile("shapes.plist"));
    }
    // The layer gets the node through addChild, which makes the layer the parent of the display
    // node. The display comes from display() and so is 64 by 32 points, a size the width check
    // further down depends on.
    GB2Node* shaped(const char* shape, b2BodyType type = b2_dynamicBody) {
        GB2Node* n = GB2Node::nodeFromShapeNameandSprite(shape, type, display());
        layer_->addChild(n);
        return n;
    }
};

TEST_F(GB2NodeTest, OnlyDynamicBodiesTakeImpulsesAndForcesAndStaticOnesNoVelocity) {
    // Without gravity the dynamic body's vertical speed changes only through the impulse and the
    // force applied below, so each comparison speaks for one call.
    world_->SetGravity(b2Vec2(0.0f, 0.0f));
    struct Case {
        b2BodyType type;
        bool takesVelocity;
        bool takesPushes;
    };
    // The kinematic row is the one that keeps the two flags apart: Box2D lets such a body have a
    // velocity but ignores impulses and forces on it, while a static body takes neither.
    const Case cases[] = {{b2_staticBody, false, false}, {b2_kinematicBody, true, false}, {b2_dynamicBody, true, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        GB2Node* n = shaped("ball", k.type);
        n->setLinearVelocity(b2Vec2(1.0f, 0.0f));
        n->setAngularVelocity(2.0f);
        EXPECT_EQ(n->linearVelocity().x, k.takesVelocity ? 1.0f : 0.0f);
        EXPECT_EQ(n->getBody()->GetAngularVelocity(), k.takesVelocity ? 2.0f : 0.0f);

        // A push at the centre of mass causes no torque, so only the linear velocity is affected.
        // An impulse changes it at once, which is why the next check needs no update.
        n->applyLinearImpulse(b2Vec2(0.0f, 3.0f), n->worldCenter());
        EXPECT_EQ(n->linearVelocity().y > 0.0f, k.takesPushes);
        // Read after the impulse, so that the speed the impulse gave cannot count as an effect of
        // the force.
        const float vyBefore = n->linearVelocity().y;
        n->applyForce(b2Vec2(0.0f, 600.0f), n->worldCenter());
        // Box2D only collects a force until the next step, so the velocity cannot show it before
        // the engine has been updated.
        engine_->update(0.1f);
        EXPECT_EQ(n->linearVelocity().y > vyBefore, k.takesPushes);
        // Each case makes a new body in the same world; destroying it keeps it out of the next
        // case's update.
        n->destroyBody();
    }
}

TEST_F(GB2NodeTest, SettingAVelocityWakesASleepingBody) {
    GB2Node* n = shaped("ball");
    n->getBody()->SetAwake(false);
    // Box2D wakes a body only for a velocity other than zero. Setting zero therefore leaves it
    // asleep, and the upward 2 m/s below is what wakes it.
    n->setLinearVelocity(b2Vec2(0.0f, 0.0f));
    EXPECT_FALSE(n->isAwake());
    n->setLinearVelocity(b2Vec2(0.0f, 2.0f));
    EXPECT_TRUE(n->awake());
}

TEST_F(GB2NodeTest, FilterOperationsSelectFixturesByIdText) {
    // "mixed": fixture 1 has the id "blade", fixture 2 has none. Box2D lists fixtures newest
    // first, so the list is (no id, blade).
    struct Case {
        const char* what;
        // Lambdas without captures convert to plain function pointers. That is why the id is
        // passed in as an argument and not captured.
        void (*apply)(GB2Node*, const engine::String*);
        // Null means every fixture, while an empty text is an id like others and matches only a
        // fixture that carries it.
        const char* id;
        uint16 expectBlade;
        uint16 expectOther;
    };
    // The expected values start from category 1 and mask 0xFFFF on both fixtures. Adding 6 to
    // category 1 gives 1 | 6 = 7, and clearing bit 2 from the mask gives 0xFFFD.
    const Case cases[] = {
        {"set category of blade", [](GB2Node* n, const engine::String* id) { n->setCollisionCategoryBits(8, id); },
         "blade", 8, 1},
        {"add category to blade", [](GB2Node* n, const engine::String* id) { n->addCollisionCategoryBits(6, id); },
         "blade", 7, 1},
        {"clear category of all", [](GB2Node* n, const engine::String* id) { n->clrCollisionCategoryBits(1, id); },
         nullptr, 0, 0},
        {"an id nobody has changes nothing",
         [](GB2Node* n, const engine::String* id) { n->setCollisionCategoryBits(8, id); }, "handle", 1, 1},
        {"an empty id does not match fixtures without one",
         [](GB2Node* n, const engine::String* id) { n->setCollisionCategoryBits(8, id); }, "", 1, 1},
        {"set mask of blade", [](GB2Node* n, const engine::String* id) { n->setCollisionMaskBits(3, id); }, "blade",
         3, 0xFFFF},
        {"clear mask bit of all", [](GB2Node* n, const engine::String* id) { n->clrCollisionMaskBits(2, id); },
         nullptr, 0xFFFD, 0xFFFD},
        {"add mask to blade after clearing", [](GB2Node* n, const engine::String* id) {
             // All masks go to 0 first, on both fixtures. The blade then ends at 0 | 4 = 4, and
             // the 0 left on the other fixture shows that the add did not reach it.
             n->clrCollisionMaskBits(0xFFFF, nullptr);
             n->addCollisionMaskBits(4, id);
         },
         "blade", 4, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GB2Node* n = shaped("mixed");
        engine::String* id = k.id ? engine::String::create(k.id) : nullptr;
        k.apply(n, id);
        // The wording of a case decides which bits are compared: a new mask case must have "mask"
        // in its text, and a category case must not.
        const bool isMask = std::string(k.what).find("mask") != std::string::npos;
        int seen = 0;
        for (b2Fixture* f = n->getBody()->GetFixtureList(); f; f = f->GetNext(), ++seen) {
            // The user data holds a pointer to the id string, or null for a fixture without an id,
            // so it is tested before the text is read.
            const auto* fid = reinterpret_cast<const engine::String*>(f->GetUserData().pointer);
            const bool blade = fid && fid->getString() == "blade";
            const uint16 bits = isMask ? f->GetFilterData().maskBits : f->GetFilterData().categoryBits;
            EXPECT_EQ(bits, blade ? k.expectBlade : k.expectOther) << (blade ? "blade" : "other");
        }
        // The checks in the loop would pass unnoticed on a body without fixtures; the count makes
        // sure both were visited.
        EXPECT_EQ(seen, 2);
        n->destroyBody();
    }
}

TEST_F(GB2NodeTest, GroupIndexGoesOnEveryFixture) {
    GB2Node* n = shaped("mixed");
    n->setCollisionGroupIndex(-3);
    for (b2Fixture* f = n->getBody()->GetFixtureList(); f; f = f->GetNext()) {
        EXPECT_EQ(f->GetFilterData().groupIndex, -3);
        EXPECT_EQ(f->GetFilterData().categoryBits, 1);  // the other two values stay
        EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
    }
}

TEST_F(GB2NodeTest, BodyShapeReplacesFixturesAndAnchor) {
    GB2Node* n = shaped("tri");
    EXPECT_EQ(n->getDisplayNode()->getAnchorPoint(), engine::Vec2(0.5f, 0.25f));
    // The new shape's fixtures take the place of the old one, so the count below is 3 and not 1 +
    // 3 = 4.
    n->setBodyShape("three");
    int count = 0;
    for (b2Fixture* f = n->getBody()->GetFixtureList(); f; f = f->GetNext()) ++count;
    EXPECT_EQ(count, 3);
    EXPECT_EQ(n->getDisplayNode()->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    // This anchor differs from those of both shapes, so it can only survive if a null shape name
    // removes the fixtures and leaves the anchor alone.
    n->getDisplayNode()->setAnchorPoint(engine::Vec2(0.1f, 0.9f));
    n->setBodyShape(nullptr);
    EXPECT_EQ(n->getBody()->GetFixtureList(), nullptr);
    EXPECT_EQ(n->getDisplayNode()->getAnchorPoint(), engine::Vec2(0.1f, 0.9f));
}

TEST_F(GB2NodeTest, PositionsInPointsAndMetres) {
    GB2Node* n = shaped("ball");
    // The angle is set before the positions to show that both position setters keep it.
    n->setAngle(0.5f);
    n->setPhysicsPosition(b2Vec2(2.0f, 3.0f));
    // One metre is 32 points, so (2, 3) becomes (64, 96). The way back below gives 80 / 32 = 2.5.
    // These values are exact in a float, which allows plain equality.
    EXPECT_EQ(n->displayPosition(), engine::Vec2(64.0f, 96.0f));
    EXPECT_EQ(n->physicsPosition(), b2Vec2(2.0f, 3.0f));
    EXPECT_FLOAT_EQ(n->getAngle(), 0.5f);

    n->setDisplayPosition(engine::Vec2(32.0f, 80.0f));
    EXPECT_EQ(n->physicsPosition(), b2Vec2(1.0f, 2.5f));
    EXPECT_FLOAT_EQ(n->angle(), 0.5f);

    // A transform moves the body only; the display follows with the next update.
    n->setTransform(b2Vec2(4.0f, 4.0f), 0.0f);
    EXPECT_EQ(n->displayPosition(), engine::Vec2(32.0f, 80.0f));
    // With gravity on, the ball would fall during the update and the display would miss the exact
    // 4 * 32 = 128.
    world_->SetGravity(b2Vec2(0.0f, 0.0f));
    engine_->update(1.0f / 60.0f);
    EXPECT_EQ(n->displayPosition(), engine::Vec2(128.0f, 128.0f));

    EXPECT_FLOAT_EQ(n->widthInM(), 2.0f);  // 64 points wide
    n->setStaticBody("tri", b2Vec2(1.0f, 1.0f));
    EXPECT_EQ(n->getBody()->GetType(), b2_staticBody);
    // Here the display is at its new place without an update, unlike after setTransform.
    EXPECT_EQ(n->displayPosition(), engine::Vec2(32.0f, 32.0f));
}

TEST_F(GB2NodeTest, BoxFromCentreToCorner) {
    GB2Node* n = GB2Node::initWithStaticBody(nullptr, display());
    // The first argument is the centre and the second a corner, so the half sizes are 3 - 1 = 2
    // and 2 - 1 = 1. The box then runs from 1 - 2 = -1 to 3 in x and from 1 - 1 = 0 to 2 in y.
    n->addBoxFrom(b2Vec2(1.0f, 1.0f), b2Vec2(3.0f, 2.0f));
    ASSERT_NE(n->getBody()->GetFixtureList(), nullptr);
    const auto* box = static_cast<const b2PolygonShape*>(n->getBody()->GetFixtureList()->GetShape());
    ASSERT_EQ(box->m_count, 4);
    // Box2D may reorder the corners of a polygon, so the test compares the extent and not single
    // vertices.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (int i = 0; i < 4; ++i) {
        minX = std::min(minX, box->m_vertices[i].x);
        maxX = std::max(maxX, box->m_vertices[i].x);
        minY = std::min(minY, box->m_vertices[i].y);
        maxY = std::max(maxY, box->m_vertices[i].y);
    }
    EXPECT_FLOAT_EQ(minX, -1.0f);
    EXPECT_FLOAT_EQ(maxX, 3.0f);
    EXPECT_FLOAT_EQ(minY, 0.0f);
    EXPECT_FLOAT_EQ(maxY, 2.0f);
    EXPECT_EQ(n->getBody()->GetFixtureList()->GetDensity(), 0.0f);
}

TEST_F(GB2NodeTest, TheDisplayNodeJoinsTheLayerInsteadOfThePhysicsNode) {
    GB2Node* n = GB2Node::initWithDynamicBody("ball", display(7, 42));
    // The 3 passed here has no effect on the display, which keeps the z-order 7 and tag 42 it was
    // made with.
    layer_->addChild(n, 3);
    engine::Node* d = n->getDisplayNode();
    EXPECT_EQ(d->getParent(), layer_);
    EXPECT_EQ(d->getZOrder(), 7);
    EXPECT_EQ(d->getTag(), 42);
    EXPECT_EQ(n->getParent(), nullptr);
    EXPECT_EQ(layer_->getChildrenCount(), 2u);

    n->removeFromParentAndCleanup(true);  // the physics node has no parent to leave
    EXPECT_EQ(layer_->getChildrenCount(), 2u);
    EXPECT_EQ(d->getParent(), layer_);

    GB2Node* m = GB2Node::initWithDynamicBody("ball", display());
    engine::Node* other = engine::Node::create();
    layer_->addChild(other);
    // The z-order comes in as a float and loses its fraction, so 3.9 gives 3 and is not rounded to
    // 4.
    m->setParent(other, 3.9f);
    EXPECT_EQ(m->getDisplayNode()->getParent(), other);
    EXPECT_EQ(m->getDisplayNode()->getZOrder(), 3);
    m->setParent(nullptr);  // nothing
    EXPECT_EQ(m->getDisplayNode()->getParent(), other);
}

TEST_F(GB2NodeTest, ScaleVisibilityAndActionsGoToTheDisplay) {
    GB2Node* n = shaped("ball");
    n->setScale(2.0f);
    n->setVisible(false);
    EXPECT_EQ(n->getDisplayNode()->getScale(), 2.0f);
    EXPECT_FALSE(n->getDisplayNode()->isVisible());
    // The physics node's own scale and visibility stay at their defaults, so code that wants the
    // visible state has to ask the display node.
    EXPECT_EQ(n->getScale(), 1.0f);
    EXPECT_TRUE(n->isVisible());

    n->runAction(engine::MoveBy::create(1.0f, engine::Vec2(10.0f, 0.0f)));
    EXPECT_EQ(n->getDisplayNode()->numberOfRunningActions(), 1u);
    n->stopAllActions();
    EXPECT_EQ(n->getDisplayNode()->numberOfRunningActions(), 0u);
}

TEST_F(GB2NodeTest, FramesByNameGoToTheDisplaySprite) {
    // No texture is needed, since the test only compares which frame object the sprite shows.
    engine::SpriteFrame* shake = engine::SpriteFrame::createWithTexture(nullptr, engine::Rect(0, 0, 20, 10));
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(shake, "GB2NodeTest0003.png");
    engine::Sprite* sprite = engine::Sprite::create();
    GB2Node* n = GB2Node::initWithStaticBody("tri", sprite);
    n->setDisplayFrameNamed("GB2NodeTest0003.png");
    EXPECT_EQ(sprite->displayFrame(), shake);
    n->setDisplayFrameNamed("GB2NodeTest0009.png");  // unknown: the frame stays
    EXPECT_EQ(sprite->displayFrame(), shake);
    // The frame cache is shared by the whole process, so the entry is taken out again before other
    // tests run.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("GB2NodeTest0003.png");
}

// An actor whose own init answers false.
class Reluctant : public GB2Node {
public:
    // The base init still runs, but its answer is dropped. The counter lets the test see that the
    // initialiser calls this override exactly once.
    bool init() override {
        ++inits;
        GB2Node::init();
        return false;
    }
    int inits = 0;
};

TEST_F(GB2NodeTest, TheShapeInitialiserGoesOnWhateverTheSubclassInitAnswers) {
    auto* n = new Reluctant();
    // An object made with new has to be handed to the pool by hand; TearDown drains it.
    n->autorelease();
    engine::Node* d = display();
    EXPECT_TRUE(n->initWithShapeNameAndSprite("tri", b2_dynamicBody, d));
    EXPECT_EQ(n->inits, 1);
    ASSERT_NE(n->getBody(), nullptr);
    // The link works both ways: the node knows its body, and the node can be found again from the
    // body.
    EXPECT_EQ(GB2Node::fromBody(n->getBody()), n);
    EXPECT_EQ(n->getDisplayNode(), d);
    EXPECT_NE(n->getBody()->GetFixtureList(), nullptr);
    EXPECT_EQ(d->getAnchorPoint(), engine::Vec2(0.5f, 0.25f));
}

TEST_F(GB2NodeTest, InitResetsTheOwnersTags) {
    GB2Node* n = GB2Node::node();
    EXPECT_EQ(n->getBody(), nullptr);
    // A node without a body already refers to the current engine's world, the one SetUp stored in
    // world_.
    EXPECT_EQ(n->getWorld(), world_);
    EXPECT_EQ(n->getObjTag(), -1);
    EXPECT_EQ(n->getAnimPhase(), 0);
    EXPECT_FALSE(n->getDeleteLater());
    EXPECT_STREQ(n->nameForObject(), "GB2Node");
    n->setName(engine::String::create("net"));
    EXPECT_EQ(n->getName()->getString(), "net");
}

}  // namespace
