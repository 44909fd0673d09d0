// GB2ShapeCacheTest.cpp: reading the body shape file: units, materials, ids, reloading, and
// the faults that are reported and skipped.
#include <algorithm>
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "GBox2d/GB2Node.h"
#include "GBox2d/GB2ShapeCache.h"
#include "engine/AutoreleasePool.h"
#include "engine/String.h"
#include "physics/PhysicsFixture.h"
#include "support/TestSupport.h"

namespace {

using gbox2d::GB2ShapeCache;
using physicstest::dataFile;
using testsupport::LogCapture;

const char* kWhere = "Classes/GBox2d/GB2ShapeCache function:addShapesWithFile line:";

// A bare world to put fixtures on.
class ShapeCacheTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::current().drain(); }
    b2Body* body(b2BodyType type = b2_dynamicBody) {
        b2BodyDef bd;
        bd.type = type;
        return world.CreateBody(&bd);
    }
    static std::vector<b2Fixture*> fixtures(b2Body* b) {
        std::vector<b2Fixture*> out;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) out.push_back(f);
        return out;
    }
    b2World world{b2Vec2(0.0f, -10.0f)};
    GB2ShapeCache cache;
};

TEST_F(ShapeCacheTest, FileUnitsAreDividedByThePtmRatio) {
    cache.addShapesWithFile(dataFile("shapes.plist"));
    EXPECT_EQ(cache.getPtmRatio(), 32.0f);
    b2Body* tri = body();
    cache.addFixturesToBody(tri, "tri");
    ASSERT_EQ(fixtures(tri).size(), 1u);
    const auto* polygon = static_cast<const b2PolygonShape*>(tri->GetFixtureList()->GetShape());
    ASSERT_EQ(polygon->m_count, 3);
    const b2Vec2* end = polygon->m_vertices + polygon->m_count;
    EXPECT_NE(std::find(polygon->m_vertices, end, b2Vec2(1.0f, 2.0f)), end);  // (32, 64) / 32
    EXPECT_NE(std::find(polygon->m_vertices, end, b2Vec2(1.0f, 0.0f)), end);
    EXPECT_EQ(cache.anchorPointForShape("tri"), engine::Vec2(0.5f, 0.25f));

    b2Body* ball = body();
    cache.addFixturesToBody(ball, "ball");
    const auto* circle = static_cast<const b2CircleShape*>(ball->GetFixtureList()->GetShape());
    EXPECT_EQ(circle->m_radius, 0.5f);
    EXPECT_EQ(circle->m_p, b2Vec2(1.0f, -0.5f));
    EXPECT_EQ(ball->GetFixtureList()->GetRestitution(), 0.5f);
}

TEST_F(ShapeCacheTest, ThreePolygonsGiveThreeFixturesOfOneMaterial) {
    cache.addShapesWithFile(dataFile("shapes.plist"));
    b2Body* b = body();
    cache.addFixturesToBody(b, "three");
    const std::vector<b2Fixture*> made = fixtures(b);
    ASSERT_EQ(made.size(), 3u);
    for (b2Fixture* f : made) {
        EXPECT_FLOAT_EQ(f->GetFriction(), 0.4f);
        EXPECT_FLOAT_EQ(f->GetDensity(), 2.5f);
        EXPECT_FLOAT_EQ(f->GetRestitution(), 0.3f);
        EXPECT_TRUE(f->IsSensor());
        EXPECT_EQ(f->GetFilterData().categoryBits, 2);
        EXPECT_EQ(f->GetFilterData().maskBits, 65533);
        EXPECT_EQ(f->GetFilterData().groupIndex, -1);
        EXPECT_EQ(f->GetUserData().pointer, 0u);  // no id in the file
    }
    // In file order: Box2D lists the newest fixture first, so the last one made is the square.
    EXPECT_EQ(static_cast<const b2PolygonShape*>(made.back()->GetShape())->m_count, 4);
    EXPECT_EQ(static_cast<const b2PolygonShape*>(made[1]->GetShape())->m_count, 3);
}

TEST_F(ShapeCacheTest, FixturesWithoutAnIdAreNeverSelectedByAnIdFilter) {
    GB2ShapeCache::sharedGB2ShapeCache()->addShapesWithFile(dataFile("shapes.plist"));
    gbox2d::GB2Engine::deleteME();
    gbox2d::GB2Node* node = gbox2d::GB2Node::initWithDynamicBody("three", nullptr);
    for (const char* id : {"", "head", "0"}) {
        node->setCollisionMaskBits(1, engine::String::create(id));
        for (b2Fixture* f = node->getBody()->GetFixtureList(); f; f = f->GetNext())
            EXPECT_EQ(f->GetFilterData().maskBits, 65533) << "id '" << id << "'";
    }
    node->setCollisionMaskBits(1);
    for (b2Fixture* f = node->getBody()->GetFixtureList(); f; f = f->GetNext()) EXPECT_EQ(f->GetFilterData().maskBits, 1);
    gbox2d::GB2Engine::deleteME();
}

TEST_F(ShapeCacheTest, LoadingTwiceKeepsOneDefinitionPerNameAndOldIdsValid) {
    cache.addShapesWithFile(dataFile("shapes.plist"));
    b2Body* before = body();
    cache.addFixturesToBody(before, "tri");
    const size_t shapes = cache.shapeCount();
    ASSERT_EQ(shapes, 4u);

    cache.addShapesWithFile(dataFile("shapes.plist"));
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(cache.shapeCount(), shapes);
    EXPECT_EQ(cache.fixtureCount("three"), 3u);
    EXPECT_EQ(cache.fixtureCount("mixed"), 2u);

    // The fixture made before the reload still carries a live id, the same object as now.
    b2Body* after = body();
    cache.addFixturesToBody(after, "tri");
    const auto* oldId = reinterpret_cast<const engine::String*>(before->GetFixtureList()->GetUserData().pointer);
    const auto* newId = reinterpret_cast<const engine::String*>(after->GetFixtureList()->GetUserData().pointer);
    ASSERT_NE(oldId, nullptr);
    EXPECT_EQ(oldId->getString(), "head");
    EXPECT_EQ(oldId, newId);
}

TEST_F(ShapeCacheTest, FaultsAreReportedAsTheLoadersAssertionsAndSkipped) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("empty.plist"), "");
    std::string format2 = testsupport::readFile(dataFile("shapes.plist"));
    format2.replace(format2.find("<integer>1</integer>"), 20, "<integer>2</integer>");
    testsupport::writeFile(dir.file("format2.plist"), format2);

    struct Case {
        std::string file;
        std::vector<std::string> lines;  // each expected once, in this order
    };
    const Case cases[] = {
        {dir.file("missing.plist"), {"Assert failed: Shape-file not found"}},
        {dir.file("empty.plist"), {"Assert failed: plist file empty or not existing"}},
        {dir.file("format2.plist"), {"Assert failed: Format not supported"}},
        {dataFile("faulty.plist"),
         {"Assert failed: Polygon of faulty skipped: 2 vertices, 3 to 8 allowed",
          "Assert failed: Polygon of faulty skipped: 9 vertices, 3 to 8 allowed",
          "Assert failed: Polygon of faulty skipped: no area Box2D can use", "Assert failed: Unknown fixtureType",
          "Assert failed: Fixture of faulty skipped: density, friction or restitution out of range"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        LogCapture log;
        cache.addShapesWithFile(k.file);
        std::vector<std::string> asserts;
        for (size_t i = 0; i < log.lines().size(); ++i) {
            if (log.lines()[i].rfind("Assert failed: ", 0) != 0) continue;
            asserts.push_back(log.lines()[i]);
            ASSERT_LT(i + 1, log.lines().size());
            EXPECT_EQ(log.lines()[i + 1].rfind(kWhere, 0), 0u) << log.lines()[i + 1];
        }
        EXPECT_EQ(asserts, k.lines);
    }
    // The wrong format was still loaded; of the faulty body only the good triangle is left;
    // a body without fixture entries is not stored.
    EXPECT_EQ(cache.fixtureCount("three"), 3u);
    EXPECT_EQ(cache.fixtureCount("faulty"), 1u);
    EXPECT_FALSE(cache.hasShape("empty"));
}

TEST_F(ShapeCacheTest, UnknownNamesAddNothingAndAnchorAtTheCentre) {
    cache.addShapesWithFile(dataFile("shapes.plist"));
    b2Body* b = body();
    cache.addFixturesToBody(b, "nobody");
    EXPECT_EQ(b->GetFixtureList(), nullptr);
    EXPECT_EQ(cache.anchorPointForShape("nobody"), engine::Vec2(0.5f, 0.5f));
}

}  // namespace
