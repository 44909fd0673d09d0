// PoseTable.cpp: the figure's part table and pose table.
#include "actors/PoseTable.h"

#include <map>

namespace {

// Short names for the shared FigureTag values, so a tag here equals the one callers pass in. They
// serve as keys of the pose rows and as the tag and parent fields of the part list.
enum Tag { Head = kFigureHead, Trunk = kFigureTrunk, ArmR = kFigureArmR, ArmL = kFigureArmL, HandL = kFigureHandL,
           HandR = kFigureHandR, Buttock = kFigureButtock, LegL = kFigureLegL, LegR = kFigureLegR,
           FootL = kFigureFootL, FootR = kFigureFootR, Racket = kFigureRacket, Hat = kFigureHat };

// One part's values, one array slot per pose. The Pose enumerator's number is the column index, so
// reordering Pose shifts every row, and a sixth pose needs every array widened first.
struct Row {
    // A false flag means the x and y in that column are filler. HandR is placed only by the stand
    // column, so the run column's 0, 0 must not be applied.
    bool pos[5];
    double x[5], y[5];
    // LegL and FootL are unset in the last two columns, so an overhead swing leaves these limbs at
    // the angle they already had.
    bool rot[5];
    double r[5];
};

// Columns: stand, run, swing low, swing high, super charge. The overhead swing starts from the
// super-charge stance (the same places and angles).
const std::map<int, Row>& rows() {
    // Built on the first call and kept until the program ends. The hat has no row, and the racket
    // has angles but no position.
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

// A parent must precede its children, as ArmR, HandR, Racket do, so that code creating parts in
// list order finds the parent ready. The racket's 7, 4 is its only position, because no pose sets
// one.
const std::vector<FigurePart>& PoseTable::parts() {
    // The left arm behind the legs and trunk, the head and the right arm in front.
    static const std::vector<FigurePart> list = {
        {Buttock, "buttock%04d.png", 2, -1, 0, true, 0.483, 0.732, false, 0, 0, false, 0},
        {ArmL, "arm_L%04d.png", 1, -1, 0, true, 0.563, 0.89, false, 0, 0, false, 0},
        {HandL, "hand_L%04d.png", 1, ArmL, 10, true, 0.5176, 0.852, true, 4, 3, false, 0},
        {LegL, "leg_L%04d.png", 2, -1, 0, true, 0.489, 0.654, false, 0, 0, false, 0},
        {FootL, "foot_L%04d.png", 3, LegL, 0, true, 0.323, 0.91, false, 0, 0, false, 0},
        {LegR, "leg_R%04d.png", 2, -1, 0, true, 0.525, 0.7225, false, 0, 0, false, 0},
        {FootR, "foot_R%04d.png", 3, LegR, 0, true, 0.454, 0.934, false, 0, 0, false, 0},
        {Trunk, "trunk%04d.png", 1, -1, 0, true, 0.614, 0.906, false, 0, 0, false, 0},
        {Head, "head%04d.png", 5, -1, 0, true, 0.56, 0.34, false, 0, 0, false, 0},
        {Hat, "g_h%04d.png", 0, Head, 0, false, 0.5, 0.5, true, 45, 80, false, 0},
        {ArmR, "arm_R%04d.png", 1, -1, 0, true, 0.5, 0.914, false, 0, 0, false, 0},
        {HandR, "hand_R%04d.png", 1, ArmR, 10, true, 0.575, 0.82, true, 5, 3, false, 0},
        {Racket, "racket%04d.png", 4, HandR, -1, true, 0.29, 0.1, true, 7, 4, true, 60},
    };
    return list;
}

// A tag without a row, such as the hat, gives a PartPose with both flags false, which changes
// nothing.
PartPose PoseTable::pose(Pose pose, int tag) {
    PartPose p;
    auto it = rows().find(tag);
    if (it == rows().end()) return p;
    // Not range-checked: the arrays have five slots, so only the declared Pose values, 0 to 4, may
    // come in.
    int c = static_cast<int>(pose);
    // The numbers are copied even when their flag is false, so callers must test the flag first.
    // For the racket, x and y come back as 0, 0, which would pull it off its 7, 4.
    p.hasPos = it->second.pos[c];
    p.x = it->second.x[c];
    p.y = it->second.y[c];
    p.hasRot = it->second.rot[c];
    p.rot = it->second.r[c];
    return p;
}

const std::vector<PartAction>& PoseTable::actions(Pose pose) {
    // {tag, dx, dy, drot, beats, seconds}. Standing breathes over two beats each way; running
    // swings the limbs in half a second and bobs the body in a quarter; a swing runs once.
    static const std::vector<PartAction> stand = {
        {Trunk, 0, -2, 0, 2.f, 0.f},   {Head, 0, -2, 0, 2.f, 0.f},   {Buttock, 0, -2, 0, 2.f, 0.f},
        {LegR, 0, -2, 0, 2.f, 0.f},    {ArmR, 0, -2, 5, 2.f, 0.f},   {ArmL, 0, -2, -5, 2.f, 0.f},
        {LegL, 0, -2, -15, 2.f, 0.f},  {FootR, 0, 0, 10, 2.f, 0.f},  {FootL, 0, 0, 20, 2.f, 0.f},
    };
    // Beats are zero, so the running pace doesn't depend on the figure's beat. The arms swap
    // angles: ArmR goes from -20 to 20 while ArmL goes from 20 to -20.
    static const std::vector<PartAction> run = {
        {ArmR, 0, 0, 40, 0.f, 0.5f},    {ArmL, 0, 0, -40, 0.f, 0.5f},  {Trunk, 0, -1, 0, 0.f, 0.25f},
        {Head, 0, -1, 0, 0.f, 0.25f},   {Buttock, 0, -1, 0, 0.f, 0.25f}, {LegR, 0, 0, -50, 0.f, 0.5f},
        {FootR, 0, 0, 15, 0.f, 0.5f},   {LegL, 0, 0, 40, 0.f, 0.5f},   {FootL, 0, 0, 15, 0.f, 0.5f},
    };
    // A swing ends with the head's action, which hands the figure back to standing.
    static const std::vector<PartAction> swingLow = {
        {ArmR, 0, 0, -120, 1.f, -0.1f}, {HandR, 0, 0, -45, 1.f, -0.1f}, {Racket, 0, 0, -180, 1.f, -0.1f},
        {ArmL, 0, 0, 80, 1.f, -0.1f},   {Head, 0, 0, -5, 1.f, -0.1f},
    };
    // ArmR goes from 120 to 340 degrees. The head stays last here too, and all five lengths match,
    // so no limb is still turning when the head's action ends.
    static const std::vector<PartAction> swingHigh = {
        {ArmR, 0, 0, 220, 0.8f, 0.f}, {HandR, 0, 0, -25, 0.8f, 0.f}, {ArmL, 0, 0, 45, 0.8f, 0.f},
        {Racket, 0, 0, 50, 0.8f, 0.f}, {Head, 0, 0, 25, 0.8f, 0.f},
    };
    // A static empty list, since the function returns a reference that must outlive the call.
    static const std::vector<PartAction> none;
    switch (pose) {
        case Pose::Stand: return stand;
        case Pose::Run: return run;
        case Pose::SwingLow: return swingLow;
        case Pose::SwingHigh: return swingHigh;
        case Pose::SuperCharge: return none;
    }
    // Reached only by a value outside the enumerators. With no default in the switch, compilers
    // can warn when a new pose lacks a case.
    return none;
}

// Returns a copy of the first match; no list holds a tag twice.
PartAction PoseTable::action(Pose pose, int tag) {
    for (const PartAction& a : actions(pose))
        if (a.tag == tag) return a;
    // The result carries the requested tag, not -1, so a missing action shows only by its zeros.
    // Its length is zero as well, which matters to a caller that divides by it.
    PartAction none;
    none.tag = tag;
    return none;
}

// False for the super charge as well, which has no actions to repeat.
bool PoseTable::loops(Pose pose) { return pose == Pose::Stand || pose == Pose::Run; }

const char* PoseTable::name(Pose pose) {
    switch (pose) {
        case Pose::Stand: return "stand";
        case Pose::Run: return "run";
        case Pose::SwingLow: return "swing low";
        case Pose::SwingHigh: return "swing high";
        // Also catches values outside the enumerators, so the function returns a string on every
        // path.
        default: return "super charge";
    }
}
