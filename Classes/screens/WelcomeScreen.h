// WelcomeScreen.h: the main menu. The title background and logo, the swinging start sign,
// and picture buttons for rating, help, the sound switch, the leaderboard and, when the
// platform offers them, more games and a promoted new game. Back closes the help overlay,
// or asks the platform to leave the game.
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
    void comment();
    void leaderBoard();
    void moreGame();
    // The end of the guard after an exit request: the start sign works again.
    void exitGame();

    engine::Menu* getMenu() const { return menu_; }
    bool isLeaving() const { return leaving_; }
    bool isStartAllowed() const { return startAllowed_; }

private:
    WelcomeScreen() = default;

    bool leaving_ = false;
    bool startAllowed_ = true;
    engine::Menu* menu_ = nullptr;
};
