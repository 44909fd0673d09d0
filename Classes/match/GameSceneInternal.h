// GameSceneInternal.h: what the files of the match layer share among themselves and nobody else
// needs: the engine headers they use, the conversion constants of the launch rules and a few
// small helpers. Included only by Classes/match/GameScene*.cpp.
#pragma once

#include "match/GameScene.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "GBox2d/GB2Engine.h"
#include "GBox2d/GB2ShapeCache.h"
#include "Shared/GameRandom.h"
#include "Shared/MaskLayer.h"
#include "Shared/MenuScaleItem.h"
#include "Shared/Tools.h"
#include "actors/BallNet.h"
#include "actors/Player.h"
#include "actors/Racket.h"
#include "actors/ScreenWall.h"
#include "actors/Shuttlecock.h"
#include "services/Audio.h"
#include "app/GameApp.h"
#include "services/GameCenter.h"
#include "services/InterNational.h"
#include "data/EquipType.h"
#include "data/PublicData.h"
#include "engine/actions/Animate.h"
#include "engine/core/Box.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/core/Director.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/input/GameKeyDispatcher.h"
#include "engine/render/GLView.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "engine/core/Log.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/MenuItemToggle.h"
#include "engine/actions/MoveTo.h"
#include "engine/core/NotificationCenter.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/nodes/Scene.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/io/UserDefault.h"
#include "match/GamePad.h"
#include "match/GamePadButton.h"
#include "match/SuperBall.h"
#include "physics-ext/b2BuoyancyControllerDef.h"
#include "physics-ext/b2Controller.h"
#include "physics-ext/b2WorldControllers.h"

namespace gamescene_detail {

inline constexpr float kPtm = gbox2d::kPointsPerMetre;
inline constexpr float kPi = 3.14159265358979f;
// The conversion factors of the launch rules, as the rules write them.
inline constexpr float kRadToDeg = 57.29578f;
inline constexpr float kDegToRad = 0.0174533f;

// The round markers and the marker's flight after a round: a medal of its own, since the
// shuttlecock's picture also serves as the one in player 1's hand.
inline constexpr const char* kRoundMarkerPicture = "roundWon.png";

// The string table keys of the seven greetings (the third and the seventh are the same).
inline const char* const kGreetings[7] = {"greet_have_at_you", "greet_come_on",       "greet_beat_you",
                                          "greet_who_is_afraid", "greet_ungelivable", "greet_challenge_you",
                                          "greet_beat_you"};

// u = rand() x 2^-31 from the match's stream, in [0, 1).
inline double uniform() { return GameRandom::match().uniform(); }

inline void playEffect(const char* file) { Audio::sharedAudio()->playEffect(file); }

inline b2Vec2 metres(float xPoints, float yPoints) { return b2Vec2(xPoints / kPtm, yPoints / kPtm); }

inline float clampf(float v, float lo, float hi) { return std::min(hi, std::max(lo, v)); }

inline engine::UserDefault& settings() { return engine::UserDefault::getInstance(); }

// A call of a member function of the match, as the last step of an action sequence. It does
// nothing once the match has been started again (replay) since it was made.
inline engine::CallFunc* callOn(GameScene* scene, void (GameScene::*fn)()) {
    const unsigned run = scene->getMatchRun();
    return engine::CallFunc::create([scene, fn, run]() {
        if (scene->getMatchRun() == run) (scene->*fn)();
    });
}
inline engine::CallFunc* callWith(GameScene* scene, void (GameScene::*fn)(engine::Ref*), engine::Ref* value) {
    const unsigned run = scene->getMatchRun();
    return engine::CallFunc::create(
        [scene, fn, run](engine::Node*, engine::Ref* v) {
            if (scene->getMatchRun() == run) (scene->*fn)(v);
        },
        value);
}

inline bool boolValue(engine::Ref* object, bool fallback) {
    auto* box = dynamic_cast<engine::Bool*>(object);
    return box ? box->getValue() : fallback;
}

}  // namespace gamescene_detail
