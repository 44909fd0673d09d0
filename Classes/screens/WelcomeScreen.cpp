// WelcomeScreen.cpp: the main menu's items, its Back rules and where each item leads.
#include "screens/WelcomeScreen.h"

#include "Shared/MenuScaleItem.h"
#include "Shared/Tools.h"
#include "services/Audio.h"
#include "services/GameCenter.h"
#include "data/PublicData.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/core/Director.h"
#include "engine/actions/EaseBounceOut.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/EaseIn.h"
#include "engine/core/Log.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/MenuItemToggle.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/nodes/Scene.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TransitionFade.h"
#include "screens/ChangePlayer.h"
#include "screens/BestScoresLayer.h"
#include "screens/HelpLayer.h"
#include "screens/MessageDialog.h"
#include "services/InterNational.h"
#include "screens/LoadRes.h"
#include "screens/OnlineLayer.h"
#include "services/InterNational.h"
#include "services/OnlineLobby.h"
#include "engine/ui/LabelTTF.h"

using engine::Vec2;

namespace {

// Builds the main menu from what the platform offers and routes its taps and the Back key. init()
// sets up the music, background and data once; onEnter() rebuilds the menu at each entry, and its
// items share menuCallback(), which tells them apart by tag. Help, best scores and the quit
// question are tagged children, so keyBackClicked() can find and close them before it considers
// leaving. Two flags guard the ways out: leaving_ silences Back once a start is under way, and
// startAllowed_ blocks the start sign for a moment after a request to quit.
constexpr float kFadeSeconds = 1.f;
constexpr float kSwingSeconds = 2.5f;
constexpr int kTagMenu = 1;

// Where the start sign leads.
engine::Scene* characterSelectionScene() { return ChangePlayer::scene(); }

}  // namespace

WelcomeScreen* WelcomeScreen::create() {
    return engine::initAutoreleased(new WelcomeScreen(), &WelcomeScreen::init);
}

engine::Scene* WelcomeScreen::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    // If the layer cannot be created the scene is still returned, only empty; null means that the
    // scene itself failed.
    if (WelcomeScreen* layer = WelcomeScreen::create()) scene->addChild(layer);
    return scene;
}

bool WelcomeScreen::init() {
    if (!engine::Layer::init()) return false;
    Audio::sharedAudio()->playBackgroundMusic("sound/menu.mp3");
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (engine::Sprite* background = createSprite("welcomebg.png")) {
        background->setPosition(Vec2(win.width / 2.f, win.height / 2.f));
        addChild(background);
    }
    // On the first start this copies the packaged database and opens it.
    PublicData::sharedCenter();
    return true;
}

void WelcomeScreen::onEnter() {
    engine::Layer::onEnter();
    createMenu();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (engine::Sprite* logo = createSprite("logo.png")) {
        logo->setPosition(Vec2(win.width / 2.f - 188.5f, win.height / 2.f + 173.f));
        logo->setScale(2.f);
        addChild(logo, 0);
        logo->runAction(engine::EaseIn::create(engine::ScaleTo::create(0.3f, 1.f), 0.3f));
    }
    setKeypadEnabled(true);
    // Clears what startGame() set; otherwise Back would stay dead when this layer is entered
    // again.
    leaving_ = false;
}

void WelcomeScreen::createMenu() {
    // A second entry builds the menu afresh rather than stacking another one.
    if (engine::Node* old = getChildByTag(kTagMenu)) removeChild(old);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float w = win.width, h = win.height;
    const engine::MenuCallback callback = engine::menuSelector(this, &WelcomeScreen::menuCallback);
    GameCenter* platform = GameCenter::sharedCenter();
    // Only items that are offered and could be created are gathered. Their positions are fixed
    // offsets from the screen's edges or centre, so one left out does not shift the others.
    std::vector<engine::MenuItem*> items;

    if (auto* start = engine::MenuItemSprite::create(createSprite("wStart.png"), createSprite("wStartSelect.png"),
                                                     callback)) {
        start->setTag(kTagStart);
        // Hung from a point near its top edge, the sign turns about it like a pendulum. The
        // position lifts that point by half the height to bring the picture back to the middle: a
        // sign 300 high ends up reaching from 144 below the centre to 156 above it.
        start->setAnchorPoint(Vec2(0.5f, 0.98f));
        start->setPosition(Vec2(w / 2.f, h / 2.f + start->getContentSize().height / 2.f));
        // Starting upside down gives the elastic ease half a turn to work with, so the sign
        // overshoots and swings to and fro before resting at 0 degrees.
        start->setRotation(180.f);
        start->runAction(engine::EaseElasticOut::create(engine::RotateTo::create(kSwingSeconds, 0.f)));
        items.push_back(start);
    }
    // A star that would do nothing is left out (a platform without a rating page).
    if (GameCenter::sharedCenter()->offers(PlatformFeature::Rating)) {
        if (auto* rate = MenuScaleItem::create(createSprite("wRate.png"), callback, true)) {
            rate->setTag(kTagRate);
            // The buttons at the right edge are 120 apart, measured from the top: sound at 80,
            // help at 200, rating at 320 and the new game at 440. A new button there has to keep
            // to this spacing.
            rate->setPosition(Vec2(w - 60.f, h - 320.f));
            items.push_back(rate);
        }
    }
    if (auto* help = MenuScaleItem::create(createSprite("wHelp.png"), callback, true)) {
        help->setTag(kTagHelp);
        help->setPosition(Vec2(w - 60.f, h - 200.f));
        items.push_back(help);
    }
    if (platform->hasIcon()) {
        if (auto* newGame = MenuScaleItem::create(engine::Sprite::create("newGameBtn.png"), callback, true)) {
            newGame->setTag(kTagNewGame);
            newGame->setPosition(Vec2(w - 60.f, h - 440.f));
            if (engine::Sprite* badge = engine::Sprite::create("newGameRemind.png")) {
                const engine::Size size = newGame->getContentSize();
                // In the button's own coordinates, near its top right corner: 70, 90 on a button
                // 100 by 100. As a child, the badge moves and hides with the button.
                badge->setPosition(Vec2(size.width - 30.f, size.height - 10.f));
                newGame->addChild(badge);
                // One round lasts 1.45 s: 0.5 growing to 1.4, 0.1 held, 0.25 shrinking and 0.6 at
                // rest. It ends at scale 1, where the next one begins, so the loop shows no jump.
                badge->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    {engine::EaseBounceOut::create(engine::ScaleTo::create(0.5f, 1.4f)), engine::DelayTime::create(0.1f),
                     engine::ScaleTo::create(0.25f, 1.f), engine::DelayTime::create(0.6f)})));
            }
            items.push_back(newGame);
        }
    }
    {
        auto* on = engine::MenuItemSprite::create(createSprite("menu_btn_music_on.png"));
        auto* off = engine::MenuItemSprite::create(createSprite("menu_btn_music_off.png"));
        if (on && off) {
            if (auto* sound = engine::MenuItemToggle::createWithArray(callback, {on, off})) {
                sound->setTag(kTagSound);
                sound->setPosition(Vec2(w - 60.f, h - 80.f));
                // The index follows the order of the array, 0 for on and 1 for off. A tap flips
                // the toggle's picture and, separately, the setting in Audio, so the two agree
                // only if they start out alike.
                sound->setSelectedIndex(Audio::sharedAudio()->getSound() ? 0u : 1u);
                items.push_back(sound);
            }
        }
    }
    if (platform->hasMoreGame()) {
        if (auto* more = MenuScaleItem::create(createSprite("moreBtn.png"), callback, true)) {
            more->setTag(kTagMoreGames);
            more->setAnchorPoint(Vec2(0.3865f, 0.98f));
            more->setPosition(Vec2(w / 2.f - 413.f, h / 2.f + 163.f));
            items.push_back(more);
        }
    }
    if (auto* top = MenuScaleItem::create(createSprite("topBtn.png"), callback, true)) {
        top->setTag(kTagLeaderboard);
        top->setAnchorPoint(Vec2(0.411f, 0.041f));
        top->setPosition(Vec2(w / 2.f - 397.f, h / 2.f - 207.1f));
        items.push_back(top);
    }

    if (OnlineLobby::current()) {
        // A word, not a picture: online play is the desktop's.
        engine::LabelTTF* normal = engine::LabelTTF::create(InterNational::getInstance()->localizedText("online_menu"), "", 40.f);
        // A node can have only one parent, so each state needs its own label although the text is
        // the same.
        engine::LabelTTF* chosen = engine::LabelTTF::create(InterNational::getInstance()->localizedText("online_menu"), "", 40.f);
        if (normal && chosen) {
            chosen->setColor(engine::Color3B(255, 214, 64));
            if (auto* online = engine::MenuItemSprite::create(normal, chosen, callback)) {
                online->setTag(kTagOnline);
                online->setPosition(Vec2(w / 2.f, 56.f));
                items.push_back(online);
            }
        }
    }

    menu_ = engine::Menu::createWithArray(items);
    // The old menu is already removed, so on failure menu_ is left null and does not point at a
    // menu that is gone.
    if (!menu_) return;
    // A menu at the origin makes the item positions the layer's own coordinates, which the offsets
    // above count on.
    menu_->setPosition(Vec2(0.f, 0.f));
    addChild(menu_, 0, kTagMenu);
}

void WelcomeScreen::menuCallback(engine::Ref* sender) {
    Audio::sharedAudio()->playEffect("sound/normalClick.mp3");
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    switch (item->getTag()) {
    case kTagStart: startGame(); break;
    case kTagRate:
        // The wait is an action of this layer, so it ends with the layer and the captured pointer
        // is not used after that.
        runAction(engine::Sequence::create({engine::DelayTime::create(kDelay), engine::CallFunc::create([this] { comment(); })}));
        break;
    case kTagHelp: showHelp(); break;
    case kTagOnline: showOnline(); break;
    case kTagNewGame:
        // Asked again at the tap, since the offer may have ended after the menu was built. The
        // button then hides itself, and the next entry decides afresh whether to build it.
        if (GameCenter::sharedCenter()->hasIcon())
            GameCenter::sharedCenter()->showIcon();
        else
            item->setVisible(false);
        break;
    case kTagSound: {
        Audio* audio = Audio::sharedAudio();
        audio->setSound(!audio->getSound());
        break;
    }
    case kTagMoreGames: moreGame(); break;
    case kTagLeaderboard:
        // The device's own board opens at once; the platform's after the usual wait.
        if (!GameCenter::sharedCenter()->offers(PlatformFeature::Leaderboard)) {
            showBestScores();
            break;
        }
        runAction(
            engine::Sequence::create({engine::DelayTime::create(kDelay), engine::CallFunc::create([this] { leaderBoard(); })}));
        break;
    default: break;
    }
}

void WelcomeScreen::startGame() {
    // Closed by leave() for kDelay, so a start tapped just after a request to quit does not
    // replace the scene.
    if (!startAllowed_) return;
    // From here Back is ignored, so it can neither raise the quit question nor ask the platform to
    // leave during the one second fade.
    leaving_ = true;
    engine::Scene* next = characterSelectionScene();
    if (!next) return;
    if (engine::Scene* fade = engine::TransitionFade::create(kFadeSeconds, next))
        engine::Director::getInstance()->replaceScene(fade);
}

void WelcomeScreen::showHelp() {
    if (HelpLayer* help = HelpLayer::create()) addChild(help, 0, kTagHelpLayer);
}

void WelcomeScreen::showOnline() {
    OnlineLobby* lobby = OnlineLobby::current();
    // The lobby is fetched again because the item was built earlier and the lobby may have gone
    // since. The tag test drops a second tap while the online screen is open.
    if (!lobby || getChildByTag(kTagOnlineLayer)) return;
    if (OnlineLayer* layer = OnlineLayer::create(lobby)) {
        // The online screen takes the Back key while it is shown.
        setKeypadEnabled(false);
        // Order 10 draws it over the menu and the help at 0 and the quit question at 1.
        addChild(layer, 10, kTagOnlineLayer);
    }
}

void WelcomeScreen::comment() { GameCenter::sharedCenter()->rate(); }
void WelcomeScreen::leaderBoard() { GameCenter::sharedCenter()->showLeaderboard(); }
void WelcomeScreen::moreGame() { GameCenter::sharedCenter()->moreGame(); }
// Called by the timer in leave(), not by a button; the request to quit is the platform method of
// the same name, called there.
void WelcomeScreen::exitGame() { startAllowed_ = true; }

void WelcomeScreen::showBestScores() {
    if (getChildByTag(kTagBestScores)) return;
    if (BestScoresLayer* board = BestScoresLayer::create()) addChild(board, 0, kTagBestScores);
}

void WelcomeScreen::askToQuit() {
    if (getChildByTag(kTagQuitQuestion)) return;
    MessageDialog* question =
        MessageDialog::create(InterNational::getInstance()->localizedText("quit_question"), "backTTF", kQuestionPriority);
    if (!question) {
        // Without a dialog to ask with, the quit goes ahead, as Back would otherwise have no
        // effect.
        leave();
        return;
    }
    // The dialog becomes a child of this layer, so the captured layer is still there while the
    // button can be tapped.
    question->addChoice("quitTTF", [this] { leave(); });
    addChild(question, 1, kTagQuitQuestion);
}

void WelcomeScreen::keyBackClicked() {
    if (leaving_) return;
    // Back closes what is open over the menu first: the help, the board, the question.
    for (int tag : {kTagHelpLayer, kTagBestScores, kTagQuitQuestion}) {
        // One press closes one thing and stops, in the order of the list, so leaving takes a
        // further press. With only the question open, Back therefore means stay.
        if (engine::Node* open = getChildByTag(tag)) {
            removeChild(open);
            return;
        }
    }
    // A platform that leaves at once gets the question the game asks itself.
    if (!GameCenter::sharedCenter()->offers(PlatformFeature::ExitQuestion)) {
        askToQuit();
        return;
    }
    leave();
}

void WelcomeScreen::leave() {
    // Closed before the platform is asked, and opened again by exitGame() after half a second in
    // case the player stays. leaving_ is left alone, so Back keeps working then too.
    startAllowed_ = false;
    GameCenter::sharedCenter()->exitGame();
    runAction(engine::Sequence::create({engine::DelayTime::create(kDelay), engine::CallFunc::create([this] { exitGame(); })}));
}
