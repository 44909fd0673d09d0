// OnlineLayer.h: the main menu's online screen, over the menu: pick the character this side
// hosts as (among the unlocked ones; a guest chooses its own on the selection screen once it
// has joined), host a game, join one of the games found on the local network (the list follows what the platform finds, twice a
// second), or type an address into a field and join it. Back stops editing the field, else
// closes the screen. What follows a choice is the platform's (OnlineLobby).
#pragma once

#include <string>
#include <vector>

#include "Shared/ModalLayer.h"
#include "services/OnlineLobby.h"

namespace engine {
class LabelTTF;
class Menu;
class MenuItem;
class Ref;
}  // namespace engine

class TextField;

class OnlineLayer : public ModalLayer {
public:
    static constexpr int kTagHost = 1;
    static constexpr int kTagJoinAddress = 2;
    static constexpr int kTagBack = 3;
    static constexpr int kTagAddress = 4;
    static constexpr int kTagCharacter = 5;
    // Found games carry kTagFound + their place in the list.
    static constexpr int kTagFound = 100;
    static constexpr size_t kMaxFound = 4;
    // Characters an address is made of: a name or a numeric address, and a port.
    static const char* addressCharacters() { return "0123456789.:abcdefghijklmnopqrstuvwxyz-"; }

    static OnlineLayer* create(OnlineLobby* lobby);
    bool initWithLobby(OnlineLobby* lobby);
    const char* className() const override { return "OnlineLayer"; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void keyBackClicked() override;

    engine::Menu* getMenu() const { return menu_; }
    TextField* getAddressField() const { return address_; }
    // This side's character: the saved choice at first; pressing its item turns to the next
    // unlocked one.
    int getCharacter() const { return character_; }
    // Locked as on the character selection (the ladder's progress).
    static bool isLocked(int character);
    // The games listed now.
    const std::vector<OnlineLobby::Game>& getListed() const { return listed_; }

private:
    OnlineLayer() = default;
    void menuCallback(engine::Ref* sender);
    // Rebuilds the list of found games when it changed.
    void showFound(const std::vector<OnlineLobby::Game>& games);
    engine::MenuItem* textItem(const std::string& text, float fontSize, int tag);
    void nextCharacter();
    void showCharacter();

    OnlineLobby* lobby_ = nullptr;
    engine::Menu* menu_ = nullptr;
    TextField* address_ = nullptr;
    engine::LabelTTF* foundCaption_ = nullptr;
    std::vector<engine::MenuItem*> foundItems_;
    std::vector<OnlineLobby::Game> listed_;
    int character_ = 0;
    engine::MenuItem* characterItem_ = nullptr;
    float sinceLook_ = 0.f;
    bool chosen_ = false;
};
