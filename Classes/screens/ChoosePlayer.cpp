// ChoosePlayer.cpp: the two rows of ten characters, their padlocks, stars and arrows.
//
// Sections: lock rules and seeding - building - buttons - the view.
#include "screens/ChoosePlayer.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Shared/GameRandom.h"
#include "Shared/MenuScaleItem.h"
#include "Shared/Tools.h"
#include "services/Audio.h"
#include "services/GameCenter.h"
#include "services/InterNational.h"
#include "data/EquipType.h"
#include "data/PublicData.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/DelayTime.h"
#include "engine/core/Director.h"
#include "engine/actions/EaseBounceOut.h"
#include "engine/render/GLView.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "engine/core/Log.h"
#include "engine/ui/Menu.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/io/UserDefault.h"
#include "screens/ChangePlayer.h"
#include "screens/MessageDialog.h"

using namespace engine;

namespace {

// The format must take exactly one int. "%02d" pads to two digits, so "body00%02d.png" with 7
// gives body0007.png. snprintf cuts the result to the 39 characters that fit before the
// terminator.
std::string frameName(const char* format, int number) {
    char name[40];
    std::snprintf(name, sizeof name, format, number);
    return name;
}

// Shows the cached frame `name` on the sprite; a missing frame is logged and the sprite keeps
// what it showed.
void showFrame(Sprite* sprite, const std::string& name) {
    // A picture whose file was missing leaves its member null, so a null sprite is simply passed
    // over.
    if (!sprite) return;
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
        sprite->setDisplayFrame(frame);
    else
        log("ChoosePlayer: no sprite frame named %s", name.c_str());
}

// Number 0 .. 9 one step on, wrapping at both ends.
int wrapCharacter(int n) { return (n % ChoosePlayer::kCharacterCount + ChoosePlayer::kCharacterCount) % ChoosePlayer::kCharacterCount; }

}  // namespace


// ---------------------------------------------------------------------------------------
// Building

ChoosePlayer* ChoosePlayer::create() {
    return engine::initAutoreleased(new ChoosePlayer(), &ChoosePlayer::init);
}

// The order matters. Seeding comes before the background is drawn by lot, and createPanels sets
// user_, opponent_, online_ and the two panels, which createMenu and drawStars then read.
bool ChoosePlayer::init() {
    if (!ModalLayer::init()) return false;
    // Seeded "with the current time" as the rules say: the host's fresh seed, for the menus
    // and for the matches that follow (a recorded match is seeded anew as it begins).
    const unsigned seed = GameRandom::freshSeed();
    // Both streams start from the same seed. The background is drawn from the menus' stream, so
    // the match's stream is not advanced by it.
    GameRandom::menus().seed(seed);
    GameRandom::match().seed(seed);
    // The remainder by 4 picks one of four backgrounds. The index is kept in PublicData, from
    // where createBackground reads it back.
    PublicData::sharedCenter()->setBackGroundIndex(GameRandom::menus().next() % 4);

    createBackground();
    createHeader();
    createPanels();
    createMenu();
    // updateView does not run while the layer is built, so the first star rows are drawn here.
    drawStars(userPanel_, user_);
    drawStars(opponentPanel_, opponent_);
    return true;
}

void ChoosePlayer::createBackground() {
    const Size win = Director::getInstance()->getWinSize();
    const int b = PublicData::sharedCenter()->getBackGroundIndex();
    const GLView* view = Director::getInstance()->getOpenGLView();
    // Only a frame of exactly 320 by 240 takes the "s_" pictures. Without a GL view the normal
    // ones are used.
    const bool smallFrame = view && view->getFrameSize() == Size(320, 240);
    if (Sprite* background = createSprite(frameName(smallFrame ? "s_gameBg%d.png" : "gameBg%d.png", b))) {
        const float width = background->getContentSize().width;
        // Whatever its own size, the picture ends up 1136 points wide: one of 568 is scaled by 2.
        // The check keeps an empty picture from dividing by zero.
        if (width > 0) background->setScale(1136.f / width);
        background->setPosition(win.width / 2, win.height / 2);
        addChild(background);
    }
    // Black at 190 of 255, about three quarters opaque, dims the background. It is added after the
    // picture and before the panels, so it darkens only what lies behind them.
    addChild(LayerColor::create(Color4B(0, 0, 0, 190)));
}

void ChoosePlayer::createHeader() {
    const Size win = Director::getInstance()->getWinSize();
    const float cx = win.width / 2;
    if (Sprite* caption = createSprite("choseText.png")) {
        caption->setScale(0.9f);
        caption->setPosition(cx + 246, win.height - 60);
        addChild(caption);
    }
    if (Sprite* panel = createSprite("chose_gold_bg.png")) {
        panel->setPosition(cx - 246 - 43.5f, win.height - 60);
        // The tag is how refreshGold finds this panel again; no pointer to it is kept.
        addChild(panel, 0, kGoldPanelTag);
        const std::string gold = numberWithComma(std::to_string(PublicData::sharedCenter()->getGold()));
        // Cells are 10 by 18 and the strip starts at '/', the ASCII character just before '0'. The
        // digit 3 is therefore the cell at index 4.
        if (LabelAtlas* label = LabelAtlas::create(gold, "NumAtlas/moneyNumAtlas.png", 10, 18, '/')) {
            label->setAnchorPoint(Vec2(0.f, 0.5f));
            label->setPosition(70, 26.5f);
            // The label has to stay the panel's first child, because refreshGold takes the front
            // child as the number.
            panel->addChild(label);
            // The room for the number is what the panel has right of the label's start at 70, less
            // a margin of 14. A panel 200 wide would leave 116.
            scaleMoneyLabel(label, panel->getContentSize().width - 70.f - 14.f);
        }
    }
}

// Reads the stored choice and the unlock state, then builds both sides in one loop from a small
// table. Most pictures are optional: a missing one is left out and the rest of the panel is still
// built.
void ChoosePlayer::createPanels() {
    const Size win = Director::getInstance()->getWinSize();
    const float cx = win.width / 2, cy = win.height / 2;
    PublicData* data = PublicData::sharedCenter();
    // Wrapping brings any stored number into 0 to 9, so the picture names below stay within the
    // ten characters: 12 becomes 2 and -1 becomes 9.
    user_ = wrapCharacter(data->getCheckedEquip(true, EQUIP_HERO));
    opponent_ = wrapCharacter(data->getCheckedEquip(false, EQUIP_HERO));
    // Online, the other side is the host's character, which is not this game's to change.
    online_ = ChangePlayer::isOnlineChoice();
    // Only the member changes. The stored computer opponent is left as it was, and updateView does
    // not write it while online.
    if (online_) opponent_ = wrapCharacter(ChangePlayer::onlineChoice().other);
    UserDefault& settings = UserDefault::getInstance();
    // With neither key stored both limits are 0, so character 0 against opponent 0 is the one
    // playable pair. The limits are read once here and serve the layer for as long as it lives.
    unlock1_ = settings.getIntegerForKey("unlock1", 0);
    unlock2_ = settings.getIntegerForKey("unlock2", 0);

    // The entries point at the members to fill, so one loop serves both sides. The characters are
    // copied into the table, so user_ and opponent_ must have their final values before it is
    // built.
    struct Side {
        Sprite** panel;
        Sprite** body;
        Sprite** icon;
        Sprite** lock;
        int character;
        float x;
        const char* title;
        bool user;
    } sides[] = {
        {&userPanel_, &userBody_, &userSkillIcon_, &userLock_, user_, cx - 258, "you.png", true},
        {&opponentPanel_, &opponentBody_, &opponentSkillIcon_, &opponentLock_, opponent_, cx + 258, "ai.png", false},
    };
    for (const Side& s : sides) {
        Sprite* panel = createSprite("choose_bg.png");
        if (!panel) panel = Sprite::create();  // keeps the layout (the missing picture is logged)
        panel->setPosition(s.x, cy);
        addChild(panel);
        *s.panel = panel;
        const Size p = panel->getContentSize();
        if (online_ && !s.user) {
            // Not the computer: the player who hosts the game.
            if (LabelTTF* title = LabelTTF::create(InterNational::getInstance()->localizedText("online_other_side"), "", 30.f)) {
                title->setPosition(p.width / 2, p.height - 30);
                panel->addChild(title);
            }
        } else if (Sprite* title = createSprite(s.title)) {
            title->setPosition(p.width / 2, p.height - 30);
            panel->addChild(title);
        }
        Sprite* iconFrame = createSprite("choose_icon_bg.png");
        if (iconFrame) {
            // The icon frame sits on the panel's inner edge, towards the middle of the screen: the
            // right edge for the user, the left edge for the other side.
            iconFrame->setPosition(s.user ? p.width - 10 : 10.f, p.height - 15);
            panel->addChild(iconFrame, 1);
        }
        Sprite* body = createSprite(frameName("body00%02d.png", s.character));
        if (body) {
            body->setPosition(p.width / 2, p.height / 2);
            // Both sides use the same body pictures, so the user's figure is mirrored to tell the
            // two sides apart.
            if (s.user) body->setScaleX(-1.f);
            panel->addChild(body, 0);
        }
        *s.body = body;
        Sprite* icon = createSprite(frameName("skill_icon%02d.png", s.character));
        if (icon && iconFrame) {
            const Size f = iconFrame->getContentSize();
            icon->setPosition(f.width / 2, f.height / 2);
            iconFrame->addChild(icon);
        }
        *s.icon = icon;
        Sprite* lock = createSprite("character_lock.png");
        if (lock) {
            lock->setPosition(p.width / 2, p.height / 2);
            // Z-order 2 puts the padlock above the body at 0 and above the icon frame and the star
            // row at 1.
            panel->addChild(lock, 2);
        }
        *s.lock = lock;
    }
    if (Sprite* vs = createSprite("vs.png")) {
        vs->setScale(0.8f);
        vs->setPosition(cx, cy);
        addChild(vs);
    }
    // Runs after the loop because it sets both padlocks, and the opponent's depends on the user's
    // character as well as its own.
    updateLocks();
}

void ChoosePlayer::createMenu() {
    const Size win = Director::getInstance()->getWinSize();
    const float cx = win.width / 2, cy = win.height / 2;
    Menu* menu = Menu::create();
    menu->setPosition(0, 0);
    menu->setTouchPriority(kTouchPriority);
    // One arrow picture serves both directions; the "next" arrows are mirrored. Each tag decides
    // what menuCallback does with the tap.
    const struct Button {
        int tag;
        const char* picture;
        float x, y;
        bool mirrored;
    } buttons[] = {
        {kBackTag, "ls_btn_back.png", 70, 70, false},
        {kPlayTag, "ls_btn_play.png", win.width - 70, 70, false},
        {kUserPreviousTag, "choose_btn_arrow.png", cx - 440, cy, false},
        {kUserNextTag, "choose_btn_arrow.png", cx - 76, cy, true},
        {kOpponentPreviousTag, "choose_btn_arrow.png", cx + 76, cy, false},
        {kOpponentNextTag, "choose_btn_arrow.png", cx + 440, cy, true},
    };
    for (const Button& b : buttons) {
        // Without these two buttons nothing in the layer changes opponent_, so the host's
        // character stays fixed.
        if (online_ && (b.tag == kOpponentPreviousTag || b.tag == kOpponentNextTag)) continue;
        MenuScaleItem* item = MenuScaleItem::create(createSprite(b.picture), this, &ChoosePlayer::menuCallback, true);
        item->setTag(b.tag);
        item->setPosition(b.x, b.y);
        if (b.mirrored) item->setScaleX(-1.f);
        menu->addChild(item);
        if (b.tag == kPlayTag) menu->setFocusStart(item);  // the keys start on play
    }
    // Whether there is an icon is asked once while building; menuCallback asks again on a tap,
    // since the answer may have changed.
    if (GameCenter::sharedCenter()->hasIcon()) {
        if (MenuItem* item = createNewGameButton()) {
            item->setPosition(win.width - 60, win.height - 60);
            menu->addChild(item);
        }
    }
    addChild(menu, 1, kMenuTag);
}

// Returns null when the button's picture is missing, and createMenu then adds no such button.
MenuItem* ChoosePlayer::createNewGameButton() {
    Sprite* picture = createSprite("newGameBtn.png");
    if (!picture) return nullptr;
    MenuScaleItem* item = MenuScaleItem::create(picture, this, &ChoosePlayer::menuCallback, true);
    item->setTag(kNewGameTag);
    if (Sprite* badge = createSprite("newGameRemind.png")) {
        const Size size = picture->getContentSize();
        badge->setPosition(size.width - 30, size.height - 10);
        // As a child of the picture the badge moves and scales with the button.
        picture->addChild(badge);
        // One round lasts 1.45 s: 0.5 s growing to 1.4 with a bounce, 0.1 s rest, 0.25 s back to
        // 1, 0.6 s rest. It ends at the scale it began with, so the repeat shows no jump.
        badge->runAction(RepeatForever::create(Sequence::create({
            EaseBounceOut::create(ScaleTo::create(0.5f, 1.4f)),
            DelayTime::create(0.1f),
            ScaleTo::create(0.25f, 1.f),
            DelayTime::create(0.6f),
        })));
    }
    return item;
}

// Looks the label up through the panel's tag and first child. If the panel or the label could not
// be made, nothing happens.
void ChoosePlayer::refreshGold() {
    Node* panel = getChildByTag(kGoldPanelTag);
    auto* label = panel && !panel->getChildren().empty() ? dynamic_cast<LabelAtlas*>(panel->getChildren().front()) : nullptr;
    if (label) label->setString(numberWithComma(std::to_string(PublicData::sharedCenter()->getGold())));
}

void ChoosePlayer::onEnter() { Layer::onEnter(); }

void ChoosePlayer::onExit() { ModalLayer::onExit(); }

// ---------------------------------------------------------------------------------------
// Buttons

ChangePlayer* ChoosePlayer::selection() const { return dynamic_cast<ChangePlayer*>(getParent()); }

// Back and play return from inside the switch. The arrows and the new game button break out of it,
// and the stars, the stored choice and the padlocks are then brought up to date together.
void ChoosePlayer::menuCallback(Ref* sender) {
    auto* item = static_cast<Node*>(sender);
    const int tag = item->getTag();
    log("touch choose player button %d", tag);
    // Nothing while the scene fades in or out: a second scene change would start inside the
    // running one.
    ChangePlayer* scene = selection();
    // Without a ChangePlayer as parent there is no transition to guard, so the arrows still work
    // while back and play open nothing.
    if (scene && !scene->acceptsInput()) return;

    switch (tag) {
    case kBackTag:
        Audio::sharedAudio()->playEffect("sound/normalClick.mp3");
        if (scene) scene->leaveToMenu(true);
        return;
    case kPlayTag:
        Audio::sharedAudio()->playEffect("sound/normalClick.mp3");
        // Take unlock1 = 3 and unlock2 = 5. User 4 is refused, user 3 may meet opponents 0 to 5,
        // and user 2 may meet all ten. Online only the user's own limit counts.
        if (online_ ? isUserLocked(user_, unlock1_) : !isPairPlayable(user_, opponent_, unlock1_, unlock2_))
            showLockMessage();
        else if (scene)
            scene->createEquipLayer();
        return;
    // Stepping back from 0 gives (-1 % 10 + 10) % 10 = 9, so the arrows run round in a circle.
    case kUserPreviousTag: user_ = wrapCharacter(user_ - 1); break;
    case kUserNextTag: user_ = wrapCharacter(user_ + 1); break;
    case kOpponentPreviousTag: opponent_ = wrapCharacter(opponent_ - 1); break;
    case kOpponentNextTag: opponent_ = wrapCharacter(opponent_ + 1); break;
    case kNewGameTag:
        // If the icon has gone since the button was made, the button hides itself instead of
        // opening anything.
        if (GameCenter::sharedCenter()->hasIcon())
            GameCenter::sharedCenter()->showIcon();
        else
            item->setVisible(false);
        break;
    default: return;
    }
    // Both rows are redrawn even if only one side changed; drawStars replaces a row, so repeating
    // it does no harm.
    drawStars(userPanel_, user_);
    drawStars(opponentPanel_, opponent_);
    updateView();
}

void ChoosePlayer::showLockMessage() {
    // The tag marks an open message, so pressing play repeatedly does not stack a second one on
    // top.
    if (getChildByTag(kLockMessageTag)) return;
    MessageDialog* dialog = MessageDialog::create(InterNational::getInstance()->localizedText("lock"), "backTTF",
                                                  kTouchPriority);
    if (dialog) addChild(dialog, 10, kLockMessageTag);
}

// ---------------------------------------------------------------------------------------
// The view

void ChoosePlayer::drawStars(Sprite* panel, int character) {
    if (!panel) return;
    // The whole row is one child, so removing it clears all the old stars at once. Without this
    // the new stars would lie over the old ones.
    panel->removeChildByTag(kStarRowTag);
    const Size p = panel->getContentSize();
    Layer* row = Layer::create();
    row->setContentSize(p);
    // Each character is worth half a star more than the one before, starting at half a star.
    // Character 4 gives last = 2 with a half star there, so two and a half; character 5 gives
    // three full ones; character 9 gives five.
    const int last = character / 2;
    for (int i = 0; i <= last; ++i) {
        const bool half = i == last && character % 2 == 0;
        if (Sprite* star = createSprite(half ? "star0.png" : "star1.png")) {
            // Stars stand 28 apart from a fixed start 60 left of the panel's middle, so a short
            // row stays left-aligned. The fifth lies 52 right of the middle.
            star->setPosition(i * 28 + p.width / 2 - 60, 80);
            row->addChild(star);
        }
    }
    panel->addChild(row, 1, kStarRowTag);
}

// The stored choice serves as the previous state: only a side that differs from it plays the
// sound, is stored and gets new pictures. A tap that changed no character just refreshes the
// padlocks.
void ChoosePlayer::updateView() {
    PublicData* data = PublicData::sharedCenter();
    if (user_ != data->getCheckedEquip(true, EQUIP_HERO)) {
        Audio::sharedAudio()->playEffect("sound/choosePlayer.mp3");
        // A failed store is only logged; the pictures below still follow user_.
        if (!data->setCheckedEquip(true, EQUIP_HERO, user_)) log("ChoosePlayer: the choice of character %d was not stored", user_);
        showFrame(userSkillIcon_, frameName("skill_icon%02d.png", user_));
        const std::string body = frameName("body00%02d.png", user_);
        log("hero body name %s", body.c_str());
        showFrame(userBody_, body);
    }
    // Online, opponent_ holds the host's character. Without this check it would overwrite the
    // player's stored computer opponent.
    if (!online_ && opponent_ != data->getCheckedEquip(false, EQUIP_HERO)) {
        Audio::sharedAudio()->playEffect("sound/choosePlayer.mp3");
        data->setCheckedEquip(false, EQUIP_HERO, opponent_);
        showFrame(opponentSkillIcon_, frameName("skill_icon%02d.png", opponent_));
        showFrame(opponentBody_, frameName("body00%02d.png", opponent_));
    }
    // Runs whichever side changed, because the user's choice also moves the opponent's padlock.
    // With unlock1 = 3 and unlock2 = 5, opponent 6 is open to user 2 but locked as soon as the
    // user steps to 3.
    updateLocks();
}

void ChoosePlayer::updateLocks() {
    if (userLock_) userLock_->setVisible(isUserLocked(user_, unlock1_));
    // The ladder's locks are for opponents of this game's own; the host's character is not.
    if (opponentLock_) opponentLock_->setVisible(!online_ && isOpponentLocked(user_, opponent_, unlock1_, unlock2_));
}
