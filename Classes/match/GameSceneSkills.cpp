// GameSceneSkills.cpp: the match layer's character skills carried by a super hit.
// The other topics of the match layer live in GameScene.cpp and its other GameScene*.cpp files.
#include "match/GameSceneInternal.h"

using engine::Vec2;
using namespace gamescene_detail;

void GameScene::effect(engine::Ref* object) {
    superHitInFlight_ = false;
    if (!shuttlecock_) return;
    const SkillType skill = shuttlecock_->getSkillType();
    if (skill != SKILL_NONE) {
        const bool strikesPlayer2 = boolValue(object, true);
        // The figures' skill operations (fist, fog, ...) come with the skills themselves;
        // until then a carried skill is consumed here without striking.
        engine::log("skill %d reaches player %d, no skill effects in this build", static_cast<int>(skill),
                    strikesPlayer2 ? 2 : 1);
    }
    shuttlecock_->setSkillType(SKILL_NONE);
}
