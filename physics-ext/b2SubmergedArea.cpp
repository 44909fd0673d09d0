// b2SubmergedArea.cpp: submerged area and centroid of circles, polygons, edges and chains.
//
// The constants are the single-precision values the controller has always used, written
// out so that no double-precision literal creeps into the arithmetic.
#include "physics-ext/b2SubmergedArea.h"

#include <math.h>

#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_settings.h>
#include <portable_math.h>

namespace {
constexpr float kEpsilon = 1.1920929e-7f;
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoThirds = 0.6666667f;
constexpr float kOneThird = 0.33333334f;
}  // namespace

float b2ComputeSubmergedArea(const b2Shape* shape, const b2Vec2& normal, float offset,
                             const b2Transform& xf, b2Vec2* c) {
    if (!shape || !c) return 0.0f;
    switch (shape->GetType()) {
    case b2Shape::e_circle:
        return b2ComputeSubmergedArea(*static_cast<const b2CircleShape*>(shape), normal, offset, xf, c);
    case b2Shape::e_polygon:
        return b2ComputeSubmergedArea(*static_cast<const b2PolygonShape*>(shape), normal, offset, xf, c);
    case b2Shape::e_edge:
        return b2ComputeSubmergedArea(*static_cast<const b2EdgeShape*>(shape), normal, offset, xf, c);
    case b2Shape::e_chain:
        return b2ComputeSubmergedArea(*static_cast<const b2ChainShape*>(shape), normal, offset, xf, c);
    default:
        return 0.0f;
    }
}

float b2ComputeSubmergedArea(const b2CircleShape& circle, const b2Vec2& normal, float offset,
                             const b2Transform& xf, b2Vec2* c) {
    const b2Vec2 p = b2Mul(xf, circle.m_p);
    const float r = circle.m_radius;
    const float l = offset - b2Dot(normal, p);

    if (l < kEpsilon - r) return 0.0f;  // dry
    const float r2 = r * r;
    if (l > r) {  // wholly in the fluid
        *c = p;
        return kPi * r2;
    }
    // A segment of the circle: area and the distance of its centroid along the normal.
    const float l2 = l * l;
    const float area = r2 * (pm_asinf(l / r) + kHalfPi) + l * sqrtf(r2 - l2);
    if (area == 0.0f) return 0.0f;  // nothing to take a centroid of
    const float m = -kTwoThirds * pm_powf(r2 - l2, 1.5f) / area;
    c->x = p.x + m * normal.x;
    c->y = p.y + m * normal.y;
    return area;
}

float b2ComputeSubmergedArea(const b2PolygonShape& polygon, const b2Vec2& normal, float offset,
                             const b2Transform& xf, b2Vec2* c) {
    // The plane in the polygon's own frame.
    const b2Vec2 normalL = b2MulT(xf.q, normal);
    const float offsetL = offset - b2Dot(normal, xf.p);

    const int32 k = polygon.m_count;
    if (k <= 0 || k > b2_maxPolygonVertices) return 0.0f;
    const b2Vec2* v = polygon.m_vertices;

    float depth[b2_maxPolygonVertices];
    int32 crossings = 0;
    int32 entering = -1;
    int32 leaving = -1;
    bool lastSubmerged = false;
    for (int32 i = 0; i < k; ++i) {
        depth[i] = b2Dot(normalL, v[i]) - offsetL;
        const bool submerged = depth[i] < -kEpsilon;
        if (i > 0) {
            if (submerged && !lastSubmerged) {
                entering = i - 1;
                ++crossings;
            } else if (!submerged && lastSubmerged) {
                leaving = i - 1;
                ++crossings;
            }
        }
        lastSubmerged = submerged;
    }

    if (crossings == 0) {
        if (!lastSubmerged) return 0.0f;
        b2MassData md;
        polygon.ComputeMass(&md, 1.0f);
        *c = b2Mul(xf, polygon.m_centroid);
        return md.mass;
    }
    if (crossings == 1) {
        // The crossing over the closing edge (k-1 -> 0) is not seen by the walk.
        if (entering == -1) {
            entering = k - 1;
        } else {
            leaving = k - 1;
        }
    }

    const int32 enteringNext = (entering + 1) % k;
    const int32 leavingNext = (leaving + 1) % k;
    const float enteringLambda = (0.0f - depth[entering]) / (depth[enteringNext] - depth[entering]);
    const float leavingLambda = (0.0f - depth[leaving]) / (depth[leavingNext] - depth[leaving]);
    const b2Vec2 enteringPoint(v[entering].x * (1.0f - enteringLambda) + v[enteringNext].x * enteringLambda,
                               v[entering].y * (1.0f - enteringLambda) + v[enteringNext].y * enteringLambda);
    const b2Vec2 leavingPoint(v[leaving].x * (1.0f - leavingLambda) + v[leavingNext].x * leavingLambda,
                              v[leaving].y * (1.0f - leavingLambda) + v[leavingNext].y * leavingLambda);

    // Fan of triangles from the entering point over the submerged vertices.
    float area = 0.0f;
    b2Vec2 centroidSum(0.0f, 0.0f);
    b2Vec2 p2 = v[enteringNext];
    int32 i = enteringNext;
    while (i != leavingNext) {
        i = (i + 1) % k;
        const b2Vec2 p3 = i == leavingNext ? leavingPoint : v[i];
        const float t = 0.5f * b2Cross(p2 - enteringPoint, p3 - enteringPoint);
        area += t;
        centroidSum += kOneThird * (t * (enteringPoint + p2 + p3));
        p2 = p3;
    }
    if (area == 0.0f) return 0.0f;  // nothing to take a centroid of
    *c = b2Mul(xf, b2Vec2(centroidSum.x / area, centroidSum.y / area));
    return area;
}

float b2ComputeSubmergedArea(const b2EdgeShape&, const b2Vec2&, float, const b2Transform&, b2Vec2*) {
    return 0.0f;
}

float b2ComputeSubmergedArea(const b2ChainShape&, const b2Vec2&, float, const b2Transform&, b2Vec2*) {
    return 0.5f;
}
