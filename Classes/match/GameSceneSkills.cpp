// GameSceneSkills.cpp: the match layer's end of the character skills: the skill a super hit
// left on the shuttlecock strikes when that shuttlecock next reaches the other side.
// The figures' own skill operations are in Classes/actors/PlayerSkills.cpp; the other topics of
// the match layer live in GameScene.cpp and its other GameScene*.cpp files.
#include "match/GameSceneInternal.h"

using engine::Vec2;
using namespace gamescene_detail;

namespace {

// Skill `skill` of the attacker strikes: accelerate speeds up the attacker, every other skill
// hinders the struck figure. Values outside 0 to 9 do nothing.
void strike(SkillType skill, Player* struck, Player* attacker) {
    if (!struck || !attacker) return;
    switch (skill) {
    case SKILL_FIST: struck->fist(); break;
    case SKILL_ACCELERATE: attacker->accelerate(); break;
    case SKILL_MONKEY: struck->monkey(); break;
    case SKILL_FOG: struck->fog(); break;
    case SKILL_MAGIC: struck->magic(); break;
    case SKILL_VAMPIRE: struck->vampire(); break;
    case SKILL_SCIENTIST: struck->scientist(); break;
    case SKILL_AMAZON: struck->amazon(); break;
    case SKILL_ASSASSIN: struck->assassin(); break;
    case SKILL_ICE: struck->ice(); break;
    default: break;
    }
}

}  // namespace

void GameScene::effect(engine::Ref* object) {
    superHitInFlight_ = false;
    if (!shuttlecock_) return;
    const SkillType skill = shuttlecock_->getSkillType();
    // Consumed at once: the first return or point after a super hit takes it, whatever the
    // skill then does (a guarded skill on a figure that already shows one does nothing).
    shuttlecock_->setSkillType(SKILL_NONE);
    if (skill < SKILL_FIST || skill > SKILL_ICE) return;
    const bool strikesPlayer2 = boolValue(object, true);
    Player* struck = strikesPlayer2 ? player2_ : player1_;
    Player* attacker = strikesPlayer2 ? player1_ : player2_;
    engine::log("skill %d strikes player %d", static_cast<int>(skill), strikesPlayer2 ? 2 : 1);

    // A point is reported from the floor contact inside the physics step, where no body may
    // be made or pushed (the monkey's bananas, the fist's knock-back): the skill then strikes on
    // the next action step, after the world step. A return is carried out from an action and
    // strikes at once.
    b2World* world = shuttlecock_->getWorld();
    if (world && world->IsLocked()) {
        // Like every delayed call of the match, it is dropped when the match is started again
        // (replay) before it runs.
        const unsigned run = getMatchRun();
        runAction(engine::CallFunc::create([this, run, skill, struck, attacker]() {
            if (getMatchRun() == run) strike(skill, struck, attacker);
        }));
        return;
    }
    strike(skill, struck, attacker);
}
