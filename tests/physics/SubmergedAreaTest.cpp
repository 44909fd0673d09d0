// SubmergedAreaTest.cpp: area and centroid in the fluid of circles and polygons, against
// numbers worked out by hand, including the circle's band that scales with the normal.
#include <cmath>
#include <gtest/gtest.h>

#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include "physics-ext/b2SubmergedArea.h"

namespace {

// The match's air: normal (0, 0.2), offset 4.375, surface at y = 21.875 m.
const b2Vec2 kMatchNormal(0.0f, 0.2f);
constexpr float kMatchOffset = 4.375f;
constexpr float kSurfaceY = 21.875f;

struct CircleCase {
    const char* what;
    float centreY;       // metres; x is 3
    float area;          // expected
    float centroidY;     // expected (x stays 3); unused when area is 0
};

// r = 0.25, l = 4.375 - 0.2 y. Partial: area = r^2 (asin(l/r) + pi/2) + l sqrt(r^2 - l^2),
// centroid = p - normal (2/3) (r^2 - l^2)^1.5 / area.
const CircleCase kCircles[] = {
    {"centre on the surface (l = 0): half the disc", kSurfaceY, 0.098174770f, 21.853779341f},
    {"2.5 radii above: still inside the 5-radius band", 22.5f, 0.038386553f, 22.464748992f},
    {"2.5 radii below: mostly in", 21.25f, 0.157962988f, 21.241433660f},
    {"more than 5 radii below: wholly in, centroid at the centre", 20.525f, 0.196349541f, 20.525f},
    {"more than 5 radii above: dry", 23.225f, 0.0f, 0.0f},
};

TEST(SubmergedArea, CircleAgainstTheMatchSurface) {
    b2CircleShape circle;
    circle.m_radius = 0.25f;
    circle.m_p.Set(0.5f, 0.0f);  // local centre; the body sits at x = 2.5
    for (const CircleCase& k : kCircles) {
        SCOPED_TRACE(k.what);
        b2Transform xf(b2Vec2(2.5f, k.centreY), b2Rot(0.0f));
        b2Vec2 c(-7.0f, -7.0f);
        const float area = b2ComputeSubmergedArea(circle, kMatchNormal, kMatchOffset, xf, &c);
        EXPECT_NEAR(area, k.area, 2e-6f);
        if (k.area > 0.0f) {
            EXPECT_NEAR(c.x, 3.0f, 1e-6f);
            EXPECT_NEAR(c.y, k.centroidY, 2e-5f);
        }
    }
}

TEST(SubmergedArea, CircleBandEdgesFollowTheNormalLength) {
    // With a unit normal the same circle is dry just above the surface plus one radius.
    b2CircleShape circle;
    circle.m_radius = 0.25f;
    b2Vec2 c(0.0f, 0.0f);
    const b2Transform justAbove(b2Vec2(0.0f, 1.26f), b2Rot(0.0f));
    EXPECT_EQ(b2ComputeSubmergedArea(circle, b2Vec2(0.0f, 1.0f), 1.0f, justAbove, &c), 0.0f);
    // ...while with the match's normal a circle 4.9 radii above still counts.
    const b2Transform inBand(b2Vec2(0.0f, kSurfaceY + 4.9f * 0.25f), b2Rot(0.0f));
    EXPECT_GT(b2ComputeSubmergedArea(circle, kMatchNormal, kMatchOffset, inBand, &c), 0.0f);
    EXPECT_LT(c.y, kSurfaceY + 4.9f * 0.25f);
}

struct PolygonCase {
    const char* what;
    b2Vec2 normal;
    float offset;
    b2Vec2 position;
    float angle;
    float area;
    b2Vec2 centroid;
};

// A 2 x 2 box centred on its body origin.
const PolygonCase kPolygons[] = {
    {"wholly in: own area and centroid", {0.0f, 1.0f}, 5.0f, {3.0f, 1.0f}, 0.3f, 4.0f, {3.0f, 1.0f}},
    {"wholly out: nothing", {0.0f, 1.0f}, -5.0f, {3.0f, 1.0f}, 0.3f, 0.0f, {0.0f, 0.0f}},
    {"surface at y = 0.5 crosses the box: 2 x 1.5 below it", {0.0f, 1.0f}, 0.5f, {0.0f, 0.0f}, 0.0f, 3.0f,
     {0.0f, -0.25f}},
    {"box turned 45 degrees, surface through its centre: lower half of the diamond", {0.0f, 1.0f}, 0.0f,
     {0.0f, 0.0f}, 0.78539816f, 2.0f, {0.0f, -0.47140452f}},
    {"sideways fluid (normal +x), surface at x = 4.5 on a box at x = 5", {1.0f, 0.0f}, 4.5f, {5.0f, 2.0f},
     0.0f, 1.0f, {4.25f, 2.0f}},
    {"match surface, box 0.5 m above the line: polygons count only what is below", {0.0f, 0.2f}, 4.375f,
     {5.0f, 22.375f}, 0.0f, 1.0f, {5.0f, 21.625f}},
};

TEST(SubmergedArea, PolygonInOutAndCrossing) {
    b2PolygonShape box;
    box.SetAsBox(1.0f, 1.0f);
    for (const PolygonCase& k : kPolygons) {
        SCOPED_TRACE(k.what);
        const b2Transform xf(k.position, b2Rot(k.angle));
        b2Vec2 c(0.0f, 0.0f);
        const float area = b2ComputeSubmergedArea(box, k.normal, k.offset, xf, &c);
        EXPECT_NEAR(area, k.area, 2e-5f);
        if (k.area > 0.0f) {
            EXPECT_NEAR(c.x, k.centroid.x, 2e-5f);
            EXPECT_NEAR(c.y, k.centroid.y, 2e-5f);
        }
    }
}

TEST(SubmergedArea, TipOfATriangleWhateverVertexComesFirst) {
    // Only the tip (0, 0) is in the fluid below y = 1: the tip triangle (0,0), (1,1), (-1,1)
    // with area 1 and centroid (0, 2/3). Rotating the vertex order puts the crossings on the
    // closing edge (last -> first), which the vertex walk never compares, in every way.
    b2Vec2 v[3] = {{0.0f, 0.0f}, {2.0f, 2.0f}, {-2.0f, 2.0f}};
    b2PolygonShape tri;
    tri.Set(v, 3);
    for (int shift = 0; shift < 3; ++shift) {
        SCOPED_TRACE(shift);
        b2PolygonShape rotated = tri;
        for (int i = 0; i < 3; ++i) rotated.m_vertices[i] = tri.m_vertices[(i + shift) % 3];
        b2Vec2 c(0.0f, 0.0f);
        const float area = b2ComputeSubmergedArea(rotated, b2Vec2(0.0f, 1.0f), 1.0f,
                                                  b2Transform(b2Vec2(0.0f, 0.0f), b2Rot(0.0f)), &c);
        EXPECT_NEAR(area, 1.0f, 1e-5f);
        EXPECT_NEAR(c.x, 0.0f, 1e-5f);
        EXPECT_NEAR(c.y, 2.0f / 3.0f, 1e-5f);
    }
}

TEST(SubmergedArea, EdgeAndChainKeepTheirFixedAnswers) {
    b2EdgeShape edge;
    edge.SetTwoSided(b2Vec2(-1.0f, 0.0f), b2Vec2(1.0f, 0.0f));
    b2Vec2 c(9.0f, 9.0f);
    const b2Transform xf(b2Vec2(0.0f, -10.0f), b2Rot(0.0f));
    EXPECT_EQ(b2ComputeSubmergedArea(static_cast<const b2Shape*>(&edge), b2Vec2(0.0f, 1.0f), 0.0f, xf, &c), 0.0f);

    b2Vec2 loop[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    b2ChainShape chain;
    chain.CreateLoop(loop, 4);
    EXPECT_EQ(b2ComputeSubmergedArea(static_cast<const b2Shape*>(&chain), b2Vec2(0.0f, 1.0f), 0.0f, xf, &c), 0.5f);
    EXPECT_EQ(c.x, 9.0f);
    EXPECT_EQ(c.y, 9.0f);
}

}  // namespace
