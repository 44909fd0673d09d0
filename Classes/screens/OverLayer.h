// OverLayer.h: the result screen over the frozen court at the end of a match: won or lost,
// both characters' heads, the rounds, the match score and the gold earned counted up from 0,
// the gold paid into the saved data before any of it is shown, the reward-video offer
// (GameShop) when the platform has a video, the platform's ad requests, and the buttons back
// to the character selection and, after a win, on to the next match.
//
// Order of events: building (the gold is paid here) -> title and halo grow (0.2 s each) ->
// count-up -> (video offer -> after a watched video the bonus is paid at once and counted up
// 2 s later) -> the buttons grow -> a button leads away.
// A payment the saved data refuses is not counted up: the screen says it was not saved.
#pragma once

#include <string>

#include "Shared/ModalLayer.h"
#include "match/Number.h"
#include "match/OverResult.h"

namespace engine {
class LabelAtlas;
class LabelTTF;
class Menu;
class MenuItem;
class Sprite;
}  // namespace engine

class OverLayer : public ModalLayer {
public:
    static constexpr int kTagBack = 0;
    static constexpr int kTagNext = 2;
    // The words under the two numbers ("Score", "Gold").
    static constexpr int kTagScoreWords = 0x61;
    static constexpr int kTagGoldWords = 0x62;
    static constexpr int kZShop = 99;
    // The gold label's grow-and-shrink after the video bonus.
    static constexpr int kTagGrow = 0x60;

    // The heads are the stored choices of both sides (the user's chosen character, the
    // computer's drawn one). Null when the screen cannot be built.
    static OverLayer* create(const OverResult& result);
    // The heads of the characters that played; the match passes them because the end of the
    // ladder may already have changed the stored choices.
    static OverLayer* create(const OverResult& result, int userCharacter, int opponentCharacter);

    // The gold of a match: drawn (75 to 99) and paid into the saved data at once.
    struct MatchGold {
        int earned = 0;
        bool stored = false;  // false when the saved data refused the payment
    };
    static MatchGold payMatchGold();
    // A screen for a match whose gold was paid already (at the match's end, before the
    // unlock screen): it shows that payment and pays nothing again.
    static OverLayer* create(const OverResult& result, int userCharacter, int opponentCharacter, const MatchGold& paid);
    const char* className() const override { return "OverLayer"; }

    void onEnter() override;
    void onExit() override;

    // Called by the video offer after a watched video: the bonus (200 to 499 gold) is stored
    // at once and counted up after 2 s. Pays once per screen; later calls do nothing.
    void addMoreCoin();
    // The pause-type ad request ("success" after a win, "fail" after a loss).
    void showAd();
    // The buttons grow in, then the interstitial request unless a video was watched. Runs once.
    void actionFinish();

    void setRewardTaken(bool taken) { rewardTaken_ = taken; }
    bool isRewardTaken() const { return rewardTaken_; }
    bool isWon() const { return won_; }
    int getScore() const { return score_; }
    int getUserRounds() const { return userRounds_; }
    int getOpponentRounds() const { return opponentRounds_; }
    // The gold of the match (75 to 99) and the video bonus (0 until paid), as drawn.
    int getGoldEarned() const { return goldEarned_; }
    int getBonus() const { return bonus_; }
    // False when the saved data refused a payment (the screen then says so).
    bool isPaymentStored() const { return paymentStored_; }
    Number& getScoreCounter() { return scoreCounter_; }
    Number& getGoldCounter() { return goldCounter_; }
    engine::LabelAtlas* getScoreLabel() const { return scoreLabel_; }
    engine::LabelAtlas* getGoldLabel() const { return goldLabel_; }
    engine::LabelAtlas* getRoundsLabel() const { return roundsLabel_; }
    // The pills over the two numbers (a star for the score, a coin for the gold).
    engine::Sprite* getScoreCaption() const { return scoreCaption_; }
    engine::Sprite* getGoldCaption() const { return goldCaption_; }
    engine::MenuItem* getBackButton() const { return backButton_; }
    engine::MenuItem* getNextButton() const { return nextButton_; }

protected:
    OverLayer() = default;
    // `paid`: the match's gold when it was paid already; null to pay it here.
    bool initWithResult(const OverResult& result, int userCharacter, int opponentCharacter, const MatchGold* paid);

private:
    void showScoreBar();
    // The per-frame count-up of both labels; at both targets, the offer or the buttons.
    void countUp(float dt);
    void startCountUp();
    void interstitial();
    void menuCallback(engine::Ref* sender);
    // Keeps a number between its button and the score panel (moved in, shrunk if need be).
    void fitLabel(engine::LabelAtlas* label, bool left);
    // The same for the pill over a number.
    void fitCaption(engine::Sprite* caption, bool left);
    // Says, under the gold, that gold could not be saved.
    void showPaymentFailure();
    void openCharacterSelection();
    void openNextMatch();
    bool isBannerFrame() const;

    bool rewardTaken_ = false;
    bool won_ = false;
    int score_ = 0;
    int userRounds_ = 0;
    int opponentRounds_ = 0;
    engine::Sprite* title_ = nullptr;
    engine::Sprite* halo_ = nullptr;
    engine::Sprite* userHead_ = nullptr;
    engine::Sprite* opponentHead_ = nullptr;
    engine::LabelAtlas* roundsLabel_ = nullptr;
    engine::MenuItem* nextButton_ = nullptr;
    engine::MenuItem* backButton_ = nullptr;
    engine::Menu* buttonMenu_ = nullptr;
    Number scoreCounter_;
    Number goldCounter_;
    engine::LabelAtlas* scoreLabel_ = nullptr;
    engine::LabelAtlas* goldLabel_ = nullptr;
    engine::Sprite* scoreCaption_ = nullptr;
    engine::Sprite* goldCaption_ = nullptr;

    int goldEarned_ = 0;
    int bonus_ = 0;
    bool bonusGranted_ = false;
    bool paymentStored_ = true;
    bool finishing_ = false;
    bool leaving_ = false;
    engine::LabelTTF* failureLabel_ = nullptr;
    // The numbers' places as laid out for 1136 points, and their room: score lo, hi, gold lo, hi.
    float labelX_[2] = {0.f, 0.f};
    float labelRoom_[4] = {0.f, 0.f, 0.f, 0.f};
};
