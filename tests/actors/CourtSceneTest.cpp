// CourtSceneTest.cpp: the court as the match builds it: figures standing on the floor with
// their feet on the floor line and rackets in hand, net and shuttlecock drawn where their
// bodies are.
#include <algorithm>
#include <cmath>
#include <limits>

#include "ActorsFixture.h"
#include "actors/BallNet.h"
#include "actors/Player.h"
#include "actors/Racket.h"
#include "actors/ScreenWall.h"
#include "actors/Shuttlecock.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "physics-ext/b2Controller.h"
#include "screens/CourtScene.h"

namespace {

using actorstest::kW;
using engine::Vec2;

// The lowest and highest y of a node's content rectangle in world space.
std::pair<float, float> worldSpanY(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const Vec2 corners[4] = {Vec2(0, 0), Vec2(size.width, 0), Vec2(0, size.height), Vec2(size.width, size.height)};
    float low = std::numeric_limits<float>::max(), high = -low;
    for (const Vec2& c : corners) {
        const float y = node->convertToWorldSpace(c).y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    return {low, high};
}

// The lowest world y of the drawn picture: the centre of the lowest texel of a sprite that is
// at least half opaque (pictures of parts that turn, such as the rear shoe, are mostly clear).
float lowestDrawnY(const engine::Node* node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    float low = std::numeric_limits<float>::max();
    if (!sprite || !sprite->getTexture() || sprite->isTextureRectRotated()) return low;
    const engine::Texture2D* texture = sprite->getTexture();
    const engine::Rect rect = sprite->getTextureRect();
    const int w = static_cast<int>(rect.size.width), h = static_cast<int>(rect.size.height);
    const int x0 = static_cast<int>(rect.origin.x), y0 = static_cast<int>(rect.origin.y);
    const std::vector<uint8_t>& px = texture->getPixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = (static_cast<size_t>(y0 + y) * texture->getPixelsWide() + (x0 + x)) * 4 + 3;
            if (i >= px.size() || px[i] < 128) continue;
            low = std::min(low, node->convertToWorldSpace(Vec2(x + 0.5f, h - y - 0.5f)).y);
        }
    return low;
}

Vec2 worldCentre(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2.f, size.height / 2.f));
}

class CourtSceneTest : public actorstest::ActorsTest {
protected:
    CourtScene* court() {
        CourtScene* layer = CourtScene::create();
        EXPECT_NE(layer, nullptr);
        scene->addChild(layer);
        return layer;
    }
};

TEST_F(CourtSceneTest, FiguresStandOnTheFloorLineWithRacketsInHand) {
    CourtScene* c = court();
    ASSERT_TRUE(c->getPlayer1() && c->getPlayer2() && c->getRacket1() && c->getRacket2());
    frames(120);  // fall from y 350 and settle
    for (Player* p : {c->getPlayer1(), c->getPlayer2()}) {
        SCOPED_TRACE(p->isPlayer1() ? "player 1" : "player 2");
        EXPECT_FALSE(p->isAirborne());
        const Vec2 at = p->displayPosition();
        EXPECT_NEAR(at.x, kW / 2.f + (p->isPlayer1() ? -300.f : 300.f), 0.01f);
        EXPECT_NEAR(at.y, 175.f, 0.5f) << "the body's origin is the floor line";
        // Both shoes are drawn on the floor line: the front (left) foot flat, the rear (right)
        // one drawn turned inside its picture so the stand pose's 45 to 55 degrees lay it flat.
        EXPECT_NEAR(lowestDrawnY(p->getPart(Player::kFootL)), 175.f, 3.5f);
        EXPECT_NEAR(lowestDrawnY(p->getPart(Player::kFootR)), 175.f, 3.5f);
        // The head is the top of the figure, about one figure high above the floor.
        EXPECT_GT(worldSpanY(p->getPart(Player::kHead)).second, 175.f + 95.f);
        // The racket picture hangs from the right hand, and the racket body is next to it.
        const Vec2 grip = p->getPart(Player::kRacket)->convertToWorldSpace(Vec2());
        const Vec2 hand = worldCentre(p->getPart(Player::kHandR));
        EXPECT_LT(std::hypot(grip.x - hand.x, grip.y - hand.y), 20.f);
        Racket* racket = p->isPlayer1() ? c->getRacket1() : c->getRacket2();
        const b2Vec2 r = racket->physicsPosition();
        EXPECT_NEAR(r.x * 32.f, at.x, 0.01f);
        EXPECT_NEAR(r.y * 32.f, at.y + 40.f, 0.01f);
        // The shadow lies on the floor under the figure.
        EXPECT_FLOAT_EQ(p->getShadow()->getPositionX(), at.x);
        EXPECT_FLOAT_EQ(p->getShadow()->getPositionY(), 171.f);
    }
    // Player 2 is the mirror image, facing player 1.
    EXPECT_FLOAT_EQ(c->getPlayer2()->getDisplayNode()->getScaleX(), -1.f);
    EXPECT_EQ(c->getPlayer1()->getDisplayNode()->getZOrder(), 1000);
}

TEST_F(CourtSceneTest, NetAndShuttlecockAreDrawnWhereTheirBodiesAre) {
    CourtScene* c = court();
    frames(30);
    BallNet* net = c->getNet();
    ASSERT_NE(net, nullptr);
    EXPECT_NEAR(net->physicsPosition().x * 32.f, kW / 2.f, 0.01f);
    EXPECT_NEAR(net->physicsPosition().y * 32.f, 206.f, 0.01f);
    EXPECT_EQ(net->getDisplayNode()->getPosition().x, kW / 2.f);
    // The net's picture stands on the floor line.
    EXPECT_NEAR(worldSpanY(net->getDisplayNode()).first, 175.f, 0.5f);

    Shuttlecock* s = c->getShuttlecock();
    ASSERT_NE(s, nullptr);
    // Player 1's serve: 60 right of and above the figure at its serve place (W/2 - 300, 171).
    EXPECT_NEAR(s->getLocationX(), kW / 2.f - 240.f, 0.01f);
    EXPECT_NEAR(s->getLocationY(), 231.f, 0.01f);
    EXPECT_TRUE(s->getHeld());
    EXPECT_TRUE(s->getDisplayNode()->isVisible());
    EXPECT_EQ(s->getDisplayNode()->getPosition().x, s->getLocationX());
    EXPECT_EQ(s->getDisplayNode()->getPosition().y, s->getLocationY());
    // The air drag holds the shuttlecock's main body and nothing else.
    ASSERT_NE(c->getAirDrag(), nullptr);
    EXPECT_EQ(c->getAirDrag()->GetBodyCount(), 1);
    // The wall node is the floor's; the layer owns it.
    ASSERT_NE(c->getWall(), nullptr);
    EXPECT_EQ(c->getWall()->getReferenceCount(), 1u);
}

}  // namespace
