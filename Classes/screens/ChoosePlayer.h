// ChoosePlayer.h: the choice of the two characters before a match: the user's on the left,
// the computer opponent's on the right, each with its body, skill icon, star grade and a
// padlock while the ladder has not unlocked it yet.
//
// A choice is stored the moment it changes, locked or not; the lock rules are enforced only
// by the play button, which shows the lock message for a refused pair and otherwise opens the
// equipment screen of the selection scene (ChangePlayer). For an online match the right-hand
// side is the host's character, fixed and unlocked, and only the user's own lock counts.
#pragma once

#include <functional>

#include "Shared/ModalLayer.h"

namespace engine {
class Menu;
class MenuItem;
class Sprite;
}  // namespace engine

class ChangePlayer;

class ChoosePlayer : public ModalLayer {
public:
    // Button tags.
    enum {
        kBackTag = 0,
        kPlayTag = 1,
        kUserPreviousTag = 2,
        kUserNextTag = 3,
        kOpponentPreviousTag = 4,
        kOpponentNextTag = 5,
        kNewGameTag = 6,
    };
    // Children of the choice layer.
    static constexpr int kLockMessageTag = 7;
    static constexpr int kMenuTag = 100;
    static constexpr int kGoldPanelTag = 101;
    // The star row on each panel.
    static constexpr int kStarRowTag = 8;
    static constexpr int kCharacterCount = 10;

    // The lock rules, from the ladder bookkeeping ("unlock1": the highest character the user
    // may play; "unlock2": the next opponent to beat, which bounds the opponents of the newest
    // character).
    static bool isUserLocked(int user, int unlock1) { return user > unlock1; }
    static bool isOpponentLocked(int user, int opponent, int unlock1, int unlock2) {
        return user > unlock1 || (user == unlock1 && opponent > unlock2);
    }
    static bool isPairPlayable(int user, int opponent, int unlock1, int unlock2) {
        return !isUserLocked(user, unlock1) && !isOpponentLocked(user, opponent, unlock1, unlock2);
    }

    // Building the layer seeds the menus' and the match's random streams with a fresh seed
    // (GameRandom::freshSeed: the host's clock, or a seeded run's seed).

    static ChoosePlayer* create();
    bool init() override;
    const char* className() const override { return "ChoosePlayer"; }
    void onEnter() override;
    void onExit() override;

    // One handler for every button, by tag.
    void menuCallback(engine::Ref* sender);
    // Shows the stored gold again (after the equipment screen has spent some).
    void refreshGold();

    int getUserCharacter() const { return user_; }
    // Built for an online match's choice (ChangePlayer::OnlineChoice): the other side fixed.
    bool isOnline() const { return online_; }
    int getOpponentCharacter() const { return opponent_; }
    engine::Sprite* getUserBody() const { return userBody_; }
    engine::Sprite* getOpponentBody() const { return opponentBody_; }
    engine::Sprite* getUserSkillIcon() const { return userSkillIcon_; }
    engine::Sprite* getOpponentSkillIcon() const { return opponentSkillIcon_; }
    engine::Sprite* getUserLock() const { return userLock_; }
    engine::Sprite* getOpponentLock() const { return opponentLock_; }
    engine::Sprite* getUserPanel() const { return userPanel_; }
    engine::Sprite* getOpponentPanel() const { return opponentPanel_; }

private:
    ChoosePlayer() = default;

    void createBackground();
    void createHeader();
    void createPanels();
    void createMenu();
    engine::MenuItem* createNewGameButton();
    // Replaces a panel's star row with the grade of character n.
    void drawStars(engine::Sprite* panel, int character);
    // Stores a changed choice and shows it; the padlocks follow the lock rules.
    void updateView();
    void updateLocks();
    void showLockMessage();
    ChangePlayer* selection() const;

    int user_ = 0;
    int opponent_ = 0;
    int unlock1_ = 0;
    int unlock2_ = 0;
    bool online_ = false;
    // Children of the tree; the tree holds the references.
    engine::Sprite* userBody_ = nullptr;
    engine::Sprite* opponentBody_ = nullptr;
    engine::Sprite* userSkillIcon_ = nullptr;
    engine::Sprite* opponentSkillIcon_ = nullptr;
    engine::Sprite* userLock_ = nullptr;
    engine::Sprite* opponentLock_ = nullptr;
    engine::Sprite* userPanel_ = nullptr;
    engine::Sprite* opponentPanel_ = nullptr;
};
