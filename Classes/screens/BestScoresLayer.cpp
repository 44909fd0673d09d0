// BestScoresLayer.cpp: the panel and its rows.
#include "screens/BestScoresLayer.h"

#include <cstdio>

#include "Shared/Tools.h"
#include "data/BestScores.h"
#include "engine/core/Director.h"
#include "engine/core/Ref.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "services/GameCenter.h"
#include "services/InterNational.h"

using engine::Vec2;

// Builds the whole board once, inside init: a half-transparent cover, a centred panel, then the
// title with either the empty message or one row per stored entry. The panel must be in place
// before writeBoard and writeCloseHint run, since both measure it to place their words. Labels and
// pictures that cannot be created are skipped one by one, so the rest of the board still appears.
// Nothing is refreshed later; a new score shows when the layer is next created.
BestScoresLayer* BestScoresLayer::create() {
    return engine::initAutoreleased(new BestScoresLayer(), &BestScoresLayer::init);
}

bool BestScoresLayer::init() {
    if (!ModalLayer::init()) return false;
    if (engine::LayerColor* cover = engine::LayerColor::create(engine::Color4B(0, 0, 0, 190))) addChild(cover);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    panel_ = createSprite("bestScoresBg.png");
    // An empty sprite stands in for a picture that fails to load, because the code below uses
    // panel_ without checking it for null.
    if (!panel_) panel_ = engine::Sprite::create();
    panel_->setPosition(Vec2(win.width / 2.f, win.height / 2.f));
    addChild(panel_);
    writeBoard();
    writeCloseHint();
    return true;
}

// Positions here are in the panel's own coordinates, with y counted down from its top edge. Rows
// keep the order in which the entries were loaded; there is no sorting at this point.
void BestScoresLayer::writeBoard() {
    InterNational* texts = InterNational::getInstance();
    const engine::Size size = panel_->getContentSize();
    if (engine::LabelTTF* title = engine::LabelTTF::create(texts->localizedText("board_title"), "", 34.f)) {
        title->setColor(engine::Color3B(155, 58, 18));
        title->setPosition(Vec2(size.width / 2.f, size.height - 42.f));
        panel_->addChild(title, 1, kTagTitle);
    }
    const std::vector<BestScores::Entry> board = BestScores::load();
    if (board.empty()) {
        // The text is 80 points narrower than the panel, which leaves 40 points free on either
        // side of the centred words.
        if (engine::LabelTTF* empty = engine::LabelTTF::create(texts->localizedText("board_empty"), "", 26.f,
                                                               engine::Size(size.width - 80.f, 0.f),
                                                               engine::TextHAlignment::Center)) {
            empty->setColor(engine::Color3B(90, 42, 16));
            empty->setPosition(Vec2(size.width / 2.f, size.height / 2.f));
            panel_->addChild(empty, 1, kTagEmpty);
        }
        return;
    }
    const std::string won = texts->localizedText("board_won"), lost = texts->localizedText("board_lost");
    for (size_t i = 0; i < board.size(); ++i) {
        const BestScores::Entry& e = board[i];
        // The first row sits 100 points below the panel's top, the second 142, the third 184. The
        // number of rows is not limited here, so a longer board needs a taller panel or a smaller
        // kRowStep.
        const float y = size.height - 100.f - kRowStep * static_cast<float>(i);
        char place[32];
        std::snprintf(place, sizeof place, "%zu.", i + 1);
        // place, the two characters' profiles, won or lost, the score at the right
        if (engine::LabelTTF* rank = engine::LabelTTF::create(place, "", 24.f)) {
            // Anchored at its right edge, so that the dots of "9." and "10." line up.
            rank->setAnchorPoint(Vec2(1.f, 0.5f));
            rank->setPosition(Vec2(70.f, y));
            rank->setColor(engine::Color3B(155, 58, 18));
            panel_->addChild(rank, 1);
        }
        float x = 100.f;
        for (int character : {e.character, e.opponent}) {
            char name[32];
            // The number is padded to four digits: character 3 gives profile0003.png.
            std::snprintf(name, sizeof name, "profile%04d.png", character);
            if (engine::Sprite* face = createSprite(name)) {
                // Scales the face to 36 points high, which fits the 42 point row step; a picture
                // 72 high gets 0.5. The lower bound of 1 avoids dividing by zero for a picture
                // without a height.
                const float scale = 36.f / std::max(1.f, face->getContentSize().height);
                face->setScale(scale);
                face->setPosition(Vec2(x, y));
                panel_->addChild(face, 1);
            }
            // Advances even when a face is missing, so the opponent stays in its column at 144.
            x += 44.f;
        }
        if (engine::LabelTTF* result = engine::LabelTTF::create(e.won ? won : lost, "", 22.f)) {
            result->setAnchorPoint(Vec2(0.f, 0.5f));
            result->setPosition(Vec2(200.f, y));
            result->setColor(e.won ? engine::Color3B(30, 140, 30) : engine::Color3B(170, 50, 40));
            panel_->addChild(result, 1);
        }
        if (engine::LabelTTF* score = engine::LabelTTF::create(std::to_string(e.score), "", 26.f)) {
            score->setAnchorPoint(Vec2(1.f, 0.5f));
            score->setPosition(Vec2(size.width - 40.f, y));
            score->setColor(engine::Color3B(90, 42, 16));
            // Of the row's parts only the score label carries a tag: 10 for the first row, 11 for
            // the second.
            panel_->addChild(score, 1, kTagRow + static_cast<int>(i));
        }
    }
}

// The hint is a child of the layer, not of the panel, so its position is in the layer's
// coordinates. Only the first of the Back keys is named.
void BestScoresLayer::writeCloseHint() {
    InterNational* texts = InterNational::getInstance();
    const ControlNames back = GameCenter::sharedCenter()->controlNames(ControlAction::Back);
    const std::string words = back.keys.empty() ? texts->localizedText("board_close_touch")
                                                : texts->localizedText("board_close_keys", {{"back", back.keys.front()}});
    engine::LabelTTF* hint = engine::LabelTTF::create(words, "", 22.f);
    if (!hint) return;
    // On the dark cover just under the panel; inside its bottom edge where the screen has no
    // room below it.
    const float panelBottom = panel_->getPositionY() - panel_->getContentSize().height / 2.f;
    const float half = hint->getContentSize().height / 2.f;
    // The hint needs its own height plus 8 points under the panel. A hint 26 high needs 34: with
    // the panel's bottom at 40 it is centred at 20, while with the bottom at 20 it moves onto the
    // panel, centred at 39. The colour follows the background it lands on.
    const bool below = panelBottom >= 2.f * half + 8.f;
    hint->setPosition(Vec2(panel_->getPositionX(), below ? panelBottom / 2.f : panelBottom + half + 6.f));
    hint->setColor(below ? engine::Color3B(255, 255, 255) : engine::Color3B(90, 42, 16));
    addChild(hint, 1, kTagCloseHint);
}

bool BestScoresLayer::touchBegan(engine::Touch*) {
    // Removal may release the last reference to this layer, so no member may be used after it.
    removeFromParent();
    return true;
}
