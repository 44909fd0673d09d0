// ContactDispatchTest.cpp: contact reports reach the handlers registered under composed
// class-pair names, in both directions with body A's node first, and nothing else.
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "GBox2d/GB2Collision.h"
#include "GBox2d/GB2CollisionRegistry.h"
#include "GBox2d/GB2ContactCallback.h"
#include "GBox2d/GB2Node.h"
#include "GBox2d/GB2WorldContactListener.h"
#include "physics/PhysicsFixture.h"
#include "support/TestSupport.h"

namespace {

using gbox2d::GB2Collision;
using gbox2d::GB2CollisionRegistry;
using gbox2d::GB2Node;

struct Call {
    std::string handler;
    GB2Node* self;
    GB2Node* other;
    b2Contact* contact;
};
std::vector<Call> g_calls;

void addDisc(GB2Node* n, b2Vec2 position) {
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    b2FixtureDef def;
    def.shape = &circle;
    def.density = 1.0f;
    n->addFixture(&def);
    n->setPhysicsPosition(position);
}

// A node of class Self with one disc fixture of radius 0.5 m.
template <typename Self>
Self* make(b2BodyType type, b2Vec2 position) {
    auto* n = new Self();
    n->initWithShapeNameAndSprite(nullptr, type, nullptr);
    n->autorelease();
    addDisc(n, position);
    return n;
}


class Puck : public GB2Node {
public:
    const char* nameForObject() const override { return "Puck"; }
    void beginContactWithPost(GB2Node* other, GB2Collision* c) {
        g_calls.push_back({"Puck::beginContactWithPost", this, other, c->getContact()});
    }
    void endContactWithPost(GB2Node* other, GB2Collision* c) {
        g_calls.push_back({"Puck::endContactWithPost", this, other, c->getContact()});
    }
};

class Post : public GB2Node {
public:
    const char* nameForObject() const override { return "Post"; }
    void beginContactWithPuck(GB2Node* other, GB2Collision* c) {
        g_calls.push_back({"Post::beginContactWithPuck", this, other, c->getContact()});
    }
    void firstHandler(GB2Node* other, GB2Collision*) { g_calls.push_back({"first", this, other, nullptr}); }
    void secondHandler(GB2Node* other, GB2Collision*) { g_calls.push_back({"second", this, other, nullptr}); }
};

// A class whose name does not fit the composition buffer.
class Longname : public GB2Node {
public:
    const char* nameForObject() const override { return name.c_str(); }
    std::string name = std::string(300, 'L');
};

// Registered while the program loads, as the actors do.
const bool kPuckBegin = gbox2d::registerContactHandler<Puck>("Puck::beginContactWithPost", &Puck::beginContactWithPost);
const bool kPuckEnd = gbox2d::registerContactHandler<Puck>("Puck::endContactWithPost", &Puck::endContactWithPost);
const bool kPostBegin = gbox2d::registerContactHandler<Post>("Post::beginContactWithPuck", &Post::beginContactWithPuck);

class ContactDispatch : public physicstest::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        g_calls.clear();
        world_->SetGravity(b2Vec2(0.0f, -10.0f));
    }
    void stepUntil(size_t calls, int maxSteps = 240) {
        for (int i = 0; i < maxSteps && g_calls.size() < calls; ++i) engine_->update(1.0f / 60.0f);
    }
};

TEST_F(ContactDispatch, HandlersAreRegisteredAtLoadTime) {
    EXPECT_TRUE(kPuckBegin && kPuckEnd && kPostBegin);
    EXPECT_NE(GB2CollisionRegistry::sharedInstance()->findCollision("Puck::beginContactWithPost"), nullptr);
    EXPECT_NE(GB2CollisionRegistry::sharedInstance()->findCollision("Post::beginContactWithPuck"), nullptr);
}

TEST_F(ContactDispatch, ABeginReportCallsBothDirectionsWithBodyAFirst) {
    Puck* puck = make<Puck>(b2_dynamicBody, b2Vec2(0.0f, 2.0f));
    Post* post = make<Post>(b2_staticBody, b2Vec2(0.0f, 0.0f));
    stepUntil(2);
    ASSERT_EQ(g_calls.size(), 2u);
    b2Contact* contact = g_calls[0].contact;
    ASSERT_NE(contact, nullptr);
    GB2Node* a = GB2Node::fromBody(contact->GetFixtureA()->GetBody());
    GB2Node* b = GB2Node::fromBody(contact->GetFixtureB()->GetBody());
    EXPECT_EQ(g_calls[0].self, a);
    EXPECT_EQ(g_calls[0].other, b);
    EXPECT_EQ(g_calls[1].self, b);
    EXPECT_EQ(g_calls[1].other, a);
    EXPECT_EQ(g_calls[1].contact, contact);
    // One begin report: one call of each handler, whatever Box2D made A.
    std::vector<std::string> names = {g_calls[0].handler, g_calls[1].handler};
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Post::beginContactWithPuck", "Puck::beginContactWithPost"}));
    for (const Call& c : g_calls) EXPECT_EQ(c.self == puck ? static_cast<GB2Node*>(post) : puck, c.other);

    // Resting contact: "pre" and "post" reports every step reach no handler.
    for (int i = 0; i < 30; ++i) engine_->update(1.0f / 60.0f);
    EXPECT_EQ(g_calls.size(), 2u);

    // Parting: only the puck has an "end" handler.
    puck->setTransform(b2Vec2(0.0f, 20.0f), 0.0f);
    puck->getBody()->SetAwake(true);  // a resting puck has gone to sleep
    engine_->update(1.0f / 60.0f);
    ASSERT_EQ(g_calls.size(), 3u);
    EXPECT_EQ(g_calls[2].handler, "Puck::endContactWithPost");
    EXPECT_EQ(g_calls[2].self, puck);
}

TEST_F(ContactDispatch, UnregisteredPairsAndBodiesWithoutNodesCallNothing) {
    // A plain GB2Node dispatches as "GB2Node", for which nothing is registered.
    make<Puck>(b2_dynamicBody, b2Vec2(0.0f, 2.0f));
    addDisc(GB2Node::initWithStaticBody(nullptr, nullptr), b2Vec2(0.0f, 0.0f));
    // A puck landing on a body with no node at all.
    make<Puck>(b2_dynamicBody, b2Vec2(5.0f, 2.0f));
    bareBody(b2Vec2(5.0f, 0.0f), b2_staticBody);
    for (int i = 0; i < 60; ++i) engine_->update(1.0f / 60.0f);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_GT(world_->GetContactCount(), 0);
}

TEST_F(ContactDispatch, NullNodesAndOverlongNamesAreIgnored) {
    Post* post = make<Post>(b2_staticBody, b2Vec2(0.0f, 0.0f));
    auto* longname = new Longname();
    longname->init();
    longname->autorelease();
    // A name that the cut-off composition would produce must never be reached.
    char truncated[256];
    std::snprintf(truncated, sizeof truncated, "%s::beginContactWithPost", longname->nameForObject());
    GB2CollisionRegistry* registry = GB2CollisionRegistry::sharedInstance();
    gbox2d::registerContactHandler<Post>(truncated, &Post::firstHandler);

    GB2Collision collision;
    registry->callCollision(longname, post, &collision, "begin");
    registry->callCollision(nullptr, post, &collision, "begin");
    registry->callCollision(post, nullptr, &collision, "begin");
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(ContactDispatch, ASecondRegistrationReplacesTheFirstAndIsLogged) {
    Post* post = make<Post>(b2_staticBody, b2Vec2(0.0f, 0.0f));
    Puck* puck = make<Puck>(b2_staticBody, b2Vec2(9.0f, 0.0f));
    testsupport::LogCapture log;
    // The registry drops the replaced callback without deleting it: this one is ours to keep.
    static gbox2d::GB2ContactCallback<Post> first(&Post::firstHandler);
    GB2CollisionRegistry::sharedInstance()->registerCollision("Post::preContactWithPuck", &first);
    gbox2d::registerContactHandler<Post>("Post::preContactWithPuck", &Post::secondHandler);
    ASSERT_EQ(log.count("registering Post::preContactWithPuck as "), 2u);

    GB2Collision collision;
    GB2CollisionRegistry::sharedInstance()->callCollision(post, puck, &collision, "pre");
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].handler, "second");
    EXPECT_EQ(g_calls[0].other, puck);
}

TEST_F(ContactDispatch, AHandlerRegisteredForTheWrongClassIsNotCalledOnAStranger) {
    // "Puck::beginContactWithPost" holds a Puck handler; a Post-derived node named "Puck"
    // would be converted with a checked cast and skipped.
    struct FakePuck : public Post {
        const char* nameForObject() const override { return "Puck"; }
    };
    FakePuck* fake = make<FakePuck>(b2_staticBody, b2Vec2(0.0f, 0.0f));
    Post* post = make<Post>(b2_staticBody, b2Vec2(3.0f, 0.0f));
    GB2Collision collision;
    GB2CollisionRegistry::sharedInstance()->callCollision(fake, post, &collision, "begin");
    EXPECT_TRUE(g_calls.empty());
}

// A puck whose dispatch name is a text it keeps (and may change in the same buffer).
class Chameleon : public Puck {
public:
    const char* nameForObject() const override { return name.c_str(); }
    std::string name = "Puck";
};

TEST_F(ContactDispatch, KeptPairAnswersFollowNameTextsAndRegistrations) {
    Post* post = make<Post>(b2_staticBody, b2Vec2(0.0f, 0.0f));
    Chameleon* chameleon = make<Chameleon>(b2_staticBody, b2Vec2(3.0f, 0.0f));
    GB2CollisionRegistry* registry = GB2CollisionRegistry::sharedInstance();
    const char* buffer = chameleon->nameForObject();
    GB2Collision collision;
    const auto begin = [&] {
        g_calls.clear();
        registry->callCollision(chameleon, post, &collision, gbox2d::ContactEvent::Begin);
        return g_calls.size();
    };
    EXPECT_EQ(begin(), 1u);
    EXPECT_EQ(begin(), 1u);  // the kept answer
    // Another text in the same buffer is another class for dispatch, and back again.
    chameleon->name = "Chame";
    ASSERT_EQ(chameleon->nameForObject(), buffer);
    EXPECT_EQ(begin(), 0u);
    // A handler registered after the pair was answered is found.
    gbox2d::registerContactHandler<Puck>("Chame::beginContactWithPost", &Puck::beginContactWithPost);
    EXPECT_EQ(begin(), 1u);
    chameleon->name = "Nobody";
    EXPECT_EQ(begin(), 0u);
    chameleon->name = "Puck";
    EXPECT_EQ(begin(), 1u);
    // The report decides as much as the names: Post has no "end" handler for a puck.
    g_calls.clear();
    registry->callCollision(post, chameleon, &collision, gbox2d::ContactEvent::End);
    registry->callCollision(chameleon, post, &collision, gbox2d::ContactEvent::End);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].handler, "Puck::endContactWithPost");
}

}  // namespace
