// GB2ShapeCacheTest.cpp: reading the body shape file: units, materials, ids, reloading, and
// the faults that are reported and skipped.
#include <algorithm>
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "GBox2d/GB2Node.h"
#include "GBox2d/GB2ShapeCache.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/String.h"
#include "physics/PhysicsFixture.h"
#include "support/TestSupport.h"

namespace {

using gbox2d::GB2ShapeCache;
using physicstest::dataFile;
using testsupport::LogCapture;

// Start of the line that follows each reported assertion. It stops before the line number, so
// edits to the loader do not break the tests.
const char* kWhere = "Classes/GBox2d/GB2ShapeCache function:addShapesWithFile line:";

// A bare world to put fixtures on.
class ShapeCacheTest : public ::testing::Test {
protected:
    // Strings made by the tests wait in the pool, and no engine frame drains it here, so each test
    // empties it for the next one.
    void TearDown() override { engine::AutoreleasePool::current().drain(); }
    // The body starts at the origin without fixtures. The world owns it and frees it, so tests
    // never destroy one themselves.
    b2Body* body(b2BodyType type = b2_dynamicBody) {
        b2BodyDef bd;
        bd.type = type;
        return world.CreateBody(&bd);
    }
    // The result keeps Box2D's order, newest fixture first, so back() is the fixture that was made
    // first.
    static std::vector<b2Fixture*> fixtures(b2Body* b) {
        std::vector<b2Fixture*> out;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) out.push_back(f);
        return out;
    }
    b2World world{b2Vec2(0.0f, -10.0f)};
    // Each test has a cache of its own instead of the shared one, so shape counts start from
    // nothing.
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
    // Box2D may reorder the vertices when it builds the polygon, so points are searched for in the
    // whole range and not expected at an index.
    const b2Vec2* end = polygon->m_vertices + polygon->m_count;
    EXPECT_NE(std::find(polygon->m_vertices, end, b2Vec2(1.0f, 2.0f)), end);  // (32, 64) / 32
    EXPECT_NE(std::find(polygon->m_vertices, end, b2Vec2(1.0f, 0.0f)), end);
    EXPECT_EQ(cache.anchorPointForShape("tri"), engine::Vec2(0.5f, 0.25f));

    b2Body* ball = body();
    cache.addFixturesToBody(ball, "ball");
    const auto* circle = static_cast<const b2CircleShape*>(ball->GetFixtureList()->GetShape());
    // At 32 units per metre, this radius stands for 16 units in the file and the centre below for
    // (32, -16).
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
        // 65533 is 0xFFFD, every bit but 2. As the category above is 2, the mask shuts out the
        // fixtures' own category.
        EXPECT_EQ(f->GetFilterData().maskBits, 65533);
        EXPECT_EQ(f->GetFilterData().groupIndex, -1);
        EXPECT_EQ(f->GetUserData().pointer, 0u);  // no id in the file
    }
    // In file order: Box2D lists the newest fixture first, so the last one made is the square.
    EXPECT_EQ(static_cast<const b2PolygonShape*>(made.back()->GetShape())->m_count, 4);
    EXPECT_EQ(static_cast<const b2PolygonShape*>(made[1]->GetShape())->m_count, 3);
}

TEST_F(ShapeCacheTest, FixturesWithoutAnIdAreNeverSelectedByAnIdFilter) {
    // The node below looks its shape up in the shared cache, so filling this test's own cache
    // would not help.
    GB2ShapeCache::sharedGB2ShapeCache()->addShapesWithFile(dataFile("shapes.plist"));
    // This test class does not reset the engine by itself, so the test does it before making a
    // node and again at the end, which keeps the node's body out of later tests.
    gbox2d::GB2Engine::deleteME();
    gbox2d::GB2Node* node = gbox2d::GB2Node::initWithDynamicBody("three", nullptr);
    // "head" is an id that does exist, on the shape "tri", but no fixture of "three" carries it.
    // None of the three texts may count as equal to a missing id.
    for (const char* id : {"", "head", "0"}) {
        node->setCollisionMaskBits(1, engine::String::create(id));
        for (b2Fixture* f = node->getBody()->GetFixtureList(); f; f = f->GetNext())
            EXPECT_EQ(f->GetFilterData().maskBits, 65533) << "id '" << id << "'";
    }
    // Without the id argument the call reaches every fixture. This also shows that the masks could
    // be changed and that the loop above did not pass for another reason.
    node->setCollisionMaskBits(1);
    for (b2Fixture* f = node->getBody()->GetFixtureList(); f; f = f->GetNext()) EXPECT_EQ(f->GetFilterData().maskBits, 1);
    gbox2d::GB2Engine::deleteME();
}

TEST_F(ShapeCacheTest, LoadingTwiceKeepsOneDefinitionPerNameAndOldIdsValid) {
    cache.addShapesWithFile(dataFile("shapes.plist"));
    b2Body* before = body();
    // This fixture is made before the reload on purpose: its user data is a bare pointer into the
    // cache's ids, which the reload must not leave dangling.
    cache.addFixturesToBody(before, "tri");
    const size_t shapes = cache.shapeCount();
    ASSERT_EQ(shapes, 4u);

    cache.addShapesWithFile(dataFile("shapes.plist"));
    // Draining frees whatever only the pool still holds, so an id that is readable after this line
    // is kept alive by the cache.
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(cache.shapeCount(), shapes);
    // A reload that appended to the old definition would give 6 here, and 4 for "mixed".
    EXPECT_EQ(cache.fixtureCount("three"), 3u);
    EXPECT_EQ(cache.fixtureCount("mixed"), 2u);

    // The fixture made before the reload still carries a live id, the same object as now.
    b2Body* after = body();
    cache.addFixturesToBody(after, "tri");
    const auto* oldId = reinterpret_cast<const engine::String*>(before->GetFixtureList()->GetUserData().pointer);
    const auto* newId = reinterpret_cast<const engine::String*>(after->GetFixtureList()->GetUserData().pointer);
    ASSERT_NE(oldId, nullptr);
    EXPECT_EQ(oldId->getString(), "head");
    // Compares the pointers and not the texts: the reload has to keep the same string object, not
    // make an equal one.
    EXPECT_EQ(oldId, newId);
}

TEST_F(ShapeCacheTest, ACacheOwnsItsIdsAloneSoNothingOutlivesItInThePool) {
    // The start-up check's cache lives and dies before any frame drains the pool; a run that
    // stops there (a damaged atlas) must leave nothing of it behind.
    engine::AutoreleasePool::current().drain();
    {
        // The inner block ends the cache's life before the pool is looked at, and no drain follows
        // it. An id left in the pool would therefore show up in the size.
        GB2ShapeCache own;
        own.addShapesWithFile(dataFile("shapes.plist"));
        // Makes sure that the file was really read; an empty cache would leave the pool empty as
        // well.
        ASSERT_GT(own.shapeCount(), 0u);
    }
    EXPECT_EQ(engine::AutoreleasePool::current().size(), 0u);
}

TEST_F(ShapeCacheTest, FaultsAreReportedAsTheLoadersAssertionsAndSkipped) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("empty.plist"), "");
    std::string format2 = testsupport::readFile(dataFile("shapes.plist"));
    // The element is 20 characters long, and the first one found is replaced. If the text were not
    // in the file, replace would throw instead of testing an unchanged copy.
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
    // All cases load into one cache, so what the format 2 file and the faulty file brought in is
    // still there for the checks after the loop.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        // A new capture for each case keeps the lines of earlier files out of the comparison.
        LogCapture log;
        cache.addShapesWithFile(k.file);
        std::vector<std::string> asserts;
        for (size_t i = 0; i < log.lines().size(); ++i) {
            // Searching backwards from position 0 can only match at the start of the line, so this
            // skips lines that do not begin with the prefix.
            if (log.lines()[i].rfind("Assert failed: ", 0) != 0) continue;
            asserts.push_back(log.lines()[i]);
            // The line after an assertion tells where it was raised. The bound is checked first,
            // as the next line would otherwise read past the end.
            ASSERT_LT(i + 1, log.lines().size());
            EXPECT_EQ(log.lines()[i + 1].rfind(kWhere, 0), 0u) << log.lines()[i + 1];
        }
        // The whole lists are compared, so a missing, an extra or a misplaced report fails the
        // case.
        EXPECT_EQ(asserts, k.lines);
    }
    // The wrong format was still loaded; of the faulty body only the good triangle is left;
    // a body without fixture entries is not stored.
    EXPECT_EQ(cache.fixtureCount("three"), 3u);
    EXPECT_EQ(cache.fixtureCount("faulty"), 1u);
    EXPECT_FALSE(cache.hasShape("empty"));
}

TEST_F(ShapeCacheTest, RealsReadTheSameAsRealsOrAsTexts) {
    // Each of these texts lies a hair above the midpoint between two floats: read straight to
    // float it rounds up, read as a double first it lands on the midpoint and rounds to even.
    // The shape editor writes materials as <real> and points as text; both take the second way.
    const std::string friction = "0.50000002980232238769531250000001";   // midpoint above 0.5
    // Floats just above 32 are 2^-18 apart, which puts the midpoint at 32 + 2^-19. The last digit
    // is too small for a double to keep, so the double is the midpoint itself and then rounds to
    // the even neighbour, 32. Read straight to float, the text would give 32 + 2^-18.
    const std::string x = "32.000001907348632812500000001";               // midpoint above 32
    // The two bodies differ only in the element that holds the friction; the point is a text in
    // both.
    const auto entry = [&](const std::string& name, const std::string& frictionElement) {
        return "<key>" + name + "</key><dict><key>anchorpoint</key><string>{0.5,0.5}</string>"
               "<key>fixtures</key><array><dict><key>density</key><real>1</real><key>friction</key>" +
               frictionElement +
               "<key>fixture_type</key><string>POLYGON</string><key>polygons</key><array><array>"
               "<string>{0,0}</string><string>{" + x + ",0}</string><string>{0,32}</string>"
               "</array></array></dict></array></dict>";
    };
    const std::string xml =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>metadata</key><dict><key>format</key>"
        "<integer>1</integer><key>ptm_ratio</key><real>32</real></dict><key>bodies</key><dict>" +
        entry("asReal", "<real>" + friction + "</real>") + entry("asText", "<string>" + friction + "</string>") +
        "</dict></dict></plist>";
    cache.addShapesWithData(xml.data(), xml.size(), "reals");

    for (const char* name : {"asReal", "asText"}) {
        SCOPED_TRACE(name);
        b2Body* b = body();
        cache.addFixturesToBody(b, name);
        ASSERT_NE(b->GetFixtureList(), nullptr);
        // The comparison must be exact: EXPECT_FLOAT_EQ allows a few neighbouring floats and would
        // also accept the value that was rounded up.
        EXPECT_EQ(b->GetFixtureList()->GetFriction(), 0.5f);
        const auto* polygon = static_cast<const b2PolygonShape*>(b->GetFixtureList()->GetShape());
        const b2Vec2* end = polygon->m_vertices + polygon->m_count;
        // 32 / 32 is exactly 1. The other way of rounding would give 1 + 2^-23, which is not equal
        // and would not be found.
        EXPECT_NE(std::find(polygon->m_vertices, end, b2Vec2(1.0f, 0.0f)), end);
    }
}

TEST_F(ShapeCacheTest, NoFixtureIsAddedInsideTheWorldStep) {
    // Box2D aborts on a fixture created while the world steps; the cache reports and skips.
    cache.addShapesWithFile(dataFile("shapes.plist"));
    struct AddOnTouch : b2ContactListener {
        GB2ShapeCache* cache = nullptr;
        b2Body* target = nullptr;
        int touches = 0;
        // Box2D calls this from inside Step, while the world is locked, which is the moment the
        // test needs for its attempt to add a fixture.
        void BeginContact(b2Contact*) override {
            ++touches;
            cache->addFixturesToBody(target, "tri");
        }
    } listener;
    // The target has no fixtures and so cannot touch anything itself; the contact comes from the
    // other two bodies.
    b2Body* target = body(b2_staticBody);
    b2Body* ball = body();
    b2Body* ground = body(b2_staticBody);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    ball->CreateFixture(&circle, 1.0f);
    ground->CreateFixture(&circle, 0.0f);
    // The two discs of radius 0.5 touch below a distance of 1.0. At 0.8 they already overlap, so
    // the contact begins in the first step.
    ball->SetTransform(b2Vec2(0.0f, 0.8f), 0.0f);
    listener.cache = &cache;
    listener.target = target;
    world.SetContactListener(&listener);

    LogCapture log;
    world.Step(1.0f / 60.0f, 8, 3);
    // The world is a member and outlives this local listener, so it must not keep the pointer.
    world.SetContactListener(nullptr);
    // Exactly one touch means exactly one attempt, which is what the single report expected below
    // rests on.
    ASSERT_EQ(listener.touches, 1);
    EXPECT_EQ(target->GetFixtureList(), nullptr);
    EXPECT_EQ(log.count("Assert failed: the physics world is locked inside its step"), 1u);
    EXPECT_TRUE(log.contains("Classes/GBox2d/GB2ShapeCache function:addFixturesToBody line:"));

    cache.addFixturesToBody(target, "tri");  // after the step it works
    EXPECT_NE(target->GetFixtureList(), nullptr);
}

TEST_F(ShapeCacheTest, UnknownNamesAddNothingAndAnchorAtTheCentre) {
    cache.addShapesWithFile(dataFile("shapes.plist"));
    b2Body* b = body();
    cache.addFixturesToBody(b, "nobody");
    EXPECT_EQ(b->GetFixtureList(), nullptr);
    // A name the cache does not know still gets a usable anchor, the centre, so callers need not
    // ask for the shape first.
    EXPECT_EQ(cache.anchorPointForShape("nobody"), engine::Vec2(0.5f, 0.5f));
}

}  // namespace
