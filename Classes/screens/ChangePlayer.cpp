// ChangePlayer.cpp: the selection scene and its Back-key chain.
#include "screens/ChangePlayer.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/TransitionFade.h"
#include "screens/ChoosePlayer.h"
#include "screens/EquipLayer.h"
#include "screens/PropsIntroductionLayer.h"
#include "screens/WelcomeScreen.h"

using namespace engine;

namespace {
// Runs the character selection scene, with the equipment screen laid over it as a tagged child and
// found again by that tag. The flags ready_ and leaving_ follow the scene's transitions: entering
// clears both, the finished transition opens input, and the start of the exit closes it. A pending
// online choice lives outside the layer, in one static object shared by the whole program, and is
// cleared when it is completed or when the player backs out to the menu.
ChangePlayer::OnlineChoice& currentOnlineChoice() {
    static ChangePlayer::OnlineChoice choice;
    return choice;
}
}  // namespace

void ChangePlayer::setOnlineChoice(OnlineChoice choice) { currentOnlineChoice() = std::move(choice); }

// The reference is to the shared object itself, so what it shows changes with the next
// setOnlineChoice or finishOnlineChoice.
const ChangePlayer::OnlineChoice& ChangePlayer::onlineChoice() { return currentOnlineChoice(); }

// Returns false and does nothing when no online choice is pending.
bool ChangePlayer::finishOnlineChoice() {
    if (!isOnlineChoice()) return false;
    // The callback is moved out and the shared choice reset before the call, so a callback that
    // sets a new choice does not have it wiped afterwards.
    const std::function<void()> chosen = std::move(currentOnlineChoice().chosen);
    currentOnlineChoice() = OnlineChoice();
    chosen();
    return true;
}

Scene* ChangePlayer::scene() {
    Scene* scene = Scene::create();
    if (ChangePlayer* layer = ChangePlayer::create()) scene->addChild(layer);
    return scene;
}

ChangePlayer* ChangePlayer::create() {
    return engine::initAutoreleased(new ChangePlayer(), &ChangePlayer::init);
}

bool ChangePlayer::init() {
    if (!Layer::init()) return false;
    ChoosePlayer* choice = ChoosePlayer::create();
    if (!choice) return false;
    addChild(choice, 0, kChoiceTag);
    return true;
}

// Both flags are reset on each entry, not just at construction, so a layer that is entered again
// starts afresh.
void ChangePlayer::onEnter() {
    Layer::onEnter();
    ready_ = false;
    leaving_ = false;
}

void ChangePlayer::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    ready_ = true;
    setKeypadEnabled(true);
}

void ChangePlayer::onExitTransitionDidStart() {
    leaving_ = true;
    setKeypadEnabled(false);
    Layer::onExitTransitionDidStart();
}

EquipLayer* ChangePlayer::getEquipLayer() const { return dynamic_cast<EquipLayer*>(getChildByTag(kEquipTag)); }

ChoosePlayer* ChangePlayer::getChoosePlayer() const { return dynamic_cast<ChoosePlayer*>(getChildByTag(kChoiceTag)); }

void ChangePlayer::createEquipLayer() {
    // A repeated request while the equipment screen is open is ignored, which keeps at most one
    // child under kEquipTag.
    if (getEquipLayer() || !acceptsInput()) return;
    if (EquipLayer* equip = EquipLayer::create())
        addChild(equip, kEquipZOrder, kEquipTag);
    else
        logError("ChangePlayer: the equipment screen could not be built");
}

// Each press closes one thing, the topmost first. With a message and the details both open on the
// equipment screen, the first press removes the message, the second the details and the third the
// screen; only when nothing is left, the lock message included, does a press lead to the menu.
void ChangePlayer::keyBackClicked() {
    if (!acceptsInput()) return;
    if (EquipLayer* equip = getEquipLayer()) {
        // A message on the equipment screen (a failed purchase) or the item details dialog,
        // which takes its own message with it, closes first; then the screen itself.
        if (Node* message = equip->getChildByTag(EquipLayer::kMessageTag)) {
            message->removeFromParent();
            return;
        }
        if (Node* details = equip->getChildByTag(PropsIntroductionLayer::kTag)) {
            details->removeFromParent();
            return;
        }
        equip->removeFromParent();
        return;
    }
    if (ChoosePlayer* choice = getChoosePlayer()) {
        if (Node* message = choice->getChildByTag(ChoosePlayer::kLockMessageTag)) {
            message->removeFromParent();
            return;
        }
    }
    leaveToMenu(false);
}

void ChangePlayer::leaveToMenu(bool fade) {
    if (leaving_) return;
    // Set before anything else, so that a second call during the one second fade cannot replace
    // the scene again.
    leaving_ = true;
    // Backing out of an online choice gives the match up (the platform sees the menu again).
    setOnlineChoice(OnlineChoice());
    setKeypadEnabled(false);
    Scene* menu = WelcomeScreen::scene();
    Director::getInstance()->replaceScene(fade ? TransitionFade::create(1.f, menu) : menu);
}
