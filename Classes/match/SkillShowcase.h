// SkillShowcase.h: one skill shown on the real court, for the contact sheet of the skills:
// a match of the skill's character against another starts as usual; once the first serve is
// prepared the skill strikes as a returned super hit would deliver it (on player 2; accelerate
// on player 1, who played it), and a few frames later, in the middle of its animation, the
// showcase says the picture is ready. A caption names the skill.
#pragma once

#include "engine/nodes/Node.h"

class GameScene;

namespace engine {
class Scene;
}

class SkillShowcase : public engine::Node {
public:
    // A match scene of character `skill` (0 to 9) with the showcase in it; null when out of
    // range or the match cannot be built.
    static engine::Scene* scene(int skill);
    // The showcase inside `scene`, null if it holds none.
    static SkillShowcase* in(engine::Scene* scene);

    static SkillShowcase* create(GameScene* match, int skill);
    const char* className() const override { return "SkillShowcase"; }
    void onEnter() override;
    void update(float dt) override;

    int getSkill() const { return skill_; }
    // True in the one frame the skill's animation is caught; that frame is the picture.
    bool isReadyForShot() const { return framesSinceStrike_ == shotFrame_; }
    bool hasStruck() const { return framesSinceStrike_ >= 0; }

    // The frame after the strike (60 per second) that shows each skill best.
    static int shotFrameFor(int skill);
    // "fist", "accelerate", ... for captions.
    static const char* skillName(int skill);

private:
    SkillShowcase() = default;
    bool initShowcase(GameScene* match, int skill);

    GameScene* match_ = nullptr;
    int skill_ = 0;
    int shotFrame_ = 0;
    int framesSinceStrike_ = -1;
};
