// ShapeCacheCorpusTest.cpp: broken shape files of the kinds a fuzzer finds (cut files,
// flipped bytes, hostile numbers, wrong types) through the loader on every build, whatever
// the compiler. Whatever the loader keeps must be fixtures Box2D takes without complaint.
#include <cctype>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "GBox2d/GB2ShapeCache.h"
#include "engine/core/AutoreleasePool.h"
#include "physics/PhysicsFixture.h"
#include "support/TestSupport.h"

namespace {

using gbox2d::GB2ShapeCache;

// Counts what load() put into the world. A shape is counted once per name, but a fixture once per
// body it lands on, so a file with one triangle gives shapes 1 and fixtures 2. The tests compare
// these counts, while the checks on each fixture happen inside load().
struct Outcome {
    size_t shapes = 0;
    size_t fixtures = 0;
};

// Loads the bytes into a cache of its own and puts every stored shape on a dynamic and a
// static body; fails the test on any fixture Box2D should not have been given.
Outcome load(const std::string& bytes) {
    testsupport::LogCapture quiet;
    Outcome out;
    {
        GB2ShapeCache cache;
        cache.addShapesWithData(bytes.data(), bytes.size(), "corpus");
        // Declared after the cache, so it is destroyed before it. Both are gone when the block
        // closes.
        b2World world(b2Vec2(0.0f, -50.0f));
        for (const std::string& name : cache.shapeNames()) {
            ++out.shapes;
            // Box2D derives mass and inertia from density only for dynamic bodies, and lets two
            // bodies touch only if one is dynamic. The pair therefore covers the mass sums, the
            // static path and contacts between the two.
            for (const b2BodyType type : {b2_dynamicBody, b2_staticBody}) {
                b2BodyDef bd;
                bd.type = type;
                b2Body* body = world.CreateBody(&bd);
                cache.addFixturesToBody(body, name);
                for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
                    ++out.fixtures;
                    EXPECT_TRUE(std::isfinite(f->GetDensity()) && f->GetDensity() >= 0.0f) << name;
                    EXPECT_TRUE(std::isfinite(f->GetFriction()) && f->GetFriction() >= 0.0f) << name;
                    if (f->GetType() == b2Shape::e_polygon) {
                        const auto* p = static_cast<const b2PolygonShape*>(f->GetShape());
                        EXPECT_GE(p->m_count, 3) << name;
                        EXPECT_LE(p->m_count, b2_maxPolygonVertices) << name;
                        for (int i = 0; i < p->m_count; ++i) {
                            EXPECT_TRUE(std::isfinite(p->m_vertices[i].x) && std::isfinite(p->m_vertices[i].y));
                        }
                    } else {
                        // Only polygons and circles may come out of the loader, so an edge or
                        // chain fails here. m_radius belongs to the base b2Shape, which is why no
                        // cast is needed.
                        EXPECT_EQ(f->GetType(), b2Shape::e_circle);
                        EXPECT_TRUE(std::isfinite(f->GetShape()->m_radius) && f->GetShape()->m_radius >= 0.0f);
                    }
                }
                // Mass data Box2D could compute (0 for a body of massless fixtures).
                EXPECT_TRUE(std::isfinite(body->GetMass()) && body->GetMass() >= 0.0f) << name;
                // Finite vertices are not enough: inertia grows with the fourth power of size, so
                // coordinates near 1e12 already exceed a float's 3.4e38.
                EXPECT_TRUE(std::isfinite(body->GetInertia()) && body->GetInertia() >= 0.0f) << name;
            }
        }
        // A few steps with everything piled at the origin: contacts, solver, broad phase.
        for (int i = 0; i < 3; ++i) world.Step(1.0f / 60.0f, 8, 3);
    }
    // Drained on every call, after the world and cache are destroyed, so that nothing autoreleased
    // piles up over the hundreds of loads a test makes.
    engine::AutoreleasePool::current().drain();
    return out;
}

std::string seed() { return testsupport::readFile(physicstest::dataFile("shapes.plist")); }

TEST(ShapeCacheCorpus, FuzzSeedsLoad) {
    const std::string dir = std::string(RALLYHAWK_SOURCE_DIR) + "/tests/fuzz/corpus/ShapeCacheFuzz";
    size_t seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_GT(load(testsupport::readFile(entry.path().string())).fixtures, 0u);
        ++seeds;
    }
    // Without this an empty directory would pass, as the loop would check nothing.
    EXPECT_GE(seeds, 2u);
}

TEST(ShapeCacheCorpus, EveryCutOfTheSeedLoadsNothingOrSomething) {
    const std::string whole = seed();
    // Cuts to 0, 5, 10... bytes, always short of the whole file. The counts are ignored because a
    // cut file may rightly give any number; load() itself makes the checks.
    for (size_t cut = 0; cut < whole.size(); cut += 5) {
        SCOPED_TRACE(cut);
        load(whole.substr(0, cut));
    }
    // Intact, the seed gives its four bodies.
    EXPECT_EQ(load(whole).shapes, 4u);
}

TEST(ShapeCacheCorpus, FlippedBytes) {
    const std::string whole = seed();
    // A fixed start and unsigned wraparound make the same mutations on each run, so a failing
    // round can be repeated by its number.
    unsigned state = 2024u;
    for (int round = 0; round < 400; ++round) {
        std::string mutated = whole;
        // One to four bytes per round: round 0 changes one, round 3 four, round 5 two.
        for (int flips = 1 + round % 4; flips > 0; --flips) {
            state = state * 1103515245u + 12345u;
            // The low bits of this kind of generator repeat after a short cycle, so they are
            // shifted away before the remainder is taken.
            const size_t at = (state >> 8) % mutated.size();
            state = state * 1103515245u + 12345u;
            mutated[at] = static_cast<char>(state >> 16);
        }
        SCOPED_TRACE(round);
        load(mutated);
    }
}

TEST(ShapeCacheCorpus, HostileNumbersInEveryPlace) {
    // Each number of the seed in turn replaced by each hostile value.
    const std::string whole = seed();
    // Numbers: an optional minus, digits, an optional fraction.
    std::vector<std::pair<size_t, size_t>> numbers;
    // Records each number as offset and length. In "{-12.5,3}" the scan stores (1, 5) for -12.5
    // and (7, 1) for 3.
    for (size_t i = 0; i < whole.size();) {
        size_t j = i;
        if (whole[j] == '-') ++j;
        if (j < whole.size() && std::isdigit(static_cast<unsigned char>(whole[j]))) {
            while (j < whole.size() && std::isdigit(static_cast<unsigned char>(whole[j]))) ++j;
            // The dot counts only with a digit behind it, so "7." is recorded as 7 alone.
            if (j + 1 < whole.size() && whole[j] == '.' && std::isdigit(static_cast<unsigned char>(whole[j + 1]))) {
                ++j;
                while (j < whole.size() && std::isdigit(static_cast<unsigned char>(whole[j]))) ++j;
            }
            numbers.emplace_back(i, j - i);
            // Jumps past the whole number; stepping by one would record 12 again as 2.
            i = j;
        } else {
            // Also taken by a minus with no digit after it.
            ++i;
        }
    }
    // 1e38 fits a float but its square overflows, and the square of 1e-30 underflows to 0. The
    // twenty nines exceed 64 bits, and the empty string removes the number altogether.
    const char* hostile[] = {"nan", "inf", "-inf", "1e38", "-1e38", "0", "-0", "1e-30", "3e5", "1e-3",
                             "99999999999999999999", "-5", "0x10", ""};
    size_t places = 0;
    for (const auto& [at, length] : numbers) {
        // Skip the digits of the XML declaration and the DOCTYPE line.
        if (at < whole.find("<plist")) continue;
        ++places;
        for (const char* value : hostile) {
            // A fresh copy each time keeps the recorded offsets valid, since replacements differ
            // in length.
            std::string mutated = whole;
            mutated.replace(at, length, value);
            SCOPED_TRACE(std::to_string(at) + " <- " + value);
            load(mutated);
        }
    }
    // Guards against a scan that finds next to nothing and so tests nothing.
    EXPECT_GT(places, 50u);
}

TEST(ShapeCacheCorpus, WrongTypesAndShapes) {
    // Leaves the outer dictionary open right after the bodies key; a case supplies that value and
    // tail closes the rest. With ptm_ratio 32, 32 units in a point are one metre.
    const std::string head =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>metadata</key><dict><key>format</key>"
        "<integer>1</integer><key>ptm_ratio</key><real>32</real></dict><key>bodies</key>";
    const std::string tail = "</dict></plist>";
    const auto body = [](const std::string& fixture) {
        return "<dict><key>b</key><dict><key>anchorpoint</key><string>{0.5,0.5}</string><key>fixtures</key><array>"
               "<dict><key>density</key><real>1</real>" + fixture + "</dict></array></dict></dict>";
    };
    // The outer array lists polygons and the inner one holds the points, so this makes a single
    // polygon.
    const auto polygon = [](const std::vector<std::string>& points) {
        std::string s = "<key>fixture_type</key><string>POLYGON</string><key>polygons</key><array><array>";
        for (const std::string& p : points) s += "<string>" + p + "</string>";
        return s + "</array></array>";
    };
    struct Case {
        const char* what;
        std::string xml;
        size_t fixtures;  // fixtures made on the two bodies together
    };
    // The good triangle has legs of 1 m and lands on both bodies, hence 2. The tilted needle's
    // offsets of 0.03 are about one float step (1/32) at 320000. The duplicate points leave only
    // two distinct ones, too few for a polygon. The last case writes its own header because head
    // fixes the ratio at 32.
    const Case cases[] = {
        {"bodies is a string", head + "<string>b</string>" + tail, 0},
        {"fixtures is a dictionary",
         head + "<dict><key>b</key><dict><key>fixtures</key><dict/></dict></dict>" + tail, 0},
        {"polygons is a dictionary",
         head + body("<key>fixture_type</key><string>POLYGON</string><key>polygons</key><dict/>") + tail, 0},
        {"points are arrays", head + body(polygon({"<array/>", "<array/>", "<array/>"})) + tail, 0},
        {"points without braces", head + body(polygon({"0,0", "32,0", "0,32"})) + tail, 0},
        {"a good triangle", head + body(polygon({"{0,0}", "{32,0}", "{0,32}"})) + tail, 2},
        {"a needle 3 km from the origin", head + body(polygon({"{96000,0}", "{96032,0}", "{96000,1}"})) + tail, 0},
        {"a tilted needle whose area rounds to any sign",
         head + body(polygon({"{0,0}", "{320000,320000}", "{320000.03,319999.97}"})) + tail, 0},
        {"a huge polygon", head + body(polygon({"{-1e12,-1e12}", "{1e12,-1e12}", "{0,1e12}"})) + tail, 0},
        {"duplicate points", head + body(polygon({"{0,0}", "{0,0}", "{0,0}", "{32,0}"})) + tail, 0},
        {"circle of negative radius",
         head + body("<key>fixture_type</key><string>CIRCLE</string><key>circle</key><dict><key>radius</key>"
                     "<real>-3</real><key>position</key><string>{0,0}</string></dict>") + tail,
         0},
        {"circle without data", head + body("<key>fixture_type</key><string>CIRCLE</string>") + tail, 2},
        {"negative friction",
         head + body("<key>friction</key><real>-1</real>" + polygon({"{0,0}", "{32,0}", "{0,32}"})) + tail, 0},
        {"zero ptm ratio",
         "<plist><dict><key>metadata</key><dict><key>format</key><integer>1</integer><key>ptm_ratio</key>"
         "<real>0</real></dict><key>bodies</key>" + body(polygon({"{0,0}", "{32,0}", "{0,32}"})) + tail,
         0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(load(k.xml).fixtures, k.fixtures);
    }
}

}  // namespace
