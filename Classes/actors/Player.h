// Player.h: one character's figure in a match: a fixed-rotation body carrying a base sprite
// with twelve jointed, dressed body parts, its poses, shadow, power halos, stepping and jumping.
//
// Player 1 is the user's figure on the left half, player 2 the computer's on the right half
// (the match mirrors player 2's display node). The body is moved by placing it (stepping) or
// by its velocity (jumping); the display follows the body every physics step while the
// physics-sync flag is set. Poses are tables of part positions and rotations plus looping or
// one-shot part actions; a one-shot pose locks out every other pose until it ends.
#pragma once

#include <string>

#include "GBox2d/GB2Node.h"
#include "actors/PlayerType.h"
#include "actors/PoseTable.h"
#include "actors/SkillType.h"
#include "engine/core/Types.h"

class Banana;

namespace engine {
class Sprite;
}

namespace gbox2d {
class GB2Collision;
}

class Player : public gbox2d::GB2Node {
public:
    // Tags of the body parts (children of the base sprite or of another part).
    // Tags of the body parts (children of the base sprite or of another part), as the pose
    // table numbers them.
    enum PartTag {
        kHead = kFigureHead,
        kTrunk = kFigureTrunk,
        kArmR = kFigureArmR,
        kArmL = kFigureArmL,
        kHandL = kFigureHandL,
        kHandR = kFigureHandR,
        kButtock = kFigureButtock,
        kLegL = kFigureLegL,
        kLegR = kFigureLegR,
        kFootL = kFigureFootL,
        kFootR = kFigureFootR,
        kRacket = kFigureRacket,
        kHat = kFigureHat,  // not posed
    };
    static constexpr int kPartCount = kFigurePosedParts;

    // `name` is not used ("A" and "G" in the match). Null when the figure cannot be built.
    static Player* create(bool isPlayer1, const std::string& name);

    explicit Player(bool lastHitter);
    ~Player() override;

    bool initPlayer(bool isPlayer1, const std::string& name);
    // Speed, power and handling from the equipped items of this side.
    void initPlayerProperty(bool isPlayer1);
    // Builds and dresses the part tree, then takes the stand pose.
    void initPlayerEquipment(bool isPlayer1);

    const char* className() const override { return "Player"; }
    const char* nameForObject() const override { return "Player"; }

    // --- own virtual accessors ---
    virtual bool getSuperHit() const { return superHit_; }
    virtual void setSuperHit(bool superHit) { superHit_ = superHit; }
    virtual SkillType getSkillType() const { return skillType_; }
    virtual void setSkillType(SkillType type) { skillType_ = type; }
    virtual bool getHandReverse() const { return handReverse_; }
    virtual void setHandReverse(bool reverse) { handReverse_ = reverse; }

    // --- poses ---
    // Ignored for the current pose and while a one-shot pose holds the lock.
    void setType(PlayerType type);
    PlayerType getType() const { return currentType_; }
    bool isPoseLocked() const { return poseLock_; }
    // End of a one-shot pose: unlocks and stands.
    void ActionBack();
    // A body part by tag (0 to 12), null when it is missing.
    engine::Node* getPart(int tag) const;

    // --- shadow, halos, tint, tips ---
    void createShadow();
    void updateShadow();
    void createHalo();
    // Meter full: halo A (with the click sound for player 1).
    void halo1();
    // Super hit charging: halo B; the figure counts as airborne until it lands again.
    void halo2();
    void removeHalo();
    void setHaloVisible(bool visible);
    // Colours every sprite below `node` (not `node` itself); non-sprite children and their
    // subtrees are skipped.
    void setBodyColor(engine::Node* node, const engine::Color3B& color);
    // Tints the whole figure with the Color3B at `color`; `node` is not used.
    void changeColor(engine::Node* node, void* color);
    void setVisible(bool visible) override;
    void showTip();
    // Shows or hides the shuttlecock in the hand (the server's marker).
    void setKickoff(bool kickoff);

    // --- movement and attributes ---
    float getPower() const { return power_ + 60.f; }
    float getHandling() const { return handling_; }
    float getSpeed() const { return speed_; }
    // Whether a return of this (computer) figure succeeds this time: one rand() draw.
    bool hitSuccess();
    // Whether the computer's next jump is allowed: one rand() draw for player 2.
    void checkJump();
    void jump();
    // One step; the controls pass (dt, 0, false), the computer (dt, shuttlecock vx, true).
    void moveLeft(float dt, float limit, bool clamped);
    void moveRight(float dt, float limit, bool clamped);
    // False within 80 points of a skill effect node.
    bool canMove(float x) const;
    // The per-frame step: shadow and halo placement.
    void update(float dt) override;
    void updateDisplayFromPhysics(float dt) override;
    void stopUpdatePhysics() { physicsSync_ = false; }
    void resumeUpdatePhysics() { physicsSync_ = true; }
    bool isUpdatingPhysics() const { return physicsSync_; }
    // Floor contact: the figure has landed.
    void beginContactWithScreenWall(gbox2d::GB2Node* other, gbox2d::GB2Collision* collision);
    // Before a serve: bananas gone, skills ended, normal speed.
    void readyKickOff();
    void readySuperHit();
    void finishSuperHit();

    // --- skills and bananas (PlayerSkills.cpp) ---
    // Each skill is called on the figure it affects (accelerate on the attacker, the others
    // on the attacker's opponent). Guarded skills (magic, vampire, amazon, assassin, ice) do
    // nothing while the figure has a skill effect node; fist, accelerate, fog and scientist
    // take over. Every skill ends with resumeSpeed, at the end of its own sequence or at the
    // next serve. Durations from the start: fist 0.8 s, accelerate 9.2 s, fog 5.2 s, magic
    // 3.2 s, vampire 6.75 s, scientist 4.9 s, amazon 4 s, assassin 5.75 s, ice 6.4 s.
    // Must not be called inside the physics step (fist sets a velocity, monkey makes bodies).
    void fist();
    void accelerate();
    // Two bananas thrown onto this half (two rand() draws each: place, then velocity x and
    // y, three in all per banana); nothing while a banana slot is occupied.
    void monkey();
    void fog();
    void magic();
    void vampire();
    void scientist();
    void amazon();
    void assassin();
    void ice();
    // Spinning stars over the figure for 5.1 s (with the dizzy sound), which then end the
    // bananas' stun (removeBananas); nothing while stars are shown.
    void setDizziness();
    // Ends a skill: normal speed and colour, effect, question mark and stars gone.
    void resumeSpeed();
    // Hides the skill effect node; it keeps blocking steps until resumeSpeed removes it.
    void removeEffect();
    // Ends the stun of bananas and clears this half of them (the bodies go at the end of the
    // physics engine's update).
    void removeBananas();
    // A landed banana touched while this half's bananas are armed: it goes, the figure is dizzy
    // and cannot step.
    void beginContactWithBanana(gbox2d::GB2Node* other, gbox2d::GB2Collision* collision);

    // --- state shared with the match ---
    bool isPlayer1() const { return isPlayer1_; }
    bool getLastHitter() const { return lastHitter_; }
    void setLastHitter(bool last) { lastHitter_ = last; }
    bool getOverheadSwing() const { return overheadSwing_; }
    void setOverheadSwing(bool overhead) { overheadSwing_ = overhead; }
    bool getSwingActive() const { return swingActive_; }
    void setSwingActive(bool active) { swingActive_ = active; }
    bool isAirborne() const { return airborne_; }
    bool getJumpAllowed() const { return jumpAllowed_; }
    void setJumpAllowed(bool allowed) { jumpAllowed_ = allowed; }
    float getPowerMeter() const { return powerMeter_; }
    void setPowerMeter(float value) { powerMeter_ = value; }
    float getSpeedScale() const { return speedScale_; }
    void setSpeedScale(float scale) { speedScale_ = scale; }
    bool isStunned() const { return stunned_; }
    void setStunned(bool stunned) { stunned_ = stunned; }
    bool getBananaArmed() const { return bananaArmed_; }
    void setBananaArmed(bool armed) { bananaArmed_ = armed; }
    bool isTinted() const { return tinted_; }
    float getPoseBeat() const { return poseBeat_; }

    engine::Node* getHaloA() const { return haloA_; }
    engine::Node* getHaloB() const { return haloB_; }
    engine::Node* getShadow() const { return shadow_; }
    engine::Node* getHandShuttlecock() const { return handShuttlecock_; }
    engine::Node* getSkillEffect() const { return skillEffect_; }
    void setSkillEffect(engine::Node* effect) { skillEffect_ = effect; }
    engine::Node* getDizziness() const { return dizziness_; }
    void setDizzinessNode(engine::Node* stars) { dizziness_ = stars; }
    engine::Node* getSkillNode() const { return skillNode_; }
    void setSkillNode(engine::Node* node) { skillNode_ = node; }
    // The banana lying on this half under `tag` (0 or 1). A slot holds its own reference, so
    // a banana that faded and deleted itself is still there to be asked (and deleted again,
    // which does nothing) until removeBananas empties the slot.
    Banana* getBanana(int tag) const { return (tag == 0 || tag == 1) ? bananas_[tag] : nullptr; }
    void setBanana(int tag, Banana* banana);
    const engine::Size& getWindowSize() const { return windowSize_; }

private:
    // One step to `newX` if the court and the skill effect allow it.
    void stepTo(float newX);
    // The sprite of an item's picture; an empty sprite (logged) when the picture is missing,
    // so that the part tree and the poses stay whole.
    static engine::Sprite* partSprite(const char* pattern, int item);
    // Sets the pose's places and angles from the pose table and starts its actions.
    void applyPose(Pose pose, engine::Node* const parts[kPartCount]);
    // The picture of a skill effect; an empty sprite (logged) when the picture is missing, so
    // that the skill still runs its time.
    static engine::Sprite* effectSprite(const char* frame);
    // Removes the skill effect node now (a replacing skill takes its place).
    void dropSkillEffect();
    // Lets go of the bananas of this figure's child list that are deleted and have no body.
    void sweepBananas();

    bool superHit_ = false;
    SkillType skillType_ = SKILL_NONE;
    bool handReverse_ = false;
    bool physicsSync_ = true;
    bool bananaArmed_ = false;
    bool tinted_ = false;
    bool airborne_ = false;
    bool jumpAllowed_ = true;
    bool poseLock_ = false;
    bool lastHitter_;
    bool isPlayer1_ = false;
    bool overheadSwing_ = false;
    bool swingActive_ = false;
    float handling_ = 0.f;
    float power_ = 0.f;
    float poseBeat_ = 0.35f;
    float speed_ = 4.f;
    float powerMeter_ = 0.f;
    float speedScale_ = 1.f;
    bool stunned_ = false;
    PlayerType currentType_ = PLAYER_NO_POSE;
    engine::Node* haloA_ = nullptr;
    engine::Node* haloB_ = nullptr;
    engine::Node* skillEffect_ = nullptr;
    engine::Node* dizziness_ = nullptr;
    engine::Node* shadow_ = nullptr;
    Banana* bananas_[2] = {nullptr, nullptr};
    engine::Size windowSize_;
    engine::Node* skillNode_ = nullptr;
    engine::Node* parts_[kPartCount] = {};
    engine::Node* handShuttlecock_ = nullptr;
};
