// OverLayer.cpp: the result screen: building, the entry animation, the count-up, the video
// offer, the extra gold, the buttons.
#include "screens/OverLayer.h"

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Shared/GameRandom.h"
#include "Shared/MenuScaleItem.h"
#include "Shared/Tools.h"
#include "services/Audio.h"
#include "services/GameCenter.h"
#include "services/InterNational.h"
#include "data/EquipType.h"
#include "data/PublicData.h"
#include "match/MatchRecorder.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/core/Director.h"
#include "engine/render/GLView.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "engine/core/Log.h"
#include "engine/ui/Menu.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TransitionFade.h"
#include "screens/GameShop.h"
#include "screens/LoadRes.h"
#include "screens/LoadingLayer.h"

using engine::Vec2;

namespace {

// Shows the outcome of a match, counts up its score and gold, and leads on to the next match or
// back to the selection. initWithResult pays the gold and builds everything, with the title, halo
// and buttons at scale zero. onEnter then starts a chain: title, halo, showScoreBar, countUp, and
// from there either the video offer or the ad and the buttons in actionFinish. addMoreCoin adds
// the extra gold and runs the count-up a second time. Flags such as finishing_, bonusGranted_ and
// leaving_ keep those steps from happening twice.
const char* const kNumberAtlas = "NumAtlas/over_num_score.png";
constexpr int kGlyphWidth = 36;
constexpr int kGlyphHeight = 60;
// The glyph picture starts at '/', which stands right before '0' in ASCII, so one atlas draws the
// digits as well as a result such as "3/2".
constexpr unsigned kFirstGlyph = '/';

engine::LabelAtlas* numberLabel(const char* text) {
    engine::LabelAtlas* label = engine::LabelAtlas::create(text, kNumberAtlas, kGlyphWidth, kGlyphHeight, kFirstGlyph);
    if (label) label->setAnchorPoint(Vec2(0.5f, 0.5f));
    return label;
}

void showNumber(engine::LabelAtlas* label, int value) {
    if (!label) return;
    // Large enough for any 32-bit int: the longest, -2147483648, takes 11 characters and the
    // closing zero.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    label->setString(text);
}

engine::Sprite* head(int character) {
    char name[32];
    // Four digits with leading zeros: character 3 gives head0003.png.
    std::snprintf(name, sizeof name, "head%04d.png", character);
    return createSprite(name);
}

}  // namespace

// Uses the characters stored at the moment of the call. A caller that must show others passes them
// to one of the overloads below.
OverLayer* OverLayer::create(const OverResult& result) {
    PublicData* data = PublicData::sharedCenter();
    return create(result, data->getCheckedEquip(true, EQUIP_HERO), data->getCheckedEquip(false, EQUIP_HERO));
}

OverLayer* OverLayer::create(const OverResult& result, int userCharacter, int opponentCharacter) {
    // Null tells initWithResult to pay the gold itself; the overload taking a MatchGold passes
    // gold that was already paid, so it is not paid twice.
    const MatchGold* notPaidYet = nullptr;
    return engine::initAutoreleased(new OverLayer(), &OverLayer::initWithResult, result, userCharacter, opponentCharacter,
                                    notPaidYet);
}

OverLayer* OverLayer::create(const OverResult& result, int userCharacter, int opponentCharacter, const MatchGold& paid) {
    // The address is read only while initWithResult runs, which copies the value, so paid need not
    // outlive this call.
    return engine::initAutoreleased(new OverLayer(), &OverLayer::initWithResult, result, userCharacter, opponentCharacter,
                                    &paid);
}

OverLayer::MatchGold OverLayer::payMatchGold() {
    MatchGold gold;
    // The remainder runs from 0 to 24, so a match earns 75 to 99: a draw of 130 gives 75 + 5 = 80.
    gold.earned = 75 + GameRandom::menus().next() % 25;
    gold.stored = PublicData::sharedCenter()->addGold(gold.earned);
    return gold;
}

bool OverLayer::isBannerFrame() const {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    // Measures the real window frame, not the design size used for the layout. Without a view
    // there is no banner.
    return view && view->getFrameSize().width <= 320.f;
}

bool OverLayer::initWithResult(const OverResult& result, int userCharacter, int opponentCharacter,
                               const MatchGold* paid) {
    if (!ModalLayer::init()) return false;
    rewardTaken_ = false;
    score_ = result.score;
    userRounds_ = result.userRounds;
    opponentRounds_ = result.opponentRounds;
    // More rounds are needed to win; an equal count is shown as a loss and gets no next button.
    won_ = userRounds_ > opponentRounds_;

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float w = win.width, h = win.height, cx = w / 2.f, cy = h / 2.f;

    if (engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 220), w, h)) addChild(dim);

    title_ = createSprite(won_ ? "over_win.png" : "over_lose.png");
    halo_ = createSprite(won_ ? "over_win_halo.png" : "over_lose_halo.png");
    if (halo_) {
        // Invisible at scale zero until onEnter grows it; the title below starts the same way.
        halo_->setScale(0.f);
        halo_->setPosition(Vec2(cx, h - 30.f));
        addChild(halo_);
    }
    if (title_) {
        title_->setScale(0.f);
        // Puts the title's upper edge 20 points above the window's: at a height of 100 its centre
        // is at h - 30 and its top at h + 20.
        title_->setPosition(Vec2(cx, h - title_->getContentSize().height / 2.f + 20.f));
        addChild(title_, 1);
    }

    float panelWidth = 0.f;
    if (engine::Sprite* panel = createSprite("over_score_bg.png")) {
        panel->setPosition(Vec2(cx, cy + 30.f));
        addChild(panel);
        panelWidth = panel->getContentSize().width;
    }

    userHead_ = head(userCharacter);
    if (userHead_) {
        userHead_->setPosition(Vec2(cx - 125.f, cy - 10.f));
        userHead_->setScale(0.9f);
        // The heads, the rounds and the gold stay hidden until showScoreBar.
        userHead_->setVisible(false);
        addChild(userHead_);
    }
    opponentHead_ = head(opponentCharacter);
    if (opponentHead_) {
        opponentHead_->setPosition(Vec2(cx + 125.f, cy - 10.f));
        // The negative horizontal scale mirrors the picture, so the two heads are turned opposite
        // ways.
        opponentHead_->setScaleX(-0.9f);
        opponentHead_->setScaleY(0.9f);
        opponentHead_->setVisible(false);
        addChild(opponentHead_);
    }

    char rounds[32];
    std::snprintf(rounds, sizeof rounds, "%d/%d", userRounds_, opponentRounds_);
    roundsLabel_ = numberLabel(rounds);
    if (roundsLabel_) {
        roundsLabel_->setPosition(Vec2(cx, cy - 10.f));
        roundsLabel_->setVisible(false);
        addChild(roundsLabel_);
    }

    PublicData* data = PublicData::sharedCenter();
    // The counter starts at 0 with the score as its target, and countUp walks it there. Clearing
    // the stored score below does not disturb this, as score_ was taken from the result.
    scoreCounter_.reset(0);
    scoreCounter_.setCureentValue(score_);
    data->setScore(0);
    scoreCaption_ = createSprite("over_label_score.png");
    if (scoreCaption_) {
        // Anchored at its right edge, and the gold caption at its left; fitCaption relies on these
        // anchors when it works out how far each may move.
        scoreCaption_->setAnchorPoint(Vec2(1.f, 0.5f));
        scoreCaption_->setPosition(Vec2(cx - 260.f, cy + 50.f));
        addChild(scoreCaption_);
    }
    scoreLabel_ = numberLabel("0");
    if (scoreLabel_) {
        scoreLabel_->setPosition(Vec2(cx - 315.f, cy));
        addChild(scoreLabel_);
    }

    // The gold of the match is stored before any of it is shown, so leaving early loses
    // nothing; a payment the saved data refuses is not counted up as if it had been made.
    const MatchGold gold = paid ? *paid : payMatchGold();
    goldEarned_ = gold.earned;
    goldCounter_.reset(0);
    paymentStored_ = gold.stored;
    // When the payment was refused the target stays 0, so countUp has only the score to wait for.
    if (paymentStored_) goldCounter_.setCureentValue(goldEarned_);
    goldCaption_ = createSprite("over_label_gold.png");
    if (goldCaption_) {
        goldCaption_->setAnchorPoint(Vec2(0.f, 0.5f));
        goldCaption_->setPosition(Vec2(cx + 260.f, cy + 50.f));
        addChild(goldCaption_);
    }
    goldLabel_ = numberLabel("0");
    if (goldLabel_) {
        goldLabel_->setPosition(Vec2(cx + 315.f, cy));
        goldLabel_->setVisible(false);
        addChild(goldLabel_);
    }
    if (!paymentStored_) showPaymentFailure();

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(Vec2());
    menu->setTouchPriority(kTouchPriority);
    // The keys come to the buttons once they have all grown in, and start on the way on:
    // the next match after a win, else back to the selection.
    menu->setKeyboardFocusable(false);
    buttonMenu_ = menu;
    addChild(menu);
    backButton_ = MenuScaleItem::create(createSprite("ls_btn_back.png"), this, &OverLayer::menuCallback, true);
    if (backButton_) {
        backButton_->setPosition(Vec2(70.f, cy));
        // Both buttons start at scale zero and are grown by actionFinish, after the count-up.
        backButton_->setScale(0.f);
        backButton_->setTag(kTagBack);
        menu->addChild(backButton_);
    }
    if (won_) {
        nextButton_ = MenuScaleItem::create(createSprite("ls_btn_play.png"), this, &OverLayer::menuCallback, true);
        if (nextButton_) {
            nextButton_->setPosition(Vec2(w - 70.f, cy));
            nextButton_->setScale(0.f);
            nextButton_->setTag(kTagNext);
            menu->addChild(nextButton_);
        }
    }
    menu->setFocusStart(nextButton_ ? nextButton_ : backButton_);

    // The room of the two numbers: from the button on their side to the score panel.
    const float panelHalf = panelWidth > 0.f ? panelWidth / 2.f : 225.f;
    // Uses the content size, which ignores the scale, because the buttons are still at scale zero
    // here.
    const float backEdge = backButton_ ? 70.f + backButton_->getContentSize().width / 2.f : 0.f;
    const float nextEdge = nextButton_ ? w - 70.f - nextButton_->getContentSize().width / 2.f : w;
    labelX_[0] = cx - 315.f;
    labelX_[1] = cx + 315.f;
    // Entries 0 and 1 bound the left number, 2 and 3 the right one. With a window 1136 wide, a
    // panel of 450 and buttons of 100, the left room is 126 to 341 and the right one 795 to 1010.
    // The max calls keep each room at least one point wide.
    labelRoom_[0] = backEdge + 6.f;
    labelRoom_[1] = std::max(labelRoom_[0] + 1.f, cx - panelHalf - 2.f);
    labelRoom_[2] = cx + panelHalf + 2.f;
    // After a loss there is no next button, so the room reaches to 6 points from the window's
    // edge.
    labelRoom_[3] = std::max(labelRoom_[2] + 1.f, (won_ ? nextEdge : w) - 6.f);
    // Only possible now, since both fitting methods read labelX_ or labelRoom_.
    fitLabel(scoreLabel_, true);
    fitLabel(goldLabel_, false);
    fitCaption(scoreCaption_, true);
    fitCaption(goldCaption_, false);
    // Which number is which, in words under each.
    const std::pair<const char*, int> words[2] = {{"over_score", kTagScoreWords}, {"over_gold", kTagGoldWords}};
    for (int side = 0; side < 2; ++side) {
        engine::LabelTTF* label =
            engine::LabelTTF::create(InterNational::getInstance()->localizedText(words[side].first), "", 26.f);
        if (!label) continue;
        label->setColor(side == 0 ? engine::Color3B(255, 255, 255) : engine::Color3B(255, 224, 102));
        // Under its number, kept inside the room between the button and the panel.
        const float left = labelRoom_[2 * side], right = labelRoom_[2 * side + 1];
        const float width = label->getContentSize().width;
        // Words wider than the room are shrunk to it first; the position below then keeps both
        // ends inside.
        if (width > right - left && right > left) label->setScale((right - left) / width);
        const float half = width * label->getScaleX() / 2.f;
        label->setPosition(Vec2(std::min(std::max(labelX_[side], left + half), right - half), cy - 52.f));
        addChild(label, 0, words[side].second);
    }

    // The computer's equipment for the next match.
    data->randomEquip();
    return true;
}

// Grows the title and then the halo, 0.2 s each, before showScoreBar. A missing picture is skipped
// rather than ending the chain, because the count-up and the buttons hang on its last step.
void OverLayer::onEnter() {
    ModalLayer::onEnter();
    auto growHalo = [this]() {
        if (!halo_) {
            showScoreBar();
            return;
        }
        halo_->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(0.2f, 1.f), engine::CallFunc::create([this]() { showScoreBar(); })}));
    };
    if (title_)
        title_->runAction(engine::Sequence::create({engine::ScaleTo::create(0.2f, 1.f), engine::CallFunc::create(growHalo)}));
    else
        growHalo();
    if (isBannerFrame()) GameCenter::sharedCenter()->showBanner();
}

void OverLayer::onExit() {
    // The match's Back key, off since the match ended, works again.
    if (auto* parent = dynamic_cast<engine::Layer*>(getParent())) parent->setKeypadEnabled(true);
    ModalLayer::onExit();
}

// Called again on every count-up frame, since the text widens as digits are added. In a room from
// 126 to 341, five digits of 36 points are 180 wide and may be centred between 216 and 251, so a
// wanted 253 becomes 251.
void OverLayer::fitLabel(engine::LabelAtlas* label, bool left) {
    if (!label) return;
    // Between the button on its side and the score panel: on windows narrower than 1136
    // points the numbers would run under the buttons, so they move in and, if need be, shrink.
    const float x = left ? labelX_[0] : labelX_[1];
    const float lo = left ? labelRoom_[0] : labelRoom_[2];
    const float hi = left ? labelRoom_[1] : labelRoom_[3];
    const float width = label->getContentSize().width;
    // Seven digits are 252 wide in a room of 215, so they are drawn at about 0.85 and fill it
    // exactly.
    const float scale = (width > 0.f && width > hi - lo) ? (hi - lo) / width : 1.f;
    const float half = width * scale / 2.f;
    label->setPositionX(std::min(std::max(x, lo + half), hi - half));
    // While the gold label's growing action runs, the scale belongs to that action; setting it
    // here would undo the effect on each frame.
    if (!label->getActionByTag(kTagGrow)) label->setScale(scale);
}

void OverLayer::fitCaption(engine::Sprite* caption, bool left) {
    if (!caption) return;
    // The pill over a number stands in the same room as the number: on a window narrower
    // than 1136 points its place beside the panel runs under the button on its side, so it
    // moves in towards the panel, and shrinks should the room be narrower than the pill.
    const float lo = left ? labelRoom_[0] : labelRoom_[2];
    const float hi = left ? labelRoom_[1] : labelRoom_[3];
    const float width = caption->getContentSize().width;
    if (width > hi - lo && width > 0.f) caption->setScale((hi - lo) / width);
    // Measured after any shrinking. The left pill extends leftwards from its position, so it may
    // stand between lo + drawn and hi; the right one extends rightwards and may stand between lo
    // and hi - drawn.
    const float drawn = width * caption->getScaleX();
    if (left)
        caption->setPositionX(std::min(std::max(caption->getPositionX(), lo + drawn), hi));
    else
        caption->setPositionX(std::max(std::min(caption->getPositionX(), hi - drawn), lo));
}

void OverLayer::showScoreBar() {
    for (engine::Node* node : {static_cast<engine::Node*>(scoreLabel_), static_cast<engine::Node*>(goldLabel_),
                               static_cast<engine::Node*>(userHead_), static_cast<engine::Node*>(opponentHead_),
                               static_cast<engine::Node*>(roundsLabel_)})
        if (node) node->setVisible(true);
    startCountUp();
}

// Runs countUp on every frame until it unschedules itself. showScoreBar starts it first, and
// addMoreCoin starts it again for the extra gold.
void OverLayer::startCountUp() {
    schedule("countUp", [this](float dt) { countUp(dt); });
}

void OverLayer::countUp(float) {
    const int score = scoreCounter_.getTickValue();
    const int gold = goldCounter_.getTickValue();
    showNumber(scoreLabel_, score);
    showNumber(goldLabel_, gold);
    fitLabel(scoreLabel_, true);
    fitLabel(goldLabel_, false);
    // Goes on until both numbers have reached their targets; the one that is done first simply
    // stays there.
    if (score != scoreCounter_.getCurrentValue() || gold != goldCounter_.getCurrentValue()) return;
    unschedule("countUp");
    // The offer is made at most before the bonus: once addMoreCoin has set bonusGranted_, the
    // second count-up passes on to the ad and the buttons.
    if (!rewardTaken_ && !bonusGranted_ && GameCenter::sharedCenter()->hasVideo()) {
        if (GameShop* shop = GameShop::create()) {
            addChild(shop, kZShop);
            // Leaves before showAd and actionFinish, so the buttons stay at scale zero while the
            // offer is open.
            return;
        }
    }
    showAd();
    actionFinish();
}

void OverLayer::showAd() {
    // A window 640 points high gives a = 270, and so 810 and 270 in the call.
    const float a = engine::Director::getInstance()->getWinSize().height / 2.f - 50.f;
    GameCenter::sharedCenter()->showPauseAd(true, won_ ? "success" : "fail", static_cast<int>(3.f * a),
                                            static_cast<int>(a), -1, 0);
}

void OverLayer::actionFinish() {
    // The buttons grow in and the interstitial is asked for once, however often this is reached.
    if (finishing_) return;
    finishing_ = true;
    std::vector<engine::FiniteTimeAction*> steps;
    // The button runs its own action and the call returns at once, so the delay of the same 0.2 s
    // is what makes the next step wait for it.
    if (backButton_) steps.push_back(engine::CallFunc::create([this]() {
        backButton_->runAction(engine::ScaleTo::create(0.2f, 1.f));
    }));
    steps.push_back(engine::DelayTime::create(0.2f));
    if (won_ && nextButton_) {
        steps.push_back(engine::CallFunc::create([this]() { nextButton_->runAction(engine::ScaleTo::create(0.2f, 1.f)); }));
        steps.push_back(engine::DelayTime::create(0.2f));
    }
    // After a win the keys come to the buttons at 0.4 s and the interstitial at 0.8 s; after a
    // loss, without the second button, at 0.2 s and 0.6 s.
    steps.push_back(engine::CallFunc::create([this]() { buttonMenu_->setKeyboardFocusable(true); }));
    steps.push_back(engine::DelayTime::create(0.4f));
    steps.push_back(engine::CallFunc::create([this]() { interstitial(); }));
    runAction(engine::Sequence::create(steps));
}

void OverLayer::interstitial() {
    // Checked when the sequence gets here, not when it was set up, so a reward taken in between
    // still prevents the interstitial.
    if (rewardTaken_) return;
    GameCenter::sharedCenter()->showInterstitial(true, 2, won_ ? "success" : "fail");
}

void OverLayer::addMoreCoin() {
    // The bonus is granted once per result screen; later calls change nothing.
    if (bonusGranted_) return;
    bonusGranted_ = true;
    // The remainder runs from 0 to 299, so the bonus is 200 to 499: a draw of 750 gives 200 + 150
    // = 350.
    bonus_ = 200 + GameRandom::menus().next() % 300;
    // Stored when it is granted: the count-up 2 s later only shows what is already saved.
    const bool stored = PublicData::sharedCenter()->addGold(bonus_);
    // Only ever cleared here, so a refused match payment stays noted even when the bonus is
    // stored.
    if (!stored) paymentStored_ = false;
    runAction(engine::Sequence::create({engine::DelayTime::create(2.f), engine::CallFunc::create([this, stored]() {
        if (stored) {
            // Raises the target, so the count goes on from the gold already shown instead of
            // starting over.
            goldCounter_.add(bonus_);
            if (goldLabel_) {
                goldLabel_->stopActionByTag(kTagGrow);
                // The scale fitLabel last chose. A label fitted at 0.8 grows to 1.2 and comes back
                // to 0.8, not to full size.
                const float fit = goldLabel_->getScaleY();
                engine::Action* grow = goldLabel_->runAction(engine::Sequence::create(
                    {engine::ScaleTo::create(0.5f, 1.5f * fit), engine::ScaleTo::create(0.5f, fit)}));
                // The tag is how fitLabel notices that the action is still running.
                if (grow) grow->setTag(kTagGrow);
            }
        } else {
            showPaymentFailure();
        }
        // Also started after a failed payment, because the end of the count-up is what brings in
        // the ad and the buttons.
        startCountUp();
    })}));
}

void OverLayer::showPaymentFailure() {
    // Both the match gold and the bonus can fail on the same screen; the message is put up once.
    if (failureLabel_) return;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    failureLabel_ = engine::LabelTTF::create(InterNational::getInstance()->localizedText("gold_not_saved"), "", 26.f);
    if (!failureLabel_) return;
    failureLabel_->setColor(engine::Color3B(255, 120, 100));
    const Vec2 at(win.width / 2.f, win.height / 2.f - 150.f);
    failureLabel_->setPosition(at);
    // On a dark strip of its own, so it reads over the court.
    const engine::Size text = failureLabel_->getContentSize();
    if (engine::LayerColor* strip =
            engine::LayerColor::create(engine::Color4B(0, 0, 0, 200), text.width + 40.f, text.height + 16.f)) {
        // A colour layer is placed by its lower left corner and the label by its centre, hence the
        // half sizes. Text of 300 by 30 gets a strip of 340 by 46, starting 170 to the left of and
        // 23 below the centre.
        strip->setPosition(Vec2(at.x - (text.width + 40.f) / 2.f, at.y - (text.height + 16.f) / 2.f));
        addChild(strip, 2);
    }
    addChild(failureLabel_, 3);
}

void OverLayer::menuCallback(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    // leaving_ is set by the first accepted press, so another one during the scene change cannot
    // replace the scene again.
    if (!item || leaving_) return;
    // A replay has nowhere to go on to: its saved game is not the player's. Either arrow
    // ends it, as closing the window does.
    if (MatchRecorder::isReplaying() && (item->getTag() == kTagBack || item->getTag() == kTagNext)) {
        leaving_ = true;
        engine::log("replay: left from the result screen");
        engine::Director::getInstance()->end();
        return;
    }
    switch (item->getTag()) {
    case kTagBack:
        leaving_ = true;
        openCharacterSelection();
        break;
    case kTagNext:
        leaving_ = true;
        if (isBannerFrame()) GameCenter::sharedCenter()->hideBanner();
        Audio::sharedAudio()->playEffect("sound/next.mp3");
        openNextMatch();
        break;
    default: break;
    }
}

void OverLayer::openCharacterSelection() {
    engine::Director::getInstance()->replaceScene(LoadRes::scene(LOADING_SELECT));
}

// The fade takes one second, and LoadingLayer begins its frame count only in
// onEnterTransitionDidFinish, so the atlas swap does not start while this screen is still fading.
void OverLayer::openNextMatch() {
    // The between-matches loading layer swaps the skill atlases and starts the next match.
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(1.f, LoadingLayer::scene()));
}
