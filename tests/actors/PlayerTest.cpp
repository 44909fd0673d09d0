// PlayerTest.cpp: the figure's construction and dressing, its part tree, the pose table and
// pose lock, shadow, halos, tint, the tip and the hand shuttlecock.
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "ActorsFixture.h"
#include "actors/Player.h"
#include "engine/nodes/Sprite.h"

namespace {

using engine::Node;
using engine::Vec2;

// Checks a figure from the outside: each test makes one through add, changes it by a call such as
// setType or halo1, and reads the result from its nodes, its state getters or the captured log.
// Parts hang on the display node, while the shadow and halos hang on the physics node, so the two
// groups are checked apart. Timed behaviour advances only through frames, at 60 per second, so
// frame counts stand for durations. Pose values are read before the first frame, because running
// actions move the parts. Equipment has to be set before add, since dressing happens there.
class PlayerTest : public actorstest::ActorsTest {
protected:
    // A figure of one side, added to the running scene the way the match adds it.
    Player* add(bool isPlayer1, float x = 300.f, float y = 350.f) {
        Player* p = Player::create(isPlayer1, isPlayer1 ? "A" : "G");
        EXPECT_NE(p, nullptr);
        if (!p) return nullptr;
        p->setDisplayPosition(Vec2(x, y));
        // The figure is two nodes: the physics node joins the scene at order 999 and the display
        // node, which carries the parts, gets 1000.
        p->getDisplayNode()->setZOrder(1000);
        scene->addChild(p, 999);
        return p;
    }
    // A null node gives "(none)" while a sprite without a picture gives an empty name, so a test
    // can tell a missing part from an undressed one.
    static std::string frameOf(const Node* node) { return node ? node->inspectFrameName() : "(none)"; }
};

TEST_F(PlayerTest, DressesEachSideFromItsOwnEquipment) {
    PublicData* data = PublicData::sharedCenter();
    // The user's items live in the database, the computer's in memory.
    const int user[6] = {3, 4, 5, 6, 2, 7};
    // The twelve numbers all differ, so mixing up the sides or two kinds shows up as a wrong file
    // name.
    const int computer[6] = {11, 12, 13, 14, 8, 9};
    for (int kind = 0; kind < 6; ++kind) {
        data->setCheckedEquip(true, kind, user[kind]);
        data->setCheckedEquip(false, kind, computer[kind]);
    }
    // The pattern takes the item number of the given kind. Kind 1 is 4 for player 1 and 12 for
    // player 2, so their trunks must be trunk0004.png and trunk0012.png. One item can dress
    // several parts: kind 1 covers the trunk, both arms and both hands.
    struct Row {
        int tag;
        const char* pattern;
        int kind;
    };
    const Row rows[] = {
        {Player::kHead, "head%04d.png", 5},     {Player::kHat, "g_h%04d.png", 0},
        {Player::kTrunk, "trunk%04d.png", 1},   {Player::kArmR, "arm_R%04d.png", 1},
        {Player::kArmL, "arm_L%04d.png", 1},    {Player::kHandL, "hand_L%04d.png", 1},
        {Player::kHandR, "hand_R%04d.png", 1},  {Player::kButtock, "buttock%04d.png", 2},
        {Player::kLegL, "leg_L%04d.png", 2},    {Player::kLegR, "leg_R%04d.png", 2},
        {Player::kFootL, "foot_L%04d.png", 3},  {Player::kFootR, "foot_R%04d.png", 3},
        {Player::kRacket, "racket%04d.png", 4},
    };
    for (bool isPlayer1 : {true, false}) {
        Player* p = add(isPlayer1);
        ASSERT_NE(p, nullptr);
        const int* items = isPlayer1 ? user : computer;
        for (const Row& row : rows) {
            char name[32];
            std::snprintf(name, sizeof name, row.pattern, items[row.kind]);
            EXPECT_EQ(frameOf(p->getPart(row.tag)), name) << (isPlayer1 ? "player 1" : "player 2");
        }
        // The sixth item does double duty: besides the head picture it fixes the skill, 7 for
        // player 1 and 9 for player 2.
        EXPECT_EQ(p->getSkillType(), static_cast<SkillType>(items[5]));
        EXPECT_EQ(p->isPlayer1(), isPlayer1);
    }
}

TEST_F(PlayerTest, MissingItemPictureLeavesAnEmptyPartAndPosesStillWork) {
    PublicData::sharedCenter()->setCheckedEquip(false, EQUIP_CLOTHES, 99);
    // The capture has to start before add, because the message about the picture is logged while
    // the figure is being dressed.
    testsupport::LogCapture log;
    Player* p = add(false);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(log.contains("no picture trunk0099.png"));
    ASSERT_NE(p->getPart(Player::kTrunk), nullptr);
    // An empty name, not "(none)", proves that the node itself was still made; poses look parts up
    // by tag and need it.
    EXPECT_EQ(frameOf(p->getPart(Player::kTrunk)), "");
    ASSERT_NE(p->getPart(Player::kHandR), nullptr) << "the right hand still carries the racket";
    EXPECT_NE(frameOf(p->getPart(Player::kRacket)), "");
    p->setType(PLAYER_SWING_HIGH);
    EXPECT_EQ(p->getType(), PLAYER_SWING_HIGH);
    // 120 is the start angle of the overhead swing. No frame has run since setType, so the arm has
    // not begun to turn.
    EXPECT_FLOAT_EQ(p->getPart(Player::kArmR)->getRotation(), 120.f);
}

TEST_F(PlayerTest, BuildsTheTwelvePartTree) {
    Player* p = add(true);
    ASSERT_NE(p, nullptr);
    Node* base = p->getDisplayNode();
    EXPECT_EQ(frameOf(base), "player1.png");
    EXPECT_EQ(base->getAnchorPoint(), Vec2(0.f, 0.f));

    struct Row {
        int tag;
        int parent;  // -1: the base sprite
        int z;
        float ax, ay;
    };
    const Row rows[] = {
        {Player::kButtock, -1, 0, 0.483f, 0.732f},           {Player::kArmL, -1, 0, 0.563f, 0.89f},
        {Player::kHandL, Player::kArmL, 10, 0.5176f, 0.852f}, {Player::kLegL, -1, 0, 0.489f, 0.654f},
        {Player::kFootL, Player::kLegL, 0, 0.323f, 0.91f},    {Player::kLegR, -1, 0, 0.525f, 0.7225f},
        {Player::kFootR, Player::kLegR, 0, 0.454f, 0.934f},   {Player::kTrunk, -1, 0, 0.614f, 0.906f},
        {Player::kHead, -1, 0, 0.56f, 0.34f},                 {Player::kHat, Player::kHead, 0, 0.5f, 0.5f},
        {Player::kArmR, -1, 0, 0.5f, 0.914f},                 {Player::kHandR, Player::kArmR, 10, 0.575f, 0.82f},
        {Player::kRacket, Player::kHandR, -1, 0.29f, 0.1f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        Node* part = p->getPart(row.tag);
        ASSERT_NE(part, nullptr);
        // Parents are compared by pointer, so the check also fails when a part hangs on the right
        // kind of node in the wrong figure.
        EXPECT_EQ(part->getParent(), row.parent < 0 ? base : p->getPart(row.parent));
        EXPECT_EQ(part->getZOrder(), row.z);
        EXPECT_FLOAT_EQ(part->getAnchorPoint().x, row.ax);
        EXPECT_FLOAT_EQ(part->getAnchorPoint().y, row.ay);
    }
    // Creation order is drawing order among the base's children: left arm behind the legs
    // and trunk, head and right arm in front (the hand shuttlecock comes last).
    std::vector<int> order;
    for (Node* child : base->getChildren()) order.push_back(child->getTag());
    // Hands, feet, hat and racket are absent because they are children of other parts. The last
    // entry is the hand shuttlecock, which carries no tag.
    const std::vector<int> expected = {Player::kButtock, Player::kArmL, Player::kLegL, Player::kLegR,
                                       Player::kTrunk,   Player::kHead, Player::kArmR, Node::kInvalidTag};
    EXPECT_EQ(order, expected);
    // The values set once when dressing.
    EXPECT_EQ(p->getPart(Player::kHat)->getPosition(), Vec2(45.f, 80.f));
    EXPECT_EQ(p->getPart(Player::kRacket)->getPosition(), Vec2(7.f, 4.f));
    // The angle is already that of the stand pose, so creation ends by applying the pose and not
    // just by recording its type.
    EXPECT_FLOAT_EQ(p->getPart(Player::kRacket)->getRotation(), -120.f) << "then turned by the stand pose";

    Node* hand = p->getHandShuttlecock();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(frameOf(hand), "shuttlecock3.png");
    EXPECT_EQ(hand->getParent(), base);
    EXPECT_EQ(hand->getPosition(), Vec2(60.f, 60.f));
    EXPECT_FLOAT_EQ(hand->getRotation(), 45.f);
    EXPECT_TRUE(hand->isVisible());
    Player* other = add(false, 800.f);
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->getHandShuttlecock()->isVisible()) << "only player 1 holds it at creation";

    // The body: dynamic, awake, fixed rotation, shape "player1" in group -1.
    b2Body* body = p->getBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetType(), b2_dynamicBody);
    EXPECT_TRUE(body->IsFixedRotation());
    // Without this check the loop below would pass on a body that has no fixtures at all.
    ASSERT_NE(body->GetFixtureList(), nullptr);
    // Box2D never lets two fixtures with the same negative group index collide, so both figures,
    // being in group -1, can pass through each other. A fixture left out of the group would bring
    // that collision back.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) EXPECT_EQ(f->GetFilterData().groupIndex, -1);
    EXPECT_STREQ(p->nameForObject(), "Player");

    // Around it: shadow and two halos on the physics node, hidden halos.
    EXPECT_EQ(frameOf(p->getShadow()), "projection.png");
    // The shadow is not below the display node, so hiding that node alone would leave the shadow
    // on screen; setVisible has to deal with it separately.
    EXPECT_EQ(p->getShadow()->getParent(), p);
    EXPECT_EQ(frameOf(p->getHaloA()), "halo0000.png");
    EXPECT_EQ(frameOf(p->getHaloB()), "halo0100.png");
    EXPECT_FALSE(p->getHaloA()->isVisible());
    EXPECT_FALSE(p->getHaloB()->isVisible());
    EXPECT_EQ(p->getType(), PLAYER_STAND);
    EXPECT_TRUE(p->getLastHitter()) << "the constructor's flag is the last-hitter flag";
}

// Positions and rotations each pose sets, read before any of its actions has moved a part.
TEST_F(PlayerTest, PoseTablePlacesAndTurnsTheParts) {
    Player* p = add(true);
    ASSERT_NE(p, nullptr);
    constexpr float kKeep = 1e9f;  // not set by the pose: the part keeps its value
    struct PartPose {
        int tag;
        float x, y, rot;
    };
    struct Case {
        PlayerType type;
        std::vector<PartPose> parts;
    };
    // The order matters. The figure already stands, so a first row for PLAYER_STAND would be
    // ignored as a repeat. The low swing comes last because it locks the pose, and with no frames
    // run the lock would refuse any row after it.
    const Case cases[] = {
        {PLAYER_RUN,
         {{Player::kHead, 0, 58, kKeep}, {Player::kTrunk, 0, 53, 0}, {Player::kArmR, 0, 51, -20},
          {Player::kHandR, kKeep, kKeep, -15}, {Player::kArmL, 0, 51, 20}, {Player::kHandL, 8, 8, -15},
          {Player::kButtock, 0, 30, kKeep}, {Player::kLegR, 2, 25, 15}, {Player::kFootR, 7, 2, 15},
          {Player::kLegL, 2, 24, -25}, {Player::kFootL, 6, 3, 15}, {Player::kRacket, kKeep, kKeep, 60}}},
        {PLAYER_STAND,
         {{Player::kHead, 5, 58, 5}, {Player::kTrunk, 7, 53, 15}, {Player::kArmR, 6, 51, 65},
          {Player::kHandR, 8, 10, -15}, {Player::kArmL, 6, 51, -5}, {Player::kHandL, 8, 8, -35},
          {Player::kButtock, 1, 33, kKeep}, {Player::kLegR, 2, 25, 15}, {Player::kFootR, 7, 2, 30},
          {Player::kLegL, 2, 25, -30}, {Player::kFootL, 6, 3, 30}, {Player::kRacket, kKeep, kKeep, -120}}},
        {PLAYER_SUPER_CHARGE,
         {{Player::kHead, 0, 58, -20}, {Player::kTrunk, 0, 53, 0}, {Player::kArmR, 6, 51, 120},
          {Player::kHandR, kKeep, kKeep, kKeep}, {Player::kArmL, 6, 51, -15}, {Player::kHandL, 4, 3, -15},
          {Player::kButtock, 0, 30, kKeep}, {Player::kLegR, 2, 25, 5}, {Player::kFootR, 7, 2, 10},
          {Player::kLegL, 2, 24, kKeep}, {Player::kFootL, 6, 3, kKeep}, {Player::kRacket, kKeep, kKeep, 90}}},
        {PLAYER_SWING_LOW,
         {{Player::kHead, 5, 58, 5}, {Player::kTrunk, 7, 53, 15}, {Player::kArmR, 6, 51, 65},
          {Player::kHandR, kKeep, kKeep, 15}, {Player::kArmL, 6, 51, -5}, {Player::kHandL, 4, 3, -35},
          {Player::kButtock, 0, 30, kKeep}, {Player::kLegR, 2, 25, 15}, {Player::kFootR, 7, 2, 30},
          {Player::kLegL, 2, 24, -30}, {Player::kFootL, 6, 3, 30}, {Player::kRacket, kKeep, kKeep, -120}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // What each part had before: the values a pose does not set must survive it.
        std::vector<Vec2> before;
        std::vector<float> turnBefore;
        for (const PartPose& part : c.parts) {
            before.push_back(p->getPart(part.tag)->getPosition());
            turnBefore.push_back(p->getPart(part.tag)->getRotation());
        }
        p->setType(c.type);
        EXPECT_EQ(p->getType(), c.type);
        // Kept values come from the row before. PLAYER_STAND puts the right hand at (8, 10) turned
        // by -15; PLAYER_SUPER_CHARGE keeps all of that; PLAYER_SWING_LOW then turns it to 15 and
        // still keeps (8, 10).
        for (size_t i = 0; i < c.parts.size(); ++i) {
            const PartPose& want = c.parts[i];
            SCOPED_TRACE(want.tag);
            Node* part = p->getPart(want.tag);
            // Only x is compared with kKeep, so a row must give both coordinates or neither. The
            // exact comparison works because the constant is copied and never calculated with.
            const Vec2 at = want.x == kKeep ? before[i] : Vec2(want.x, want.y);
            EXPECT_FLOAT_EQ(part->getPosition().x, at.x);
            EXPECT_FLOAT_EQ(part->getPosition().y, at.y);
            EXPECT_FLOAT_EQ(part->getRotation(), want.rot == kKeep ? turnBefore[i] : want.rot);
        }
    }
}

TEST_F(PlayerTest, RepeatedPoseIsIgnoredAndLoopsAreNotRestarted) {
    Player* p = add(true);
    ASSERT_NE(p, nullptr);
    // Opened before the first request, so that the count below covers both requests for the run
    // pose.
    testsupport::LogCapture log;
    // The run loop turns the right arm from -20 by 40 in 0.5 s and back.
    p->setType(PLAYER_RUN);
    // Ten of the 30 frames of the forward turn give a third of 40 degrees: -20 + 13.33 = -6.67.
    frames(10);
    EXPECT_NEAR(p->getPart(Player::kArmR)->getRotation(), -20.f + 40.f * 10.f / 30.f, 0.01f);
    p->setType(PLAYER_RUN);  // what movement asks for every frame
    EXPECT_EQ(log.count("change player type 2,player1 1"), 1u);
    // This completes the 30 frames of the forward turn. Had the second request restarted the loop
    // at frame 10, the arm would now be at -20 + 40 * 20 / 30 = 6.67 instead of 20.
    frames(20);
    EXPECT_NEAR(p->getPart(Player::kArmR)->getRotation(), 20.f, 0.01f) << "the loop was not restarted";
    frames(30);
    EXPECT_NEAR(p->getPart(Player::kArmR)->getRotation(), -20.f, 0.01f) << "and back";
    // Breathing: the trunk moves 2 points down in two beats and comes back.
    p->setType(PLAYER_STAND);
    // The beat is 0.35 s, so two beats take 0.7 s or 42 frames. The trunk starts at the pose's y
    // of 53.
    frames(42);
    EXPECT_NEAR(p->getPart(Player::kTrunk)->getPositionY(), 51.f, 0.01f);
    frames(42);
    EXPECT_NEAR(p->getPart(Player::kTrunk)->getPositionY(), 53.f, 0.01f);
}

TEST_F(PlayerTest, SwingsTakeTheirBeatAndHoldThePoseLock) {
    Player* p = add(true);
    ASSERT_NE(p, nullptr);
    struct Case {
        PlayerType swing;
        // A swing ends on the first frame that reaches its duration: 0.25 s is exactly 15 frames,
        // while 0.28 s is 16.8 frames and so needs 17.
        int framesLocked;  // at 60 frames per second
    };
    // Low swing: beat - 0.1 = 0.25 s; overhead: 0.8 beat = 0.28 s.
    for (const Case& c : {Case{PLAYER_SWING_LOW, 15}, Case{PLAYER_SWING_HIGH, 17}}) {
        SCOPED_TRACE(static_cast<int>(c.swing));
        // Starting from a run makes the end of the swing telling: a figure that returned to its
        // previous pose would run again instead of standing.
        p->setType(PLAYER_RUN);
        testsupport::LogCapture log;
        p->setType(c.swing);
        EXPECT_TRUE(p->isPoseLocked());
        frames(1);
        // The lock has to refuse all three requests: running, the other swing and standing. They
        // are dropped and not queued, as the figure stands when the swing is over.
        p->setType(PLAYER_RUN);  // movement while swinging
        p->setType(c.swing == PLAYER_SWING_LOW ? PLAYER_SWING_HIGH : PLAYER_SWING_LOW);
        p->setType(PLAYER_STAND);
        EXPECT_EQ(p->getType(), c.swing);
        // Together with the frame above this stops one frame before the end: 14 frames for the low
        // swing, 16 for the overhead one. The single frame that follows must release the lock.
        frames(c.framesLocked - 2);
        EXPECT_TRUE(p->isPoseLocked());
        EXPECT_EQ(log.count("action back"), 0u);
        frames(1);
        EXPECT_EQ(log.count("action back"), 1u);
        EXPECT_FALSE(p->isPoseLocked());
        EXPECT_EQ(p->getType(), PLAYER_STAND) << "back to stand even though it was running";
    }
    EXPECT_FLOAT_EQ(p->getPoseBeat(), 0.35f);
}

TEST_F(PlayerTest, SwingsTurnTheArmsByTheirTable) {
    Player* p = add(true);
    ASSERT_NE(p, nullptr);
    p->setType(PLAYER_SWING_HIGH);
    // This is the last frame on which the swing can be read: the 17th returns the figure to the
    // stand pose, which sets the arm to 65. At frame 16 the arm is at 120 + 209.5 = 329.5 and the
    // racket at 90 + 47.6 = 137.6.
    frames(16);  // 0.2667 s of the 0.28 s: nearly through
    // The overhead swing turns the right arm from 120 by 220 and the racket from 90 by 50.
    EXPECT_NEAR(p->getPart(Player::kArmR)->getRotation(), 120.f + 220.f * 16.f / 16.8f, 0.5f);
    EXPECT_NEAR(p->getPart(Player::kRacket)->getRotation(), 90.f + 50.f * 16.f / 16.8f, 0.5f);
    frames(1);
    EXPECT_EQ(p->getType(), PLAYER_STAND);
}

TEST_F(PlayerTest, ShadowFollowsAndShrinksWithHeight) {
    Player* p = add(true, 400.f, 350.f);
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->getShadow()->getPositionY(), 163.f) << "where it was made";
    // With the sync on, the display would be put back at the falling body and the heights set
    // below would be lost.
    p->stopUpdatePhysics();
    struct Case {
        float y, scale;
    };
    // The scale follows (350 - y) / 150: 1 at 200, 0.5 at 275 and 0 at 350. Below 200 it is not
    // capped, so at 175 it is 1.1667.
    for (const Case& c : {Case{200.f, 1.f}, Case{350.f, 0.f}, Case{275.f, 0.5f}, Case{175.f, 175.f / 150.f}}) {
        p->getDisplayNode()->setPosition(Vec2(410.f, c.y));
        // The shadow is moved and scaled in the frame update, not when the display node is set, so
        // a frame must pass before reading it.
        frames(1);
        EXPECT_FLOAT_EQ(p->getShadow()->getPositionX(), 410.f);
        EXPECT_FLOAT_EQ(p->getShadow()->getPositionY(), 171.f);
        EXPECT_NEAR(p->getShadow()->getScale(), c.scale, 1e-5f) << c.y;
    }
}

TEST_F(PlayerTest, HalosShowOneAtATimeAboveTheFigure) {
    Player* p1 = add(true, 300.f);
    Player* p2 = add(false, 800.f);
    ASSERT_TRUE(p1 && p2);
    frames(2);
    p1->halo1();
    p2->halo1();
    EXPECT_EQ(effectCount("sound/superClick.mp3"), 1u) << "the click is player 1's only";
    EXPECT_TRUE(p1->getHaloA()->isVisible());
    EXPECT_FALSE(p1->getHaloB()->isVisible());
    frames(1);
    const Vec2 at = p1->displayPosition();
    // The figure was added at y 350 and is still falling, so the match also shows that the halo is
    // placed from the display position of the same frame.
    EXPECT_EQ(p1->getHaloA()->getPosition(), Vec2(at.x, at.y + 55.f));

    // halo A wins the place when both are shown.
    p1->getHaloB()->setVisible(true);
    const Vec2 haloBBefore = p1->getHaloB()->getPosition();
    p1->setDisplayPosition(Vec2(320.f, at.y));
    frames(1);
    EXPECT_FLOAT_EQ(p1->getHaloA()->getPositionX(), 320.f);
    EXPECT_EQ(p1->getHaloB()->getPosition(), haloBBefore);

    p1->halo2();
    EXPECT_FALSE(p1->getHaloA()->isVisible());
    EXPECT_TRUE(p1->getHaloB()->isVisible());
    EXPECT_TRUE(p1->isAirborne());
    // B ignored the move to 320 while A was shown, so reaching 320 now proves that it follows once
    // it is the only one.
    frames(1);
    EXPECT_FLOAT_EQ(p1->getHaloB()->getPositionX(), 320.f);
    p1->removeHalo();
    EXPECT_FALSE(p1->getHaloA()->isVisible() || p1->getHaloB()->isVisible());

    // Hiding the figure hides its shadow but leaves a shown halo alone.
    p1->halo1();
    // The halos are children of the physics node. For one to stay effectively visible, setVisible
    // must hide the display node and the shadow without hiding the physics node itself.
    p1->setVisible(false);
    EXPECT_FALSE(p1->getDisplayNode()->isVisible());
    EXPECT_FALSE(p1->getShadow()->isVisible());
    EXPECT_TRUE(p1->getHaloA()->isVisible());
    EXPECT_TRUE(p1->getHaloA()->isEffectivelyVisible());
}

TEST_F(PlayerTest, BodyColourTintsSpritesButNotOtherNodes) {
    Player* p = add(true);
    ASSERT_NE(p, nullptr);
    // A plain node among the parts, with a sprite below it: both are skipped.
    Node* plain = Node::create();
    engine::Sprite* underPlain = engine::Sprite::create();
    plain->addChild(underPlain);
    p->getPart(Player::kTrunk)->addChild(plain);

    const engine::Color3B blue{0, 0, 200};
    testsupport::LogCapture log;
    // The colour is passed as a pointer to non-const, hence the cast. Since blue is declared
    // const, changeColor must only read through it.
    p->changeColor(nullptr, const_cast<engine::Color3B*>(&blue));
    EXPECT_TRUE(p->isTinted());
    EXPECT_TRUE(log.contains("set body color"));
    EXPECT_TRUE(log.contains(",color(0,0,200)"));
    // This relies on the part tags running from 0 to kHat without a gap. A part given a tag beyond
    // kHat would not be checked here.
    for (int tag = 0; tag <= Player::kHat; ++tag) EXPECT_EQ(p->getPart(tag)->getColor(), blue) << tag;
    EXPECT_EQ(p->getHandShuttlecock()->getColor(), blue);
    EXPECT_EQ(p->getDisplayNode()->getColor(), engine::Color3B::white()) << "the base itself is not coloured";
    EXPECT_EQ(underPlain->getColor(), engine::Color3B::white());

    // The end of a tinting skill: the effect node goes, and white comes back.
    p->setSkillEffect(engine::Sprite::create());
    p->getDisplayNode()->addChild(p->getSkillEffect());
    p->setSpeedScale(0.4f);
    // One call undoes three things: it removes the effect node, restores the white tint and sets
    // the speed scale back to 1.
    p->resumeSpeed();
    EXPECT_FALSE(p->isTinted());
    EXPECT_EQ(p->getSkillEffect(), nullptr);
    EXPECT_FLOAT_EQ(p->getSpeedScale(), 1.f);
    EXPECT_EQ(p->getPart(Player::kHead)->getColor(), engine::Color3B::white());
    p->setBodyColor(nullptr, blue);  // nothing to colour, no crash
}

TEST_F(PlayerTest, TipGrowsWaitsAndFades) {
    Player* p = add(true);
    ASSERT_NE(p, nullptr);
    const size_t before = p->getDisplayNode()->getChildrenCount();
    p->showTip();
    ASSERT_EQ(p->getDisplayNode()->getChildrenCount(), before + 1);
    // The tip is found as the newest child of the display node, so it has to be fetched before
    // anything else is added there.
    Node* tip = p->getDisplayNode()->getChildren().back();
    EXPECT_EQ(frameOf(tip), "1player.png");
    EXPECT_EQ(tip->getPosition(), Vec2(0.f, 220.f));
    EXPECT_FLOAT_EQ(tip->getScale(), 0.1f);
    // The wait lasts 60 frames, so one frame before its end the scale is still 0.1. The next 19
    // frames are the last of the wait plus 18 for the 0.3 s of growing.
    frames(59);  // 1 s of waiting
    EXPECT_FLOAT_EQ(tip->getScale(), 0.1f);
    frames(19);  // grown in 0.3 s
    EXPECT_FLOAT_EQ(tip->getScale(), 1.f);
    frames(180 + 30);  // 3 s, then the 0.5 s fade
    EXPECT_EQ(tip->getOpacity(), 0);
    EXPECT_EQ(tip->getParent(), p->getDisplayNode()) << "it stays, faded";
}

TEST_F(PlayerTest, HandShuttlecockMarksTheServerAndTheSuperHit) {
    // Player 2 is used because its shuttlecock is hidden at creation, so the first setKickoff has
    // a visible effect.
    Player* p = add(false, 800.f);
    ASSERT_NE(p, nullptr);
    Node* hand = p->getHandShuttlecock();
    p->setKickoff(true);
    EXPECT_TRUE(hand->isVisible());
    p->setKickoff(false);
    EXPECT_FALSE(hand->isVisible());
    p->readySuperHit();
    EXPECT_TRUE(hand->isVisible());
    EXPECT_FLOAT_EQ(hand->getRotation(), 135.f);
    // Halo B is shown first so that finishSuperHit has something to hide. That call also hides the
    // shuttlecock and turns it back from 135 to the 45 it had at creation.
    p->halo2();
    p->finishSuperHit();
    EXPECT_FALSE(hand->isVisible());
    EXPECT_FLOAT_EQ(hand->getRotation(), 45.f);
    EXPECT_FALSE(p->getHaloB()->isVisible());
}

}  // namespace
