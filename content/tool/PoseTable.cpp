// PoseTable.cpp: the figure's part table and pose table.
#include "PoseTable.h"

#include <map>

namespace {

// Identifies the figure's parts and ties the tables together: parts() uses a tag as identity and
// as parent link, while pose() and action() look up values by it. A pose is built in layers, with
// the dressing values from parts() first, then what pose() sets, then the relative change from
// action().
enum Tag { Head = 0, Trunk = 1, ArmR = 2, ArmL = 3, HandL = 4, HandR = 5, Buttock = 6, LegL = 7, LegR = 8,
           FootL = 9, FootR = 10, Racket = 11, Hat = 12 };

// One part's values, indexed by pose. Where pos or rot is 0, the numbers beside it are filler and
// must not be applied.
struct Row {
    bool pos[5];
    double x[5], y[5];
    bool rot[5];
    double r[5];
};

// Columns: stand, run, swing low, swing high, super charge. Where the table sets a value twice
// ("0, then 15") the final value is kept.
const std::map<int, Row>& rows() {
    // The columns follow the order of the Pose enum, which pose() casts to an index, so reordering
    // either one means reordering the other. Hat has no row, and Racket has no position in any
    // pose, so both keep the position given at dressing.
    static const std::map<int, Row> table = {
        {Head, {{1, 1, 1, 1, 1}, {5, 0, 5, 0, 0}, {58, 58, 58, 58, 58}, {1, 0, 1, 1, 1}, {5, 0, 5, -20, -20}}},
        {Trunk, {{1, 1, 1, 1, 1}, {7, 0, 7, 0, 0}, {53, 53, 53, 53, 53}, {1, 1, 1, 1, 1}, {15, 0, 15, 0, 0}}},
        {ArmR, {{1, 1, 1, 1, 1}, {6, 0, 6, 6, 6}, {51, 51, 51, 51, 51}, {1, 1, 1, 1, 1}, {65, -20, 65, 120, 120}}},
        {HandR, {{1, 0, 0, 0, 0}, {8, 0, 0, 0, 0}, {10, 0, 0, 0, 0}, {1, 1, 1, 0, 0}, {-15, -15, 15, 0, 0}}},
        {ArmL, {{1, 1, 1, 1, 1}, {6, 0, 6, 6, 6}, {51, 51, 51, 51, 51}, {1, 1, 1, 1, 1}, {-5, 20, -5, -15, -15}}},
        {HandL, {{1, 1, 1, 1, 1}, {8, 8, 4, 4, 4}, {8, 8, 3, 3, 3}, {1, 1, 1, 1, 1}, {-35, -15, -35, -15, -15}}},
        {Buttock, {{1, 1, 1, 1, 1}, {1, 0, 0, 0, 0}, {33, 30, 30, 30, 30}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}},
        {LegR, {{1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}, {25, 25, 25, 25, 25}, {1, 1, 1, 1, 1}, {15, 15, 15, 5, 5}}},
        {FootR, {{1, 1, 1, 1, 1}, {7, 7, 7, 7, 7}, {2, 2, 2, 2, 2}, {1, 1, 1, 1, 1}, {30, 15, 30, 10, 10}}},
        {LegL, {{1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}, {25, 24, 24, 24, 24}, {1, 1, 1, 0, 0}, {-30, -25, -30, 0, 0}}},
        {FootL, {{1, 1, 1, 1, 1}, {6, 6, 6, 6, 6}, {3, 3, 3, 3, 3}, {1, 1, 1, 0, 0}, {30, 15, 30, 0, 0}}},
        {Racket, {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}, {-120, 60, -120, 90, 90}}},
    };
    return table;
}

}  // namespace

const std::vector<FigurePart>& PoseTable::parts() {
    // Each parent comes before its children, so a figure can be assembled in one pass. The parts
    // on the base sprite all have z 0, so this order alone puts the buttock at the back and the
    // right arm in front of trunk and head.
    static const std::vector<FigurePart> list = {
        {Buttock, "buttock%04d.png", 2, -1, 0, 0.483, 0.732, false, 0, 0, false, 0},
        {ArmL, "arm_L%04d.png", 1, -1, 0, 0.563, 0.89, false, 0, 0, false, 0},
        {HandL, "hand_L%04d.png", 1, ArmL, 10, 0.5176, 0.852, true, 4, 3, false, 0},
        {LegL, "leg_L%04d.png", 2, -1, 0, 0.489, 0.654, false, 0, 0, false, 0},
        {FootL, "foot_L%04d.png", 3, LegL, 0, 0.323, 0.91, false, 0, 0, false, 0},
        {LegR, "leg_R%04d.png", 2, -1, 0, 0.525, 0.7225, false, 0, 0, false, 0},
        {FootR, "foot_R%04d.png", 3, LegR, 0, 0.454, 0.934, false, 0, 0, false, 0},
        {Trunk, "trunk%04d.png", 1, -1, 0, 0.614, 0.906, false, 0, 0, false, 0},
        {Head, "head%04d.png", 5, -1, 0, 0.56, 0.34, false, 0, 0, false, 0},
        {Hat, "g_h%04d.png", 0, Head, 0, 0.5, 0.5, true, 45, 80, false, 0},
        {ArmR, "arm_R%04d.png", 1, -1, 0, 0.5, 0.914, false, 0, 0, false, 0},
        {HandR, "hand_R%04d.png", 1, ArmR, 10, 0.575, 0.82, true, 5, 3, false, 0},
        {Racket, "racket%04d.png", 4, HandR, -1, 0.29, 0.1, true, 7, 4, true, 60},
    };
    return list;
}

PartPose PoseTable::pose(Pose pose, int tag) {
    PartPose p;
    auto it = rows().find(tag);
    // A part without a row gets both flags false, meaning the pose leaves it as it was.
    if (it == rows().end()) return p;
    int c = static_cast<int>(pose);
    // x, y and rot are copied even when their flag is false, so callers must test the flags. For
    // HandR in Run the column is 1: hasPos is false, hasRot is true and rot is -15.
    p.hasPos = it->second.pos[c];
    p.x = it->second.x[c];
    p.y = it->second.y[c];
    p.hasRot = it->second.rot[c];
    p.rot = it->second.r[c];
    return p;
}

// These values are added to what pose() set. In Stand the right arm goes from 65 to 70 degrees and
// from y 51 to 49. A part not named under a pose gets zeros.
PartAction PoseTable::action(Pose pose, int tag) {
    PartAction a;
    switch (pose) {
        case Pose::Stand:
            // Together with the three lines below, this lowers every part that sits on the base
            // sprite by 2. The feet get only a rotation, as they are children of the legs.
            if (tag == Trunk || tag == Head || tag == Buttock || tag == LegR) a.dy = -2;
            if (tag == ArmR) { a.drot = 5; a.dy = -2; }
            if (tag == ArmL) { a.drot = -5; a.dy = -2; }
            if (tag == LegL) { a.drot = -15; a.dy = -2; }
            if (tag == FootR) a.drot = 10;
            if (tag == FootL) a.drot = 20;
            break;
        case Pose::Run:
            // The arms trade angles: the right goes from -20 to 20 and the left from 20 to -20.
            if (tag == ArmR) a.drot = 40;
            if (tag == ArmL) a.drot = -40;
            if (tag == Trunk || tag == Head || tag == Buttock) a.dy = -1;
            if (tag == LegR) a.drot = -50;
            if (tag == FootR) a.drot = 15;
            if (tag == LegL) a.drot = 40;
            if (tag == FootL) a.drot = 15;
            break;
        case Pose::SwingLow:
            if (tag == ArmR) a.drot = -120;
            if (tag == HandR) a.drot = -45;
            if (tag == Racket) a.drot = -180;
            if (tag == ArmL) a.drot = 80;
            if (tag == Head) a.drot = -5;
            break;
        case Pose::SwingHigh:
            // Starts from the 120 degrees of the pose, so the arm ends at 340.
            if (tag == ArmR) a.drot = 220;
            if (tag == HandR) a.drot = -25;
            if (tag == ArmL) a.drot = 45;
            if (tag == Racket) a.drot = 50;
            if (tag == Head) a.drot = 25;
            break;
        // The pose is held still, with no relative movement for any part.
        case Pose::SuperCharge:
            break;
    }
    return a;
}

const char* PoseTable::name(Pose pose) {
    switch (pose) {
        case Pose::Stand: return "stand";
        case Pose::Run: return "run";
        case Pose::SwingLow: return "swing low";
        case Pose::SwingHigh: return "swing high";
        default: return "super charge";
    }
}
