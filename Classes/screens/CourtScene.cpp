// CourtScene.cpp: building the court and its actors the way the match does.
#include "screens/CourtScene.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <cmath>
#include <string>
#include <portable_math.h>

#include "GBox2d/GB2Engine.h"
#include "GBox2d/GB2ShapeCache.h"
#include "Shared/Tools.h"
#include "actors/BallNet.h"
#include "actors/Player.h"
#include "actors/Racket.h"
#include "actors/ScreenWall.h"
#include "actors/Shuttlecock.h"
#include "engine/core/Director.h"
#include "engine/nodes/DrawNode.h"
#include "engine/core/Log.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "physics-ext/b2BuoyancyControllerDef.h"
#include "physics-ext/b2Controller.h"
#include "physics-ext/b2WorldControllers.h"

using engine::Vec2;
using gbox2d::kMetresPerPoint;
using gbox2d::kPointsPerMetre;

// Base names only; init adds ".plist" to each.
const char* const CourtScene::kAtlases[4] = {"gameUI", "gameEquip", "halo0", "halo1"};

engine::Scene* CourtScene::scene(bool showBodies) {
    engine::Scene* scene = engine::Scene::create();
    // If the layer cannot be created the caller still gets a scene, just an empty one.
    if (CourtScene* layer = create(showBodies)) scene->addChild(layer);
    return scene;
}

CourtScene* CourtScene::create(bool showBodies) {
    return engine::initAutoreleased(new CourtScene(showBodies), &CourtScene::init);
}

CourtScene::~CourtScene() {
    // The world goes first: the floor body points at the wall node.
    gbox2d::GB2Engine::deleteME();
    // The wall is never added to the node tree, so no parent gives up its reference and the layer
    // does it here.
    if (wall_) wall_->release();
}

// Only pictures are prepared here. The physics world and the actors wait for onEnter.
bool CourtScene::init() {
    if (!Layer::init()) return false;
    winSize_ = engine::Director::getInstance()->getWinSize();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const char* atlas : kAtlases) {
        const std::string list = std::string(atlas) + ".plist";
        // An atlas that an earlier screen has already loaded is not read again.
        if (!frames->isFileLoaded(list)) frames->addSpriteFramesWithFile(list);
    }
    if (engine::Sprite* background = createSprite("gameBg0.png")) {
        // Anchored at the middle of its bottom edge, the picture stands on the bottom of the
        // screen. Scaling it to 1136 wide moves only its top and sides.
        background->setAnchorPoint(Vec2(0.5f, 0.f));
        background->setPosition(winSize_.width / 2.f, 0.f);
        const float width = background->getContentSize().width;
        if (width > 0.f) background->setScale(1136.f / width);
        addChild(background, -1);
    }
    return true;
}

void CourtScene::onEnter() {
    Layer::onEnter();
    // A layer can enter more than once. The flag keeps a second entry from adding another set of
    // actors to the same world.
    if (worldBuilt_) return;
    worldBuilt_ = true;
    initWorld();
    scheduleUpdate();
}

// The shapes are loaded before the first actor is created, so that actors built from them find
// them. The figures come before the shuttlecock because placeServe also acts on player 1.
void CourtScene::initWorld() {
    b2World* world = gbox2d::GB2Engine::sharedInstance()->getworld();
    // Box2D counts in metres and seconds, so this pulls about five times as hard as real gravity.
    world->SetGravity(b2Vec2(0.f, -50.f));
    gbox2d::GB2ShapeCache::sharedGB2ShapeCache()->addShapesWithFile("HeroPhysics.plist");

    net_ = BallNet::createNet("BallNet", "BallNet0001.png");
    if (net_) {
        net_->setDisplayPosition(Vec2(winSize_.width / 2.f, 206.f));
        addChild(net_);
    }

    wall_ = ScreenWall::create();
    if (wall_) wall_->setDisplayPosition(Vec2(100.f, 135.f));

    addPlayers();

    shuttlecock_ = Shuttlecock::create();
    if (shuttlecock_) {
        // Z-order 2000 draws the shuttlecock in front of the figures at 999 and 1000.
        addChild(shuttlecock_, 2000);
        // createAirDrag uses the shuttlecock without checking it, so it may only be called once
        // there is one.
        createAirDrag();
        placeServe();
    }

    // Without showBodies_ no outline node exists, and update takes its absence as the sign to draw
    // none. The first outlines are drawn at once rather than on the next update.
    if (showBodies_) {
        outlines_ = engine::DrawNode::create();
        addChild(outlines_, 5000);
        drawBodies();
    }
}

// The figures start 300 points either side of the middle at height 350. A racket is made only for
// a figure that exists, with the side flag false for player 1 and true for player 2.
void CourtScene::addPlayers() {
    const float middle = winSize_.width / 2.f;
    player1_ = Player::create(true, "A");
    if (player1_) {
        player1_->setDisplayPosition(Vec2(middle - 300.f, 350.f));
        player1_->getDisplayNode()->setZOrder(1000);
        addChild(player1_, 999);
        racket1_ = Racket::create("racket");
        if (racket1_) {
            racket1_->setSide(false);
            addChild(racket1_);
        }
    }
    player2_ = Player::create(false, "G");
    if (player2_) {
        player2_->setDisplayPosition(Vec2(middle + 300.f, 350.f));
        // Player 2 stands on the other side of the net, so its picture is mirrored.
        player2_->getDisplayNode()->setScaleX(-1.f);
        player2_->getDisplayNode()->setZOrder(1000);
        addChild(player2_, 999);
        racket2_ = Racket::create("racket");
        if (racket2_) {
            racket2_->setSide(true);
            addChild(racket2_);
        }
    }
}

// A buoyancy controller supplies the drag. Its surface lies where normal times position equals the
// offset: 0.2 * y = 4.375, so y = 21.875 m. Below that height a body counts as submerged and is
// lifted and slowed.
void CourtScene::createAirDrag() {
    b2BuoyancyControllerDef def;
    def.normal.Set(0.f, 0.2f);
    def.offset = 4.375f;
    def.density = 0.3f;
    def.velocity.SetZero();
    def.linearDrag = 2.f;
    def.angularDrag = 6.f;
    def.useDensity = false;
    // The lift is worked out from the world's own gravity, so the gravity vector of the definition
    // can stay zero.
    def.useWorldGravity = true;
    def.gravity.SetZero();
    b2World* world = gbox2d::GB2Engine::sharedInstance()->getworld();
    airDrag_ = b2WorldControllers::CreateController(world, &def);
    // A controller acts only on the bodies added to it, so figures, rackets and net feel no drag.
    if (airDrag_ && shuttlecock_->getBody()) airDrag_->AddBody(shuttlecock_->getBody());
}

void CourtScene::placeServe() {
    // This method is public and may be called before onEnter has created the shuttlecock.
    if (!shuttlecock_) return;
    // Held where player 1's serve shows it (60 right of and above the figure standing at its
    // serve place, (W/2 - 300, 171)), so that it stays there to be looked at.
    const Vec2 figure(winSize_.width / 2.f - 300.f, 171.f);
    // Positions are worked out in points and handed to the body in metres. With a width of 1136
    // the figure's place is (268, 171) and the shuttlecock's (328, 231).
    shuttlecock_->setTransform(b2Vec2((figure.x + 60.f) * kMetresPerPoint, (figure.y + 60.f) * kMetresPerPoint), 0.f);
    // Box2D leaves an inactive body out of the simulation, so neither gravity nor drag moves it
    // from this place.
    shuttlecock_->setActive(false);
    shuttlecock_->setVisible(true);
    // Comes after setTransform so that the picture takes over the new place of the body.
    shuttlecock_->updateDisplayFromPhysics(0.f);
    if (player1_) player1_->setKickoff(false);
}

void CourtScene::update(float) {
    // The rackets at rest: at the hand's height, upright, as the match leaves them between swings.
    Player* players[2] = {player1_, player2_};
    Racket* rackets[2] = {racket1_, racket2_};
    for (int i = 0; i < 2; ++i) {
        // A pair with a missing figure or racket is skipped, and the other pair still moves.
        if (!players[i] || !rackets[i]) continue;
        const Vec2 at = players[i]->displayPosition();
        // The hand is taken as 40 points above the figure's position, so a figure at height 171
        // holds its racket at 211. The racket's present angle is passed back unchanged.
        rackets[i]->setTransform(b2Vec2(at.x * kMetresPerPoint, (at.y + 40.f) * kMetresPerPoint), rackets[i]->angle());
    }
    // Bodies move between frames, so the outlines are drawn anew on each update.
    if (outlines_) drawBodies();
}

// Needs outlines_ to be set; both callers see to that. It walks the world's list of bodies and
// each body's list of fixtures.
void CourtScene::drawBodies() {
    // The draw node keeps what was drawn before, so without clearing it the old outlines would
    // pile up.
    outlines_->clear();
    b2World* world = gbox2d::GB2Engine::sharedInstance()->getworld();
    const engine::Color4F clear(0.f, 0.f, 0.f, 0.f);
    const engine::Color4F line(0.1f, 1.f, 0.3f, 0.9f);
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
        const b2Transform& xf = body->GetTransform();
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            // A mask of zero matches no category, so such a fixture normally collides with
            // nothing.
            if (fixture->GetFilterData().maskBits == 0) continue;  // air-only fixtures
            const b2Shape* shape = fixture->GetShape();
            if (shape->GetType() == b2Shape::e_polygon) {
                const auto* polygon = static_cast<const b2PolygonShape*>(shape);
                // Box2D limits a polygon to b2_maxPolygonVertices corners, so the array holds any
                // of them.
                Vec2 points[b2_maxPolygonVertices];
                for (int i = 0; i < polygon->m_count; ++i) {
                    // Vertices are stored relative to the body. The transform turns and moves them
                    // into the world in metres, and the next line converts them to points.
                    const b2Vec2 p = b2Mul(xf, polygon->m_vertices[i]);
                    points[i] = Vec2(p.x * kPointsPerMetre, p.y * kPointsPerMetre);
                }
                outlines_->drawPolygon(points, polygon->m_count, clear, 1.f, line);
            } else if (shape->GetType() == b2Shape::e_circle) {
                const auto* circle = static_cast<const b2CircleShape*>(shape);
                const b2Vec2 c = b2Mul(xf, circle->m_p);
                const float r = circle->m_radius * kPointsPerMetre;
                Vec2 points[16];
                for (int i = 0; i < 16; ++i) {
                    // The step is a sixteenth of a full turn, 2 pi / 16, so the circle is drawn
                    // with 16 corners. Corner 4 lies at a quarter turn, straight above the centre.
                    const float a = static_cast<float>(i) * 0.3926991f;
                    points[i] = Vec2(c.x * kPointsPerMetre + r * pmath::cos(a), c.y * kPointsPerMetre + r * pmath::sin(a));
                }
                outlines_->drawPolygon(points, 16, clear, 1.f, line);
            }
        }
    }
}
