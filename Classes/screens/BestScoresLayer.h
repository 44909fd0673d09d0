// BestScoresLayer.h: the board of the best match scores kept on this device (BestScores),
// shown by the main menu's cup on a platform without a leaderboard of its own: best first,
// each with its place, the user's character against the computer's, won or lost, and the
// score; "no matches yet" on a fresh install. A dark cover under a panel; the next touch
// anywhere, or Back, closes it, as a line under the panel says (naming the Back key where
// the platform has keys). Every touch is claimed while it is shown.
#pragma once

#include "Shared/ModalLayer.h"

namespace engine {
class Sprite;
}  // namespace engine

class BestScoresLayer : public ModalLayer {
public:
    // Children of the panel: the title, each row's words (tag kTagRow + place, from 0), the
    // empty board's words.
    static constexpr int kTagTitle = 1;
    static constexpr int kTagEmpty = 2;
    static constexpr int kTagRow = 10;
    // Child of the layer: how to close the board, under the panel.
    static constexpr int kTagCloseHint = 3;
    static constexpr float kRowStep = 42.f;

    static BestScoresLayer* create();
    bool init() override;
    const char* className() const override { return "BestScoresLayer"; }

    bool touchBegan(engine::Touch* touch) override;

    engine::Sprite* getPanel() const { return panel_; }

protected:
    BestScoresLayer() = default;

private:
    void writeBoard();
    void writeCloseHint();

    engine::Sprite* panel_ = nullptr;
};
