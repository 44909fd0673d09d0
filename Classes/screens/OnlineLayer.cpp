// OnlineLayer.cpp: the online screen's items and what they do.
#include "screens/OnlineLayer.h"

#include "Shared/TextField.h"
#include "data/EquipType.h"
#include "data/PublicData.h"
#include "engine/io/UserDefault.h"
#include "screens/ChoosePlayer.h"
#include "engine/core/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "services/Audio.h"
#include "services/InterNational.h"

using engine::Vec2;

namespace {
// Lets the player pick a character and then host or join a game through an OnlineLobby, which does
// the actual network work. initWithLobby builds the rows, and their items report to menuCallback,
// which tells them apart by tag. While the screen is on the stage, update asks the lobby for found
// games and showFound rebuilds their rows. The flag chosen_ closes the screen to further presses
// after a choice and tells onExit that the search was already stopped.
const engine::Color3B kItemColour(255, 255, 255);
const engine::Color3B kChosenColour(255, 214, 64);
// In seconds, compared with the time gathered in sinceLook_.
constexpr float kLookEvery = 0.5f;
// The rows, from the top of the window down (design points), and the step between found games.
constexpr float kTitleRow = 58.f;
constexpr float kCharacterRow = 122.f;
constexpr float kHostRow = 182.f;
constexpr float kAddressRow = 248.f;
constexpr float kKeysRow = 292.f;
constexpr float kFoundRow = 350.f;
// The first game stands one step below the caption, 350 + 44 = 394 points from the top, and the
// fourth at 350 + 4 * 44 = 526.
constexpr float kFoundStep = 44.f;

std::string text(const char* key) { return InterNational::getInstance()->localizedText(key); }
}  // namespace

OnlineLayer* OnlineLayer::create(OnlineLobby* lobby) {
    auto* layer = new OnlineLayer();
    // Until autorelease is called nothing else owns the layer, so a failed init has to delete it
    // here.
    if (!layer->initWithLobby(lobby)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Makes one label for the normal state and one for the pressed state, since each needs its own
// colour. Every item shares menuCallback, so the tag is what gives it its meaning. Callers must
// expect null.
engine::MenuItem* OnlineLayer::textItem(const std::string& words, float fontSize, int tag) {
    engine::LabelTTF* normal = engine::LabelTTF::create(words, "", fontSize);
    engine::LabelTTF* chosen = engine::LabelTTF::create(words, "", fontSize);
    if (!normal || !chosen) return nullptr;
    normal->setColor(kItemColour);
    chosen->setColor(kChosenColour);
    auto* item = engine::MenuItemSprite::create(normal, chosen, engine::menuSelector(this, &OnlineLayer::menuCallback));
    if (item) item->setTag(tag);
    return item;
}

bool OnlineLayer::initWithLobby(OnlineLobby* lobby) {
    // The lobby is required and is only borrowed: the layer never deletes it, so it must outlive
    // the layer.
    if (!lobby || !ModalLayer::init()) return false;
    lobby_ = lobby;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float cx = win.width / 2.f;
    if (engine::LayerColor* cover = engine::LayerColor::create(engine::Color4B(8, 12, 28, 235))) addChild(cover);
    if (engine::LabelTTF* title = engine::LabelTTF::create(text("online_title"), "", 44.f)) {
        title->setPosition(Vec2(cx, win.height - kTitleRow));
        addChild(title);
    }
    menu_ = engine::Menu::create();
    if (!menu_) return false;
    menu_->setPosition(Vec2());
    // One below the layer's own priority, so the menu is offered a touch before the modal layer
    // claims it.
    menu_->setTouchPriority(kTouchPriority - 1);
    addChild(menu_);
    // This side's character: the one chosen last, else the first unlocked.
    character_ = PublicData::sharedCenter()->getCheckedEquip(true, EQUIP_HERO);
    if (character_ < 0 || character_ > 9 || isLocked(character_)) {
        // Starting from 9 makes nextCharacter try 0 first, since (9 + 1) % 10 = 0, and so find the
        // lowest unlocked one.
        character_ = 9;
        nextCharacter();
    }
    // Created with a blank because showCharacter writes the real words into both labels and then
    // corrects the item's size.
    characterItem_ = textItem(" ", 30.f, kTagCharacter);
    if (characterItem_) {
        characterItem_->setPosition(Vec2(cx, win.height - kCharacterRow));
        menu_->addChild(characterItem_);
        showCharacter();
    }
    if (engine::MenuItem* host = textItem(text("online_host") + "  (UDP " + std::to_string(lobby_->defaultPort()) + ")",
                                          34.f, kTagHost)) {
        host->setPosition(Vec2(cx, win.height - kHostRow));
        menu_->addChild(host);
    }
    // The address to join: a caption, the field, its join button.
    if (engine::LabelTTF* caption = engine::LabelTTF::create(text("online_address"), "", 28.f)) {
        caption->setAnchorPoint(Vec2(1.f, 0.5f));
        caption->setPosition(Vec2(cx - 230.f, win.height - kAddressRow));
        addChild(caption);
    }
    address_ = TextField::create("", 420.f, 50.f, 28.f, addressCharacters(), 60);
    if (address_) {
        address_->setTag(kTagAddress);
        address_->setPosition(Vec2(cx - 10.f, win.height - kAddressRow));
        // The field reports to the same callback as the join button, under its own tag, and both
        // take the same path there.
        address_->setCallback(engine::menuSelector(this, &OnlineLayer::menuCallback));
        menu_->addChild(address_);
    }
    if (engine::MenuItem* join = textItem(text("online_join"), 32.f, kTagJoinAddress)) {
        join->setPosition(Vec2(cx + 270.f, win.height - kAddressRow));
        menu_->addChild(join);
    }
    if (engine::LabelTTF* keys = engine::LabelTTF::create(text("online_keys"), "", 20.f)) {
        keys->setPosition(Vec2(cx, win.height - kKeysRow));
        keys->setColor(engine::Color3B(190, 200, 220));
        addChild(keys);
    }
    foundCaption_ = engine::LabelTTF::create(text("online_looking"), "", 28.f);
    if (foundCaption_) {
        foundCaption_->setPosition(Vec2(cx, win.height - kFoundRow));
        addChild(foundCaption_);
    }
    if (engine::MenuItem* back = textItem(text("online_back"), 32.f, kTagBack)) {
        back->setPosition(Vec2(cx, 50.f));
        menu_->addChild(back);
    }
    return true;
}

bool OnlineLayer::isLocked(int character) {
    // As on the character selection: the ladder unlocks them in order.
    return ChoosePlayer::isUserLocked(character, engine::UserDefault::getInstance().getIntegerForKey("unlock1", 0));
}

// Tries the nine others in order, wrapping after 9, and comes back to the current one at step 10.
// From 8 with 9 locked it goes to 0; if all are locked, character_ stays as it is.
void OnlineLayer::nextCharacter() {
    for (int step = 1; step <= 10; ++step) {
        const int c = (character_ + step) % 10;
        if (!isLocked(c)) {
            character_ = c;
            return;
        }
    }
}

void OnlineLayer::showCharacter() {
    auto* item = dynamic_cast<engine::MenuItemSprite*>(characterItem_);
    if (!item) return;
    const std::string words = text("online_your_character") + " " + std::to_string(character_) + "  >";
    for (engine::Node* picture : {item->getNormalImage(), item->getSelectedImage()})
        if (auto* label = dynamic_cast<engine::LabelTTF*>(picture)) label->setString(words);
    // The words change the label's width, so the item takes the new size; otherwise its touch area
    // would stay that of the blank it was made with.
    item->setContentSize(item->getNormalImage() ? item->getNormalImage()->getContentSize() : item->getContentSize());
}

void OnlineLayer::onEnter() {
    ModalLayer::onEnter();
    setKeypadEnabled(true);
    lobby_->startLooking();
    scheduleUpdate();
}

void OnlineLayer::onExit() {
    // A choice or Back has already stopped the search and set chosen_; this covers the layer
    // leaving the stage in some other way.
    if (lobby_ && !chosen_) lobby_->stopLooking();
    ModalLayer::onExit();
}

void OnlineLayer::update(float dt) {
    // Frame times add up until half a second is reached, so the lobby is not asked on every frame.
    sinceLook_ += dt;
    if (sinceLook_ < kLookEvery) return;
    sinceLook_ = 0.f;
    showFound(lobby_->gamesFound());
}

void OnlineLayer::showFound(const std::vector<OnlineLobby::Game>& games) {
    std::vector<OnlineLobby::Game> shown(games.begin(), games.begin() + static_cast<std::ptrdiff_t>(std::min(games.size(), kMaxFound)));
    // The list counts as unchanged when the same addresses stand in the same order. The rows are
    // then left alone, so an item being pressed is not replaced under the finger.
    bool same = shown.size() == listed_.size();
    for (size_t i = 0; same && i < shown.size(); ++i) same = shown[i].address == listed_[i].address;
    // Set before the early return, so that an unchanged list still replaces the first "looking"
    // caption or an address error.
    if (foundCaption_) foundCaption_->setString(text(shown.empty() ? "online_none" : "online_found"));
    if (same) return;
    // foundItems_ holds plain pointers, so it is cleared together with the removal from the menu.
    for (engine::MenuItem* item : foundItems_) item->removeFromParent();
    foundItems_.clear();
    // Must change together with the rows, because a row's tag is its index in listed_.
    listed_ = shown;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    for (size_t i = 0; i < listed_.size(); ++i) {
        const std::string words = listed_[i].address + "   (" + text("online_character") + " " +
                                  std::to_string(listed_[i].character) + ")";
        if (engine::MenuItem* item = textItem(words, 28.f, kTagFound + static_cast<int>(i))) {
            item->setPosition(Vec2(win.width / 2.f, win.height - kFoundRow - kFoundStep * static_cast<float>(i + 1)));
            menu_->addChild(item);
            foundItems_.push_back(item);
        }
    }
}

void OnlineLayer::menuCallback(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    // After a choice no item reacts any more, so a second press cannot host or join again.
    if (!item || chosen_) return;
    Audio::sharedAudio()->playEffect("sound/normalClick.mp3");
    const int tag = item->getTag();
    if (tag == kTagCharacter) {
        nextCharacter();
        showCharacter();
        return;
    }
    if (tag == kTagBack) {
        // Shares the Back key's path, so while the address is being edited this item too only ends
        // the editing.
        keyBackClicked();
        return;
    }
    if (tag == kTagHost) {
        chosen_ = true;
        lobby_->stopLooking();
        lobby_->host(character_);
        return;
    }
    if (tag == kTagJoinAddress || tag == kTagAddress) {
        // The field's own press only ends editing; the join button (or Enter after typing) joins.
        if (!address_ || address_->getText().empty()) return;
        // On a refusal chosen_ stays false and the search goes on, so the player can correct the
        // address and try again.
        if (!lobby_->join(address_->getText(), character_)) {
            if (foundCaption_) foundCaption_->setString(text("online_bad_address"));
            // From -2, update needs 2.5 s to reach kLookEvery, and only then does showFound write
            // over the message.
            sinceLook_ = -2.f;  // the message stays a while
            return;
        }
        chosen_ = true;
        lobby_->stopLooking();
        return;
    }
    // The upper bound is the current list: with two games listed only the tags 100 and 101 are
    // accepted, so the index below stays in range.
    if (tag >= kTagFound && tag < kTagFound + static_cast<int>(listed_.size())) {
        chosen_ = true;
        lobby_->stopLooking();
        lobby_->join(listed_[static_cast<size_t>(tag - kTagFound)].address, character_);
    }
}

void OnlineLayer::keyBackClicked() {
    if (address_ && address_->isEditing()) {
        address_->stopEditing();
        return;
    }
    lobby_->stopLooking();
    // Set before the removal, which runs onExit, so the search is not stopped a second time there.
    chosen_ = true;
    // The screen below takes the Back key again (from the next press on).
    if (auto* below = dynamic_cast<engine::Layer*>(getParent())) below->setKeypadEnabled(true);
    // Comes last because the parent's reference may be the one keeping this layer alive.
    removeFromParent();
}
