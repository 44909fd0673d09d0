// ShuttleFlightTest.cpp: the shuttlecock's shape, mass and drag flown in the match's world
// (gravity (0, -50), the match's air-drag controller, net, walls and figures): the standard
// shots must land in the opponent's half, head first.
#include <cmath>
#include <cstdio>

#include "ActorsFixture.h"
#include "actors/Shuttlecock.h"
#include "screens/CourtScene.h"

namespace {

using actorstest::kW;

// The top of the net's tape: the net body stands at y 206 and its tape reaches 90 above.
constexpr float kNetTop = 206.f + 90.f;

struct Shot {
    const char* name;
    float x, y;    // launch point, points
    float vx, vy;  // metres per second
    const char* winner;
    float landMin, landMax;  // landing x, points
};

struct Flight {
    std::string winner;
    float landX = 0.f;
    float seconds = 0.f;
    float netClearance = -1e9f;  // cork height over the net's tape when passing the middle
    int headFirstFrames = 0;     // descending frames with the cork leading
    int descendingFrames = 0;
    bool headFirstAtLanding = false;
};

class ShuttleFlightTest : public actorstest::ActorsTest {
protected:
    // Launches the court's shuttlecock the way a hit does and flies it until the point.
    Flight fly(const Shot& shot) {
        CourtScene* court = CourtScene::create();
        scene->addChild(court);
        Shuttlecock* s = court->getShuttlecock();
        EXPECT_NE(s, nullptr);
        Flight f;
        if (!s) return f;
        actorstest::PointListener points;
        PublicData::sharedCenter()->pointDecided = false;

        s->setActive(true);
        s->setVisible(true);
        s->setLinearVelocity(b2Vec2_zero);
        const float degrees = std::atan2(shot.vy, shot.vx) * 57.29578f + 90.f;
        s->setTransform(b2Vec2(shot.x / 32.f, shot.y / 32.f), degrees * 0.0174533f);
        s->setLinearVelocity(b2Vec2(shot.vx, shot.vy));

        const float middle = kW / 2.f;
        float lastX = s->getLocationX();
        for (int frame = 1; frame <= 60 * 8 && points.posts.empty(); ++frame) {
            frames(1);
            const float x = s->getLocationX();
            if ((lastX - middle) * (x - middle) <= 0.f && f.netClearance < -1e8f)
                f.netClearance = s->getLocationY() - kNetTop;
            lastX = x;
            const b2Vec2 v = s->getCorkBody()->GetLinearVelocity();
            // The feathers point along the body's up axis: head first means it points backwards.
            const float a = s->angle();
            const b2Vec2 tail(-std::sin(a), std::cos(a));
            const bool headFirst = b2Dot(tail, v) < 0.f;
            if (v.y < 0.f) {
                ++f.descendingFrames;
                if (headFirst) ++f.headFirstFrames;
            }
            f.headFirstAtLanding = tail.y > 0.f && headFirst;
            f.seconds = static_cast<float>(frame) / 60.f;
        }
        if (!points.posts.empty()) f.winner = points.posts.front();
        f.landX = s->displayPosition().x;
        std::printf("%-28s lands at x %.0f (%s) after %.2f s, %.0f points over the net, head first %d/%d\n",
                    shot.name, f.landX, f.winner.c_str(), f.seconds, f.netClearance, f.headFirstFrames,
                    f.descendingFrames);
        return f;
    }
};

TEST_F(ShuttleFlightTest, StandardShotsLandInTheFarHalfHeadFirst) {
    const float m = kW / 2.f;
    const Shot shots[] = {
        // Player 1's ground shot from its start: ((300 x 0.05 + 35) x 1.1, 55 x 0.9).
        {"player 1 ground shot", m - 240.f, 231.f, 55.f, 49.5f, "PLAYER1WIN", m + 60.f, m + 420.f},
        // The same shot of player 2, mirrored.
        {"player 2 ground shot", m + 240.f, 231.f, -55.f, 49.5f, "PLAYER2WIN", m - 420.f, m - 60.f},
        // A flat smash from the top of a jump.
        {"player 1 flat smash", m - 240.f, 400.f, 80.f, 0.f, "PLAYER1WIN", m, m + 420.f},
        {"player 2 flat smash", m + 240.f, 400.f, -80.f, 0.f, "PLAYER2WIN", m - 420.f, m},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        const Flight f = fly(shot);
        EXPECT_EQ(f.winner, shot.winner);
        EXPECT_GT(f.landX, shot.landMin);
        EXPECT_LT(f.landX, shot.landMax);
        EXPECT_GT(f.netClearance, 0.f) << "the shot must pass over the net's tape";
        EXPECT_TRUE(f.headFirstAtLanding);
        EXPECT_GT(f.headFirstFrames, f.descendingFrames * 9 / 10);
        // A fresh court (and world) for the next shot.
        engine::Director::getInstance()->reset();
        gbox2d::GB2Engine::deleteME();
        engine::AutoreleasePool::current().drain();
        scene = testsupport::runFreshScene();
        world = gbox2d::GB2Engine::sharedInstance()->getworld();
    }
}

TEST_F(ShuttleFlightTest, AShuttlecockDroppedOnTheNetSlidesOffAndLands) {
    // A flat top on the net would hold a shuttlecock that falls on it and the rally would never
    // end: every drop onto the tape must come down on one side and decide the point. (Only a
    // fall with no sideways motion at all exactly over the ridge balances, as on any ridge.)
    const float m = kW / 2.f;
    for (const float dx : {-0.5f, 0.5f, -1.5f, 1.5f, -4.f, 4.f, -9.f, 9.f}) {
        SCOPED_TRACE(dx);
        const Flight f = fly({"drop on the net", m + dx, 330.f, 0.f, -0.01f, "", 0.f, kW});
        EXPECT_FALSE(f.winner.empty()) << "no point after " << f.seconds << " s";
        engine::Director::getInstance()->reset();
        gbox2d::GB2Engine::deleteME();
        engine::AutoreleasePool::current().drain();
        scene = testsupport::runFreshScene();
        world = gbox2d::GB2Engine::sharedInstance()->getworld();
    }
}

}  // namespace
