// CourtScene.h: the court with its actors and nothing else: background, net, walls, both
// dressed figures with their rackets and the shuttlecock, set up in the match's order and
// places, without controls, rules or opponent. For looking at the actors on screen and for
// tests; the match scene builds the same court.
//
// The figures fall from their start height onto the floor and stand there breathing; the
// rackets follow their figures at rest; the shuttlecock hangs, held, where player 1's serve
// puts it (the hand shuttlecock is hidden so that only one shows). With `showBodies` every
// fixture of the world is outlined over the pictures.
#pragma once

#include "engine/nodes/Layer.h"

class b2Controller;
class BallNet;
class Player;
class Racket;
class ScreenWall;
class Shuttlecock;

namespace engine {
class DrawNode;
class Scene;
}  // namespace engine

class CourtScene : public engine::Layer {
public:
    // The atlases the actors' pictures come from (the match's loading screen loads them).
    static const char* const kAtlases[4];

    static engine::Scene* scene(bool showBodies = false);
    static CourtScene* create(bool showBodies = false);
    ~CourtScene() override;

    bool init() override;
    void onEnter() override;
    void update(float dt) override;
    const char* className() const override { return "CourtScene"; }

    Player* getPlayer1() const { return player1_; }
    Player* getPlayer2() const { return player2_; }
    Racket* getRacket1() const { return racket1_; }
    Racket* getRacket2() const { return racket2_; }
    Shuttlecock* getShuttlecock() const { return shuttlecock_; }
    BallNet* getNet() const { return net_; }
    ScreenWall* getWall() const { return wall_; }
    b2Controller* getAirDrag() const { return airDrag_; }

    // Holds the shuttlecock where player 1's serve puts it: (W/2 - 240, 231).
    void placeServe();

private:
    explicit CourtScene(bool showBodies) : showBodies_(showBodies) {}

    // The match's world set-up: gravity, shapes, net, walls, figures, shuttlecock, air drag.
    void initWorld();
    void addPlayers();
    void createAirDrag();
    void drawBodies();

    bool showBodies_;
    bool worldBuilt_ = false;
    engine::Size winSize_;
    BallNet* net_ = nullptr;
    ScreenWall* wall_ = nullptr;
    Player* player1_ = nullptr;
    Player* player2_ = nullptr;
    Racket* racket1_ = nullptr;
    Racket* racket2_ = nullptr;
    Shuttlecock* shuttlecock_ = nullptr;
    b2Controller* airDrag_ = nullptr;
    engine::DrawNode* outlines_ = nullptr;
};
