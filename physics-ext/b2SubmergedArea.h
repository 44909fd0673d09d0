// b2SubmergedArea.h: the area of a placed shape that lies in a fluid bounded by a plane,
// and that area's centroid, for every Box2D shape type.
//
// The fluid is the half-plane where normal . p < offset; the normal points out of the fluid
// and is used with its own length (the circle's band therefore scales with it). Each
// function returns the area in square metres and writes the world centroid of that area to
// `c`; when the area is 0 it may leave `c` untouched.
#pragma once

#include <box2d/b2_math.h>

class b2ChainShape;
class b2CircleShape;
class b2EdgeShape;
class b2PolygonShape;
class b2Shape;

/// Dispatches on the shape's type; an unknown type has no area.
float b2ComputeSubmergedArea(const b2Shape* shape, const b2Vec2& normal, float offset,
                             const b2Transform& xf, b2Vec2* c);

float b2ComputeSubmergedArea(const b2CircleShape& circle, const b2Vec2& normal, float offset,
                             const b2Transform& xf, b2Vec2* c);

float b2ComputeSubmergedArea(const b2PolygonShape& polygon, const b2Vec2& normal, float offset,
                             const b2Transform& xf, b2Vec2* c);

/// An edge has no area in any position.
float b2ComputeSubmergedArea(const b2EdgeShape& edge, const b2Vec2& normal, float offset,
                             const b2Transform& xf, b2Vec2* c);

/// A chain reports 0.5 and leaves `c` as it was, whatever its position (kept as the
/// controller has always answered it; no controlled body carries a chain).
float b2ComputeSubmergedArea(const b2ChainShape& chain, const b2Vec2& normal, float offset,
                             const b2Transform& xf, b2Vec2* c);
