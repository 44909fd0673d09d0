// GameSceneServeHint.cpp: the match layer's reminder of how to serve. Nothing in the match
// says that the player serves with a swing, so when the person playing player 1 has been to
// serve for a moment (kServeHintDelay) without serving, a line at the bottom middle, under
// the pad's buttons and clear of the court, names the hit keys and gamepad buttons (on a
// touch screen: the racket button); it goes as soon as the serve is made, the point or the
// round is over or the match pauses. Not in the first-play lesson (which teaches the swing
// itself), in a replay, with the built-in bot playing or with two players. It only shows
// and hides a node: nothing of the match reads it, and it draws nothing from the match's
// random stream.
// The other topics of the match layer live in GameScene.cpp and its other GameScene*.cpp files.
#include "match/AutoplayBot.h"
#include "match/GameSceneInternal.h"
#include "match/MatchRecorder.h"
#include "services/KeyHints.h"

using engine::Vec2;
using namespace gamescene_detail;

namespace {

// The words: the swing and the keys on a platform with keys, the racket button on a phone.
std::string serveHintText() {
    InterNational* texts = InterNational::getInstance();
    const std::string keys = KeyHints::keysLine({ControlAction::Hit});
    return keys.empty() ? texts->localizedText("serve_touch") : texts->localizedText("serve_keys") + "\n" + keys;
}

}  // namespace

void GameScene::updateServeHint(float dt) {
    // Looking through the scene's children for the bot is the dear part: only when all else
    // says the person is to serve.
    const auto botPlays = [this] {
        for (engine::Node* child : getChildren())
            if (dynamic_cast<AutoplayBot*>(child)) return true;
        return false;
    };
    const bool toServe = serveState_ == 0 && !pointOver_ && !pointScored_ && !matchOver_ && !tutorialRunning_ &&
                         !versus_ && !MatchRecorder::isReplaying() && padTakesInput() && !botPlays();
    engine::Node* shown = getChildByTag(kTagServeHint);
    if (!toServe) {
        serveWait_ = 0.f;
        if (shown) shown->removeFromParent();
        return;
    }
    serveWait_ += dt;
    if (shown || serveWait_ < kServeHintDelay) return;
    engine::LabelTTF* label =
        engine::LabelTTF::create(serveHintText(), "", 24.f, engine::Size(0.f, 0.f), engine::TextHAlignment::Center);
    if (!label) return;
    const engine::Size text = label->getContentSize();
    engine::LayerColor* band =
        engine::LayerColor::create(engine::Color4B(20, 30, 60, 190), text.width + 36.f, text.height + 12.f);
    if (!band) return;
    band->setCascadeOpacityEnabled(false);
    band->setCascadeColorEnabled(false);
    band->setPosition(Vec2(winSize_.width / 2.f - (text.width + 36.f) / 2.f, 14.f));
    label->setPosition(Vec2((text.width + 36.f) / 2.f, (text.height + 12.f) / 2.f));
    band->addChild(label);
    addChild(band, kZReplaySign, kTagServeHint);
}
