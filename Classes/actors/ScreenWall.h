// ScreenWall.h: the floor that ends points and stops jumps, and, without a node of their
// own, the two side walls and the ceiling that keep everything on the court.
//
// Only the floor carries this node, so only floor contacts reach the "...ContactWithScreenWall"
// handlers. The node is not shown; its bodies live in the world and go with it.
#pragma once

#include "GBox2d/GB2Node.h"

class ScreenWall : public gbox2d::GB2Node {
public:
    // Half-thickness of the side walls and the ceiling, metres (30 points).
    static constexpr float kWallHalfThickness = 0.9375f;
    // Distance of the side walls' centres from the middle of the screen, points.
    static constexpr float kWallOffset = 485.f;

    // Not autoreleased: the caller owns the node. Null when the bodies cannot be built.
    static ScreenWall* create();
    ~ScreenWall() override;

    // The floor at the origin (move it with setDisplayPosition), the side walls and the
    // ceiling around a window of g_winSize.
    bool init() override;

    const char* className() const override { return "ScreenWall"; }
    const char* nameForObject() const override { return "ScreenWall"; }

protected:
    ScreenWall() = default;
};
