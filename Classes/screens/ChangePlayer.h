// ChangePlayer.h: the character selection scene's layer. It holds the choice of the two
// characters (ChoosePlayer, tag 6) and, once a playable pair is confirmed, the equipment
// screen above it (EquipLayer, tag 5, z-order 1000), from which the match is started.
//
// Whether the equipment screen is open is decided by looking it up by its tag each time:
// the screen removes itself (close button, Back key), so a remembered pointer would outlive
// it.
//
// The Back key (enabled once the scene's entering transition has finished) goes back one
// step: the item details dialog or a message on the equipment screen, then the equipment
// screen, then the lock message, then the main menu. Once the scene has started to leave
// (a fade back to the menu, the loading screen of a match) no button and no Back key is
// taken any more.
//
// For an online match the joining player chooses here too (OnlineChoice): the other side's
// character is the host's, fixed, and the equipment screen's play button hands the choice
// to the platform instead of loading a match against the computer.
#pragma once

#include <functional>

#include "engine/nodes/Layer.h"

namespace engine {
class Scene;
}

class ChoosePlayer;
class EquipLayer;

class ChangePlayer : public engine::Layer {
public:
    static constexpr int kChoiceTag = 6;
    static constexpr int kEquipTag = 5;
    static constexpr int kEquipZOrder = 1000;

    // The choice for an online match, while one is asked for (`chosen` set).
    struct OnlineChoice {
        int other = -1;                  // the other side's character, 0 to 9
        std::function<void()> chosen;    // called once the player has chosen and dressed
    };
    static void setOnlineChoice(OnlineChoice choice);
    static const OnlineChoice& onlineChoice();
    static bool isOnlineChoice() { return onlineChoice().other >= 0 && onlineChoice().chosen != nullptr; }
    // Hands the choice over (once) and forgets it; false when none was asked for.
    static bool finishOnlineChoice();

    // A new scene holding a new selection layer.
    static engine::Scene* scene();
    static ChangePlayer* create();
    bool init() override;
    const char* className() const override { return "ChangePlayer"; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void keyBackClicked() override;

    // Opens the equipment screen (tag 5, z-order 1000) unless it is open already.
    void createEquipLayer();
    // The open equipment screen, looked up by tag; null when none is open.
    EquipLayer* getEquipLayer() const;
    ChoosePlayer* getChoosePlayer() const;

    // Replaces the running scene by the main menu, through a 1 s fade or at once, and takes no
    // more input.
    void leaveToMenu(bool fade);
    // Marks the scene as leaving (the equipment screen's play button does this before it
    // replaces the scene).
    void setLeaving() { leaving_ = true; }
    // True between the end of the entering transition and the start of leaving.
    bool acceptsInput() const { return ready_ && !leaving_; }

private:
    ChangePlayer() = default;

    bool ready_ = false;
    bool leaving_ = false;
};
