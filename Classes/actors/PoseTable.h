// PoseTable.h: the figure's jointed parts and its poses, as data. The parts: tags, pictures,
// parents, z-orders, anchors and the values set once when dressing. The poses: the position
// and rotation each pose sets on each part, and the relative actions each pose runs (their
// "by" movement and rotation, their length, in the order the figure starts them). The match's
// figure (Player) is dressed and posed from this table, and the content tool assembles its
// contact-sheet figures from it, so the two cannot drift apart.
//
// Plain data: no engine, no game types, so the build's content tool can use it too.
#pragma once

#include <string>
#include <vector>

// The parts' tags (children of the base sprite or of another part).
enum FigureTag {
    kFigureHead = 0,
    kFigureTrunk = 1,
    kFigureArmR = 2,
    kFigureArmL = 3,
    kFigureHandL = 4,
    kFigureHandR = 5,
    kFigureButtock = 6,
    kFigureLegL = 7,
    kFigureLegR = 8,
    kFigureFootL = 9,
    kFigureFootR = 10,
    kFigureRacket = 11,
    kFigureHat = 12,  // not posed
};
constexpr int kFigurePosedParts = 12;  // the tags below kFigureHat

struct FigurePart {
    int tag;
    std::string pattern;  // picture name with "%04d" for the item number
    int kind;             // item kind that picks the picture: 0 hat .. 4 racket, 5 character
    int parent;           // tag of the parent part, -1 for the base sprite
    int z;
    bool hasAnchor;       // the picture's own anchor; else the sprite's default (the centre)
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

// One relative action of a pose: "by" movement and rotation at its extreme, over
// beats x the figure's pose beat + seconds.
struct PartAction {
    int tag = -1;
    double dx = 0, dy = 0, drot = 0;
    float beats = 0.f, seconds = 0.f;
};

class PoseTable {
public:
    // In the order of creation, which is the drawing order among siblings of equal z.
    static const std::vector<FigurePart>& parts();
    static PartPose pose(Pose pose, int tag);
    // The pose's actions in the order the figure starts them.
    static const std::vector<PartAction>& actions(Pose pose);
    // The action of one part (none: all zero).
    static PartAction action(Pose pose, int tag);
    // Whether the pose's actions loop (there and back, for ever) or run once.
    static bool loops(Pose pose);
    static const char* name(Pose pose);
};
