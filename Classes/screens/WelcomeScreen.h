// WelcomeScreen.h: the main menu. The title background and logo, the swinging start sign,
// and picture buttons for rating, help, the sound switch, the leaderboard and, when the
// platform offers them, more games, a promoted new game and online play. Back closes the help overlay,
// or asks the platform to leave the game.
//
// Where the platform has no rating page the star is left out; where it has no leaderboard
// the cup opens the device's own board of best scores (BestScoresLayer); where leaving
// would end the game without a question, Back asks first (quit or stay).
#pragma once

#include "engine/nodes/Layer.h"

namespace engine {
class Menu;
class Ref;
class Scene;
}  // namespace engine

class WelcomeScreen : public engine::Layer {
public:
    // Item tags.
    static constexpr int kTagStart = 0;
    static constexpr int kTagRate = 2;
    static constexpr int kTagHelp = 3;
    static constexpr int kTagNewGame = 4;
    static constexpr int kTagSound = 5;
    static constexpr int kTagMoreGames = 6;
    static constexpr int kTagLeaderboard = 7;
    // The help overlay's tag among the layer's children.
    static constexpr int kTagHelpLayer = 8;
    static constexpr int kTagBestScores = 9;
    static constexpr int kTagQuitQuestion = 10;
    // The question's touches, above the menu's.
    static constexpr int kQuestionPriority = -130;
    // Online play, when the platform offers it (OnlineLobby), and its screen's tag.
    static constexpr int kTagOnline = 11;
    static constexpr int kTagOnlineLayer = 12;
    // The wait before rating / the leaderboard, and the guard after an exit request, seconds.
    static constexpr float kDelay = 0.5f;

    static WelcomeScreen* create();
    static engine::Scene* scene();
    bool init() override;
    const char* className() const override { return "WelcomeScreen"; }

    void onEnter() override;
    void keyBackClicked() override;

    void menuCallback(engine::Ref* sender);
    // Builds and adds the menu of every item the platform offers.
    void createMenu();
    void startGame();
    void showHelp();
    void showOnline();
    void comment();
    void leaderBoard();
    void moreGame();
    // The end of the guard after an exit request: the start sign works again.
    void exitGame();
    void showBestScores();
    // The question before leaving; its quit button leaves.
    void askToQuit();
    // Asks the platform to leave the game, guarding the start sign for a moment.
    void leave();

    engine::Menu* getMenu() const { return menu_; }
    bool isLeaving() const { return leaving_; }
    bool isStartAllowed() const { return startAllowed_; }

private:
    WelcomeScreen() = default;

    bool leaving_ = false;
    bool startAllowed_ = true;
    engine::Menu* menu_ = nullptr;
};
