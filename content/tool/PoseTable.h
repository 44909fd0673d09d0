// PoseTable.h: the figure's jointed parts (tags, pictures, parents, z-orders, anchors, the
// values set once when dressing) and its pose table (positions, rotations and the relative
// actions of each pose). The contact sheet assembles figures from it exactly as the game
// does, so the parts can be checked against the numbers the game uses.
#pragma once

#include <string>
#include <vector>

struct FigurePart {
    int tag;
    std::string pattern;  // picture name with "%04d" for the item number
    int kind;             // item kind that picks the picture: 0 hat .. 4 racket, 5 character
    int parent;           // tag of the parent part, -1 for the base sprite
    int z;
    double ax, ay;        // anchor (y from the bottom)
    bool hasPos;
    double x, y;          // set once at dressing
    bool hasRot;
    double rot;
};

enum class Pose { Stand, Run, SwingLow, SwingHigh, SuperCharge };

// What a pose sets on one part; unset values keep what the part had.
struct PartPose {
    bool hasPos = false;
    double x = 0, y = 0;
    bool hasRot = false;
    double rot = 0;
};

// The relative part of a pose's actions at its extreme: "by" movement and rotation.
struct PartAction {
    double dx = 0, dy = 0, drot = 0;
};

class PoseTable {
public:
    // In the order of creation, which is the drawing order among siblings of equal z.
    static const std::vector<FigurePart>& parts();
    static PartPose pose(Pose pose, int tag);
    static PartAction action(Pose pose, int tag);
    static const char* name(Pose pose);
};
