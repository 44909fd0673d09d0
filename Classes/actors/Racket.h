// Racket.h: the racket body a figure swings; the match places it every frame, and it only
// deflects the shuttlecock (hits are decided by distance, not by this body).
#pragma once

#include <string>

#include "GBox2d/GB2Node.h"

class Racket : public gbox2d::GB2Node {
public:
    // A dynamic body of shape `name` showing the frame `name` + ".png"; null on failure.
    static Racket* create(const std::string& name);
    ~Racket() override;

    const char* className() const override { return "Racket"; }
    const char* nameForObject() const override { return "Racket"; }

    // False for player 1's racket, true for player 2's.
    bool getSide() const { return side_; }
    void setSide(bool side) { side_ = side; }

protected:
    Racket() = default;

private:
    bool side_ = false;
    [[maybe_unused]] bool unused_ = false;  // kept as the racket has it, never read
};
