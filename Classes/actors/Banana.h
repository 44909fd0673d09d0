// Banana.h: a banana of the monkey skill: a small dynamic body that flies in from beyond the
// screen edge behind the struck figure (through the side walls), lands on the floor and then
// makes the figure that touches it dizzy. Untouched, it fades after 5 s and deletes itself.
//
// Units as every physics node: the body in metres, the picture in points (32 per metre).
#pragma once

#include "GBox2d/GB2Node.h"

namespace gbox2d {
class GB2Collision;
}

class Banana : public gbox2d::GB2Node {
public:
    // Collision group of the bananas (and of the side walls, which they pass through).
    static constexpr int kGroup = -2;

    // The banana with its body, picture and fade; null when it cannot be built.
    static Banana* create();
    ~Banana() override;

    // Body "props_bananas1" and picture "props_bananas1.png", group -2, not landed; the
    // picture waits 5 s, fades out in 1 s and then deletes the banana.
    bool initBanana();

    const char* className() const override { return "Banana"; }
    const char* nameForObject() const override { return "Banana"; }

    // Removes the banana: the picture and the body go at the end of the physics engine's
    // update (deferred, so it is safe inside a contact handler). A second call does nothing.
    void deleteMe();
    // True once deleteMe has run.
    bool isDeleted() const { return deleted_; }

    // Floor contact (only the floor carries a wall node): the banana has landed.
    void beginContactWithScreenWall(gbox2d::GB2Node* other, gbox2d::GB2Collision* collision);

    bool getLanded() const { return landed_; }
    void setLanded(bool landed) { landed_ = landed; }

private:
    Banana() = default;

    bool landed_ = false;
    bool deleted_ = false;
};
