// GameSceneReplay.cpp: the match layer's sign that the match on screen is a replay: a
// recording plays, so no press of the player counts, and the sign says so (and, on a platform
// with keys, which key leaves the replay).
// The other topics of the match layer live in GameScene.cpp and its other GameScene*.cpp files.
#include "match/GameSceneInternal.h"
#include "match/MatchRecorder.h"
#include "services/KeyHints.h"

using engine::Vec2;
using namespace gamescene_detail;

void GameScene::showReplaySign() {
    if (!MatchRecorder::isReplaying()) return;
    InterNational* texts = InterNational::getInstance();
    std::string words = texts->localizedText("replay_sign");
    const ControlNames back = GameCenter::sharedCenter()->controlNames(ControlAction::Back);
    if (!back.keys.empty()) words += "\n" + texts->localizedText("replay_leave", {{"keys", back.keys.front()}});
    engine::LabelTTF* label = engine::LabelTTF::create(words, "", 24.f, engine::Size(0.f, 0.f), engine::TextHAlignment::Center);
    if (!label) return;
    const engine::Size text = label->getContentSize();
    // Bottom middle, between the pad's buttons, on a dark band of its own; above the court and
    // the figures, under the result screen.
    engine::LayerColor* band =
        engine::LayerColor::create(engine::Color4B(150, 20, 20, 200), text.width + 36.f, text.height + 12.f);
    if (!band) return;
    band->setPosition(Vec2(winSize_.width / 2.f - (text.width + 36.f) / 2.f, 14.f));
    label->setPosition(Vec2((text.width + 36.f) / 2.f, (text.height + 12.f) / 2.f));
    band->addChild(label);
    // The band pulses; its words stay fully drawn, white, untinted by the band's red.
    band->setCascadeOpacityEnabled(false);
    band->setCascadeColorEnabled(false);
    band->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::FadeTo::create(0.8f, 110), engine::FadeTo::create(0.8f, 220)})));
    addChild(band, kZReplaySign, kTagReplaySign);
}
