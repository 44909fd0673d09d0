// ChoosePlayerTest.cpp: the choice of the two characters: the lock rules for a given state
// of the ladder bookkeeping, the padlocks and stars shown, the arrows storing the choice, a
// refused pair that only shows the lock message, and the Back-key chain of the scene.
#include "selection/SelectionFixture.h"

#include <vector>

#include "app/GameLaunch.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/ui/LabelTTF.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TransitionFade.h"
#include "screens/LoadRes.h"
#include "screens/MessageDialog.h"
#include "screens/WelcomeScreen.h"

namespace {

using namespace selectiontest;
using engine::Node;

class ChoosePlayerTest : public SelectionTest {
protected:
    // The equipment screen's play button (in one of its menus), or null.
    static Node* playButtonOf(EquipLayer* e) {
        Node* play = nullptr;
        for (Node* child : e->getChildren())
            if (child->getChildByTag(EquipLayer::kPlayTag)) play = child->getChildByTag(EquipLayer::kPlayTag);
        return play;
    }
};

// Which users and opponents are playable for a state of the bookkeeping: u1 the highest
// character the user may play, u2 the next opponent to beat (bounding the newest one).
TEST_F(ChoosePlayerTest, LockRulesAsATable) {
    const struct Case {
        int unlock1, unlock2;
        const char* playableUsers;  // '1' per character 0..9 the user may play
        int user;
        const char* playableOpponents;  // for that user
    } cases[] = {
        {0, 0, "1000000000", 0, "1000000000"},   // fresh progress: only 0 against 0
        {0, 0, "1000000000", 1, "0000000000"},   // a locked user locks every opponent
        {3, 5, "1111000000", 3, "1111110000"},   // the newest character meets 0..5
        {3, 5, "1111000000", 2, "1111111111"},   // older characters meet everyone
        {3, 5, "1111000000", 0, "1111111111"},
        {3, 5, "1111000000", 4, "0000000000"},   // both padlocks
        {9, 9, "1111111111", 9, "1111111111"},   // the whole ladder done
        {9, 0, "1111111111", 9, "1000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "u1=" << c.unlock1 << " u2=" << c.unlock2 << " user=" << c.user);
        std::string users, opponents;
        for (int n = 0; n < 10; ++n) users += ChoosePlayer::isUserLocked(n, c.unlock1) ? '0' : '1';
        for (int m = 0; m < 10; ++m) {
            const bool playable = ChoosePlayer::isPairPlayable(c.user, m, c.unlock1, c.unlock2);
            EXPECT_EQ(playable, !ChoosePlayer::isOpponentLocked(c.user, m, c.unlock1, c.unlock2) &&
                                    !ChoosePlayer::isUserLocked(c.user, c.unlock1));
            opponents += playable ? '1' : '0';
        }
        EXPECT_EQ(users, c.playableUsers);
        EXPECT_EQ(opponents, c.playableOpponents);
    }
}

TEST_F(ChoosePlayerTest, TheLayoutShowsTheStoredPairWithItsPadlocksAndGold) {
    setProgress(3, 5);
    PublicData::sharedCenter()->setCheckedEquip(true, EQUIP_HERO, 3);
    PublicData::sharedCenter()->setCheckedEquip(false, EQUIP_HERO, 6);
    PublicData::sharedCenter()->setGold(1234567);
    startSelection();
    ChoosePlayer* c = choice();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getUserCharacter(), 3);
    EXPECT_EQ(c->getOpponentCharacter(), 6);
    EXPECT_EQ(c->getUserBody()->inspectFrameName(), "body0003.png");
    EXPECT_EQ(c->getUserBody()->getScaleX(), -1.f);
    EXPECT_EQ(c->getOpponentBody()->inspectFrameName(), "body0006.png");
    EXPECT_EQ(c->getUserSkillIcon()->inspectFrameName(), "skill_icon03.png");
    EXPECT_FALSE(c->getUserLock()->isVisible());
    EXPECT_TRUE(c->getOpponentLock()->isVisible());  // 6 > u2 for the newest character
    // The gold with the atlas's separator glyph.
    Node* gold = c->getChildByTag(ChoosePlayer::kGoldPanelTag)->getChildren().at(0);
    EXPECT_EQ(gold->inspectText(), "1/234/567");
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    EXPECT_EQ(c->getUserPanel()->getPosition(), engine::Vec2(win.width / 2 - 258, win.height / 2));
    EXPECT_EQ(c->getOpponentPanel()->getPosition(), engine::Vec2(win.width / 2 + 258, win.height / 2));
    EXPECT_LT(PublicData::sharedCenter()->getBackGroundIndex(), 4);
    EXPECT_GE(PublicData::sharedCenter()->getBackGroundIndex(), 0);
}

// The VS sign stands between the two inner arrows with room on both sides, and clear of the
// panels, at every design size and in both languages (its picture differs by language).
TEST_F(ChoosePlayerTest, TheVsSignHasRoomBetweenTheArrows) {
    const engine::Size sizes[] = {{1024, 768}, {960, 640}, {1066, 640}, {1136, 640}};
    for (const bool chinese : {false, true}) {
        for (const engine::Size& size : sizes) {
            SCOPED_TRACE(std::string(chinese ? "zh " : "en ") + std::to_string(int(size.width)) + "x" +
                         std::to_string(int(size.height)));
            setDesignSize(size);
            setLanguage(chinese);
            loadMenuAtlases();
            startSelection();
            ChoosePlayer* c = choice();
            ASSERT_NE(c, nullptr);
            Node* vs = nullptr;
            for (Node* n : testsupport::findAllByClass(c, "Sprite"))
                if (n->inspectFrameName() == "vs.png") vs = n;
            ASSERT_NE(vs, nullptr);
            // Room of a few points on every side.
            engine::Rect room = testsupport::drawnBox(vs);
            room = engine::Rect(room.getMinX() - 4.f, room.getMinY() - 4.f, room.size.width + 8.f, room.size.height + 8.f);
            for (int tag : {ChoosePlayer::kUserPreviousTag, ChoosePlayer::kUserNextTag, ChoosePlayer::kOpponentPreviousTag,
                            ChoosePlayer::kOpponentNextTag}) {
                const engine::Rect arrow = testsupport::drawnBox(choiceButton(tag));
                EXPECT_FALSE(testsupport::boxesOverlap(room, arrow))
                    << "arrow " << tag << " at " << arrow.getMinX() << ".." << arrow.getMaxX() << ", VS at "
                    << room.getMinX() + 4.f << ".." << room.getMaxX() - 4.f;
            }
            for (Node* panel : {static_cast<Node*>(c->getUserPanel()), static_cast<Node*>(c->getOpponentPanel())})
                EXPECT_FALSE(testsupport::boxesOverlap(room, testsupport::drawnBox(panel)));
            engine::Director::getInstance()->reset();
        }
    }
}

TEST_F(ChoosePlayerTest, StarRowsGradeTheCharacterNumber) {
    const struct Case {
        int character;
        std::vector<std::string> stars;
    } cases[] = {
        {0, {"star0.png"}},
        {1, {"star1.png"}},
        {2, {"star1.png", "star0.png"}},
        {4, {"star1.png", "star1.png", "star0.png"}},
        {9, {"star1.png", "star1.png", "star1.png", "star1.png", "star1.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        PublicData::sharedCenter()->setCheckedEquip(true, EQUIP_HERO, c.character);
        startSelection();
        engine::Sprite* panel = choice()->getUserPanel();
        Node* row = panel->getChildByTag(ChoosePlayer::kStarRowTag);
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->getChildrenCount(), c.stars.size());
        const float left = panel->getContentSize().width / 2 - 60;
        for (size_t i = 0; i < c.stars.size(); ++i) {
            EXPECT_EQ(row->getChildren()[i]->inspectFrameName(), c.stars[i]);
            EXPECT_FLOAT_EQ(row->getChildren()[i]->getPositionX(), left + 28.f * i);
            EXPECT_FLOAT_EQ(row->getChildren()[i]->getPositionY(), 80.f);
        }
    }
}

TEST_F(ChoosePlayerTest, ArrowsWrapAndStoreTheChoiceAtOnceLockedOrNot) {
    startSelection();
    pressChoice(ChoosePlayer::kUserPreviousTag);  // 0 -> 9
    EXPECT_EQ(choice()->getUserCharacter(), 9);
    EXPECT_EQ(PublicData::sharedCenter()->getCheckedEquip(true, EQUIP_HERO), 9);
    EXPECT_EQ(choice()->getUserBody()->inspectFrameName(), "body0009.png");
    EXPECT_EQ(choice()->getUserSkillIcon()->inspectFrameName(), "skill_icon09.png");
    EXPECT_TRUE(choice()->getUserLock()->isVisible());
    EXPECT_TRUE(choice()->getOpponentLock()->isVisible());
    EXPECT_EQ(countEffect("sound/choosePlayer.mp3"), 1u);
    pressChoice(ChoosePlayer::kUserNextTag);  // 9 -> 0
    EXPECT_EQ(PublicData::sharedCenter()->getCheckedEquip(true, EQUIP_HERO), 0);
    EXPECT_FALSE(choice()->getUserLock()->isVisible());

    pressChoice(ChoosePlayer::kOpponentNextTag);
    EXPECT_EQ(PublicData::sharedCenter()->getCheckedEquip(false, EQUIP_HERO), 1);
    EXPECT_EQ(choice()->getOpponentBody()->inspectFrameName(), "body0001.png");
    EXPECT_TRUE(choice()->getOpponentLock()->isVisible());
    pressChoice(ChoosePlayer::kOpponentPreviousTag);
    pressChoice(ChoosePlayer::kOpponentPreviousTag);  // 0 -> 9
    EXPECT_EQ(PublicData::sharedCenter()->getCheckedEquip(false, EQUIP_HERO), 9);
    // The stars follow: character 9 shows five full stars.
    EXPECT_EQ(choice()->getOpponentPanel()->getChildByTag(ChoosePlayer::kStarRowTag)->getChildrenCount(), 5u);
}

TEST_F(ChoosePlayerTest, ALockedPairShowsTheLockMessageAndGoesNoFurther) {
    startSelection();
    pressChoice(ChoosePlayer::kOpponentNextTag);  // 0 against 1 with fresh progress
    pressChoice(ChoosePlayer::kPlayTag);
    EXPECT_EQ(equip(), nullptr);
    auto* message = dynamic_cast<MessageDialog*>(choice()->getChildByTag(ChoosePlayer::kLockMessageTag));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getLabel()->getString(), InterNational::getInstance()->localizedText("lock"));
    EXPECT_FALSE(message->getLabel()->getString().empty());
    // While it shows, the choice's own buttons are out of reach.
    pressChoice(ChoosePlayer::kOpponentPreviousTag);
    EXPECT_EQ(choice()->getOpponentCharacter(), 1);
    // Its button closes it; the choice works again and a playable pair goes on.
    tapNode(message->getButton());
    EXPECT_EQ(choice()->getChildByTag(ChoosePlayer::kLockMessageTag), nullptr);
    pressChoice(ChoosePlayer::kOpponentPreviousTag);
    pressChoice(ChoosePlayer::kPlayTag);
    ASSERT_NE(equip(), nullptr);
    EXPECT_EQ(equip()->getZOrder(), ChangePlayer::kEquipZOrder);
}

TEST_F(ChoosePlayerTest, BackClosesOneThingAtATime) {
    startSelection();
    // Details dialog over the equipment screen: the dialog goes first, then the screen.
    openEquip();
    ASSERT_NE(equip(), nullptr);
    tapItem(1);
    ASSERT_NE(details(), nullptr);
    EXPECT_TRUE(testsupport::pressBack());
    EXPECT_EQ(details(), nullptr);
    ASSERT_NE(equip(), nullptr);
    testsupport::pressBack();
    EXPECT_EQ(equip(), nullptr);
    // The next Back looks the screen up again and finds none (nothing remembered of it).
    pressChoice(ChoosePlayer::kOpponentNextTag);
    pressChoice(ChoosePlayer::kPlayTag);
    ASSERT_NE(choice()->getChildByTag(ChoosePlayer::kLockMessageTag), nullptr);
    testsupport::pressBack();
    EXPECT_EQ(choice()->getChildByTag(ChoosePlayer::kLockMessageTag), nullptr);
    EXPECT_NE(selection(), nullptr);
}

// Nothing left to close: Back leaves for the main menu at once.
TEST_F(ChoosePlayerTest, BackWithNothingOpenGoesToTheMainMenu) {
    startSelection();
    testsupport::pressBack();
    testsupport::stepFrames(1);
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    EXPECT_EQ(dynamic_cast<engine::TransitionScene*>(running), nullptr);
    EXPECT_NE(testsupport::findByClass(running, "WelcomeScreen"), nullptr);
}

// The back button fades to the menu; during the fade the selection takes neither taps nor
// Back (a second scene change would start inside the first).
TEST_F(ChoosePlayerTest, TheBackButtonFadesToTheMenuAndNothingIsTakenDuringTheFade) {
    ChangePlayer* leaving = startSelection();
    leaving->retain();
    pressChoice(ChoosePlayer::kBackTag);
    testsupport::stepFrames(2);
    ASSERT_NE(dynamic_cast<engine::TransitionFade*>(engine::Director::getInstance()->getRunningScene()), nullptr);
    EXPECT_FALSE(leaving->acceptsInput());
    leaving->keyBackClicked();
    leaving->getChoosePlayer()->menuCallback(leaving->getChoosePlayer()->getChildByTag(ChoosePlayer::kMenuTag)->getChildByTag(ChoosePlayer::kPlayTag));
    EXPECT_EQ(leaving->getEquipLayer(), nullptr);
    leaving->release();
    testsupport::stepFrames(70);
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    EXPECT_NE(testsupport::findByClass(running, "WelcomeScreen"), nullptr);
    EXPECT_EQ(countEffect("sound/normalClick.mp3"), 1u);
}

TEST_F(ChoosePlayerTest, PlayOnTheEquipmentScreenOpensTheMatchLoadingScreenOnce) {
    startSelection();
    EquipLayer* e = openEquip();
    ASSERT_NE(e, nullptr);
    Node* play = playButtonOf(e);
    ASSERT_NE(play, nullptr);
    e->retain();
    tapNode(play);
    e->menuCallback(play);  // a second press before the scene went
    e->release();
    testsupport::stepFrames(1);
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    auto* loading = dynamic_cast<LoadRes*>(testsupport::findByClass(running, "LoadRes"));
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getLoadingType(), LOADING_MATCH);
    EXPECT_EQ(countEffect("sound/startGame.mp3"), 1u);
}

// The way a player goes: the menu's start sign, the choice, the equipment screen, the match
// loading screen, the match with the chosen pair.
TEST_F(ChoosePlayerTest, TheMenuLeadsThroughTheChoiceAndTheEquipmentScreenToTheMatch) {
    engine::Director::getInstance()->reset();
    engine::Director::getInstance()->runWithScene(WelcomeScreen::scene());
    testsupport::stepFrames(1);
    auto* menu = dynamic_cast<WelcomeScreen*>(testsupport::findByClass(engine::Director::getInstance()->getRunningScene(), "WelcomeScreen"));
    ASSERT_NE(menu, nullptr);
    menu->startGame();
    testsupport::stepFrames(70);  // the 1 s fade
    ASSERT_NE(selection(), nullptr);
    ASSERT_TRUE(selection()->acceptsInput());
    pressChoice(ChoosePlayer::kOpponentNextTag);
    pressChoice(ChoosePlayer::kOpponentPreviousTag);
    EquipLayer* e = openEquip();
    ASSERT_NE(e, nullptr);
    for (Node* child : e->getChildren())
        if (Node* play = child->getChildByTag(EquipLayer::kPlayTag)) tapNode(play);
    ASSERT_NE(testsupport::findByClass(engine::Director::getInstance()->getRunningScene(), "LoadRes"), nullptr);
    testsupport::stepFrames(200);
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    EXPECT_NE(testsupport::findByClass(running, "GameScene"), nullptr);
    EXPECT_EQ(PublicData::sharedCenter()->getCheckedEquip(true, EQUIP_HERO), 0);
    EXPECT_EQ(PublicData::sharedCenter()->getCheckedEquip(false, EQUIP_HERO), 0);
}

// The joining side of an online match chooses here too: through the menus' loading screen
// to the selection, the host's character fixed on the right (no arrows, no padlock, the
// saved opponent untouched), only the user's own lock counting, and the equipment screen's
// play button handing the character and what it wears to the platform, once, instead of
// loading a match against the computer.
TEST_F(ChoosePlayerTest, AnOnlineChoiceFixesTheHostsSideAndHandsThePlayerChosenToThePlatform) {
    setProgress(3, 0);
    PublicData* data = PublicData::sharedCenter();
    data->setCheckedEquip(false, EQUIP_HERO, 2);
    data->setCheckedEquip(true, 1, 0);
    engine::Director::getInstance()->reset();
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    std::vector<GameLaunch::Player> chosen;
    GameLaunch::startOnlineChoice(7, [&chosen](const GameLaunch::Player& p) { chosen.push_back(p); });
    testsupport::stepFrames(200);
    ASSERT_NE(choice(), nullptr);
    ASSERT_TRUE(selection()->acceptsInput());
    EXPECT_TRUE(choice()->isOnline());
    EXPECT_EQ(choice()->getOpponentCharacter(), 7);
    EXPECT_EQ(choice()->getOpponentBody()->inspectFrameName(), "body0007.png");
    EXPECT_FALSE(choice()->getOpponentLock()->isVisible());  // 7 is past this ladder, but the host's
    EXPECT_EQ(choiceButton(ChoosePlayer::kOpponentNextTag), nullptr);
    EXPECT_EQ(choiceButton(ChoosePlayer::kOpponentPreviousTag), nullptr);

    // A locked character of one's own is refused as ever; an unlocked one is taken.
    for (int i = 0; i < 4; ++i) pressChoice(ChoosePlayer::kUserNextTag);  // 0 -> 4, above unlock1
    pressChoice(ChoosePlayer::kPlayTag);
    EXPECT_EQ(equip(), nullptr);
    EXPECT_TRUE(testsupport::pressBack());  // the lock message
    pressChoice(ChoosePlayer::kUserPreviousTag);  // 3
    EquipLayer* e = openEquip();
    ASSERT_NE(e, nullptr);
    Node* play = playButtonOf(e);
    ASSERT_NE(play, nullptr);
    e->retain();
    tapNode(play);
    e->menuCallback(play);  // a second press before anything changed
    e->release();
    testsupport::stepFrames(2);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].character, 3);
    for (int kind = 0; kind < EQUIP_HERO; ++kind) EXPECT_EQ(chosen[0].equip[kind], data->getCheckedEquip(true, kind));
    EXPECT_EQ(testsupport::findByClass(engine::Director::getInstance()->getRunningScene(), "LoadRes"), nullptr);
    EXPECT_EQ(data->getCheckedEquip(false, EQUIP_HERO), 2);
    EXPECT_FALSE(ChangePlayer::isOnlineChoice());
    // The next selection is the game's own again.
    startSelection();
    EXPECT_FALSE(choice()->isOnline());
    EXPECT_EQ(choice()->getOpponentCharacter(), 2);
}

// The close button removes the screen by itself; a Back after it must not reach the freed
// screen (run under the address sanitizer this fails on a remembered pointer).
TEST_F(ChoosePlayerTest, BackAfterTheCloseButtonFindsNoScreen) {
    startSelection();
    openEquip();
    ASSERT_NE(equip(), nullptr);
    tapNode(equip()->getChildren().back()->getChildByTag(EquipLayer::kCloseTag));
    EXPECT_EQ(equip(), nullptr);
    testsupport::stepFrames(2);  // the pool lets the screen go
    EXPECT_TRUE(testsupport::pressBack());
    EXPECT_EQ(equip(), nullptr);
    // The Back went on to the next rule: the lock message is not open, so the menu.
    EXPECT_NE(selection(), nullptr);
}

TEST_F(ChoosePlayerTest, NoButtonAndNoBackWhileTheSceneFadesIn) {
    engine::Director::getInstance()->reset();
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    testsupport::stepFrames(1);
    engine::Scene* incoming = ChangePlayer::scene();
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(1.f, incoming));
    testsupport::stepFrames(2);
    auto* during = dynamic_cast<ChangePlayer*>(testsupport::findByClass(incoming, "ChangePlayer"));
    ASSERT_NE(during, nullptr);
    EXPECT_FALSE(during->acceptsInput());
    EXPECT_FALSE(engine::Director::getInstance()->getKeypadDispatcher()->isRegistered(during));
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    testsupport::tap(win.width - 70, 70);  // the play button
    testsupport::stepFrames(1);
    EXPECT_EQ(during->getEquipLayer(), nullptr);
    testsupport::stepFrames(70);
    ASSERT_EQ(selection(), during);
    EXPECT_TRUE(during->acceptsInput());
    EXPECT_TRUE(engine::Director::getInstance()->getKeypadDispatcher()->isRegistered(during));
}

}  // namespace
