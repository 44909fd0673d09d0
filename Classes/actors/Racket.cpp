// Racket.cpp: creation of the racket body.
#include "actors/Racket.h"

#include <box2d/b2_body.h>

#include "Shared/Tools.h"
#include "engine/nodes/Sprite.h"

Racket* Racket::create(const std::string& name) {
    auto* racket = new Racket();
    if (!racket->initWithShapeNameAndSprite(name.c_str(), b2_dynamicBody, createSprite(name + ".png"))) {
        delete racket;
        return nullptr;
    }
    // The match sets the racket's place and angle every frame but never its velocity: under
    // gravity that velocity would grow without end and hit the shuttlecock with it.
    if (b2Body* body = racket->getBody()) body->SetGravityScale(0.f);
    racket->autorelease();
    return racket;
}

Racket::~Racket() = default;
