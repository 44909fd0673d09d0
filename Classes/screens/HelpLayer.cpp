// HelpLayer.cpp: the help picture's opening and closing, and the words written on it.
#include "screens/HelpLayer.h"

#include "Shared/Tools.h"
#include "engine/ui/LabelTTF.h"
#include "services/KeyHints.h"
#include "engine/actions/CallFunc.h"
#include "engine/core/Director.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/nodes/LayerColor.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Sprite.h"

// Pops up a picture over a dark cover, writes the rows' words and keys on it, and closes on the
// first touch. The labels are children of the picture, so they scale and vanish with it and need
// no animation of their own. That touch sets closing_, drops the cover at once and shrinks the
// picture, whose last action removes the whole layer.
HelpLayer* HelpLayer::create() {
    return engine::initAutoreleased(new HelpLayer(), &HelpLayer::init);
}

bool HelpLayer::init() {
    if (!ModalLayer::init()) return false;
    closing_ = false;
    cover_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 190));
    if (cover_) addChild(cover_);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    picture_ = createSprite("tip.png");
    if (picture_) {
        picture_->setPosition(engine::Vec2(win.width / 2.f, win.height / 2.f));
        picture_->setScale(0.f);
        // The back easing overshoots full size a little before it settles, which makes the pop.
        picture_->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kOpenSeconds, 1.f)));
        addChild(picture_);
        writeRows();
    }
    return true;
}

// Needs picture_ to be set, as init() makes sure. Heights depend on how the text wraps, so each
// label is created and measured before it is placed.
void HelpLayer::writeRows() {
    // The picture's rows, top down, with the actions whose keys each row names.
    struct Row {
        const char* key;
        std::vector<ControlAction> actions;
    };
    const Row rows[kRowCount] = {
        {"help_walk", {ControlAction::Left, ControlAction::Right}},
        {"help_jump", {ControlAction::Jump}},
        {"help_hit", {ControlAction::Hit}},
        {"help_power", {ControlAction::Power}},
        {"help_auto", {ControlAction::AutoMove}},
    };
    const float top = picture_->getContentSize().height;
    for (int i = 0; i < kRowCount; ++i) {
        // Node coordinates run up from the bottom while the row constants count down from the top:
        // on a picture 600 high, row 0 is centred at 496 and row 4 at 176.
        const float centre = top - (kFirstRowY + kRowStep * static_cast<float>(i));
        const std::string keys = rows[i].actions.empty() ? std::string() : KeyHints::keysLine(rows[i].actions);
        engine::LabelTTF* words = engine::LabelTTF::create(KeyHints::text(rows[i].key), "",
                                                           kWordsSize, engine::Size(kFieldWidth, 0.f),
                                                           engine::TextHAlignment::Left);
        if (!words) continue;
        words->setColor(engine::Color3B(90, 42, 16));
        words->setAnchorPoint(engine::Vec2(0.f, 1.f));
        picture_->addChild(words, 1, kTagRowWords + i);
        engine::LabelTTF* line = keys.empty() ? nullptr
                                              : engine::LabelTTF::create(keys, "", kKeysSize, engine::Size(kFieldWidth, 0.f),
                                                                         engine::TextHAlignment::Left);
        // The words and the keys under them, centred together on the row.
        const float gap = 2.f;
        // With words 24 high and keys 20 high the block is 24 + 2 + 20 = 46, so the words' top
        // lies 23 above the centre and the keys' top 3 below it. Without keys the words alone are
        // centred.
        const float height = words->getContentSize().height + (line ? gap + line->getContentSize().height : 0.f);
        const float wordsTop = centre + height / 2.f;
        words->setPosition(engine::Vec2(kFieldX, wordsTop));
        if (!line) continue;
        line->setColor(engine::Color3B(20, 60, 150));
        line->setAnchorPoint(engine::Vec2(0.f, 1.f));
        line->setPosition(engine::Vec2(kFieldX, wordsTop - words->getContentSize().height - gap));
        picture_->addChild(line, 1, kTagRowKeys + i);
    }
    // Under the picture, on the dark cover: how the menus answer the keys.
    const std::string menus = KeyHints::menusLine();
    if (menus.empty()) return;
    if (engine::LabelTTF* line = engine::LabelTTF::create(menus, "", kKeysSize)) {
        // In the picture's own coordinates, so this is 22 below its bottom edge.
        line->setPosition(engine::Vec2(picture_->getContentSize().width / 2.f, -22.f));
        picture_->addChild(line, 1, kTagMenusLine);
    }
}

bool HelpLayer::touchBegan(engine::Touch*) {
    // Touches during the closing are still claimed but must not start it again.
    if (closing_) return true;
    closing_ = true;
    if (cover_) {
        cover_->removeFromParent();
        cover_ = nullptr;
    }
    if (!picture_) {
        removeFromParent();
        return true;
    }
    // The opening may still run: the closing takes its place.
    picture_->stopAllActions();
    // The scaling starts from the present size, so a touch in mid-opening shrinks a half-open
    // picture, still in 0.2 s.
    picture_->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(kCloseSeconds, 0.f), engine::CallFunc::create([this] { removeFromParent(); })}));
    return true;
}
