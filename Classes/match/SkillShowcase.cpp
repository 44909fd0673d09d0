// SkillShowcase.cpp: a skill struck on purpose in a real match, for the skills' contact sheet.
#include "match/SkillShowcase.h"

#include <cstdio>

#include "actors/Shuttlecock.h"
#include "engine/core/Box.h"
#include "engine/ui/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/io/UserDefault.h"
#include "match/GamePad.h"
#include "match/GameScene.h"
#include "screens/MatchStarter.h"

namespace {
const char* const kNames[10] = {"fist", "accelerate", "monkey", "fog", "magic",
                                "vampire", "scientist", "amazon", "assassin", "ice"};
// Mid-animation of each skill, in frames after the strike: the fist's wave at its widest, the
// speed lines, the bananas in flight, the fog over the half, the magic circle, the bats, the
// machine, the vines, the blades, the ice block closing.
const int kShotFrames[10] = {24, 36, 40, 120, 42, 27, 36, 66, 30, 54};
}  // namespace

const char* SkillShowcase::skillName(int skill) { return (skill >= 0 && skill < 10) ? kNames[skill] : "?"; }

int SkillShowcase::shotFrameFor(int skill) { return (skill >= 0 && skill < 10) ? kShotFrames[skill] : 0; }

engine::Scene* SkillShowcase::scene(int skill) {
    if (skill < 0 || skill > 9) return nullptr;
    // No first-match tip over the court (in memory only, as the match starter does for the
    // tutorial): the picture is of the skill.
    engine::UserDefault::getInstance().setBoolForKey("first_play", false);
    engine::Scene* scene = MatchStarter::scene(skill, (skill + 3) % 10, false);
    GameScene* match = scene ? MatchStarter::matchIn(scene) : nullptr;
    if (!match) return nullptr;
    if (SkillShowcase* showcase = create(match, skill)) match->addChild(showcase, 3000);
    return scene;
}

SkillShowcase* SkillShowcase::in(engine::Scene* scene) {
    GameScene* match = scene ? MatchStarter::matchIn(scene) : nullptr;
    if (!match) return nullptr;
    for (engine::Node* child : match->getChildren())
        if (auto* showcase = dynamic_cast<SkillShowcase*>(child)) return showcase;
    return nullptr;
}

SkillShowcase* SkillShowcase::create(GameScene* match, int skill) {
    return engine::initAutoreleased(new SkillShowcase(), &SkillShowcase::initShowcase, match, skill);
}

bool SkillShowcase::initShowcase(GameScene* match, int skill) {
    if (!match || skill < 0 || skill > 9 || !engine::Node::init()) return false;
    match_ = match;
    skill_ = skill;
    shotFrame_ = kShotFrames[skill];
    const engine::Size size = match->getWindowSize();
    char caption[48];
    std::snprintf(caption, sizeof caption, "%d  %s", skill, kNames[skill]);
    if (engine::LayerColor* band = engine::LayerColor::create(engine::Color4B(0, 0, 0, 170), 300.f, 52.f)) {
        band->setPosition(engine::Vec2(size.width / 2.f - 150.f, size.height - 190.f));
        addChild(band);
        if (engine::LabelTTF* label = engine::LabelTTF::create(caption, "Helvetica", 34.f)) {
            label->setPosition(engine::Vec2(150.f, 26.f));
            band->addChild(label);
        }
    }
    return true;
}

void SkillShowcase::onEnter() {
    engine::Node::onEnter();
    scheduleUpdate();
}

void SkillShowcase::update(float) {
    if (framesSinceStrike_ >= 0) {
        ++framesSinceStrike_;
        return;
    }
    GamePad* pad = match_->getGamePad();
    Shuttlecock* ball = match_->getShuttlecock();
    if (!pad || !pad->getEnabled() || !ball) return;
    // The serve is prepared and nobody moves: the skill arrives as a returned super hit's would.
    ball->setSkillType(static_cast<SkillType>(skill_));
    match_->effect(engine::Bool::create(true));
    framesSinceStrike_ = 0;
}
