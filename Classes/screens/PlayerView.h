// PlayerView.h: the equipment screen's preview of the user's character, dressed in the
// equipped hat, clothes, pants, shoes and racket.
//
// A hidden background ("PlayerPropertyBG.png") gives the node its size and the point every
// part is placed from; the node is anchored at its middle.
#pragma once

#include "engine/nodes/Node.h"

namespace engine {
class Sprite;
}

class PlayerView : public engine::Node {
public:
    static PlayerView* create();
    bool init() override;
    const char* className() const override { return "PlayerView"; }

    // Shows every part from the stored equipped items, kinds 0 to 5 in order.
    void updatePlayerView();

    // Each creates its one part with item (or character) n.
    void setHat(int n);
    void setClothes(int n);
    void setPants(int n);
    void setShoes(int n);
    void setRacket(int n);
    void setBody(int n);

    // The preview picture of a kind (0 to 5) and item: "h%04d.png", "c%04d.png", "p%04d.png",
    // "s%04d.png", "racket%04d.png", "body%04d.png"; "" for another kind.
    static std::string pictureName(int kind, int n);

    engine::Sprite* getBackground() const { return background_; }
    // The part of a kind 0 to 5, null for another.
    engine::Sprite* getPart(int kind) const;

private:
    PlayerView() = default;
    // A part sprite at the background's centre plus the offset.
    engine::Sprite* addPart(int kind, int n, float dx, float dy, int zOrder);

    // Children; the tree holds the references.
    engine::Sprite* background_ = nullptr;
    engine::Sprite* hat_ = nullptr;
    engine::Sprite* clothes_ = nullptr;
    engine::Sprite* pants_ = nullptr;
    engine::Sprite* shoes_ = nullptr;
    engine::Sprite* racket_ = nullptr;
    engine::Sprite* body_ = nullptr;
};
