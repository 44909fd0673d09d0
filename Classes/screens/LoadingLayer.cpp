// LoadingLayer.cpp: the skill-atlas swap between two matches.
#include "screens/LoadingLayer.h"

#include <string>

#include "Shared/Tools.h"
#include "services/GameCenter.h"
#include "data/EquipType.h"
#include "data/PublicData.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "match/GameScene.h"

namespace {

// Turns the time between two matches into a frame-counted sequence, so the skill atlases of the
// old match can go before those of the next one come in. init resets counter_, and tick, scheduled
// once the screen has been fully entered, calls releaseRes, loadRes and finally startGame
// according to its value. The old pair of characters is read from loadedSkill1 and loadedSkill2 in
// PublicData and the next pair from its checked equipment. loadRes writes the new pair back, which
// is why releaseRes has to run first.
std::string skillAtlas(int character) { return "skill" + std::to_string(character); }

}  // namespace

LoadingLayer* LoadingLayer::create() {
    return engine::initAutoreleased(new LoadingLayer(), &LoadingLayer::init);
}

engine::Scene* LoadingLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    // A layer that could not be made leaves the scene empty, but the scene is still returned; only
    // a failed scene gives null.
    if (LoadingLayer* layer = LoadingLayer::create()) scene->addChild(layer);
    return scene;
}

bool LoadingLayer::init() {
    if (!ModalLayer::init()) return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // With a window 640 points high, a is 640 / 2 - 50 = 270 and the call gets 810 and 270.
    const int a = static_cast<int>(win.height / 2.f - 50.f);
    GameCenter::sharedCenter()->showPauseAd(false, "", 3 * a, a, -1, 0);
    // The picture is optional: without it init still succeeds and the frame count runs as usual.
    if (engine::Sprite* picture = createSprite("loading.png")) {
        picture->setPosition(engine::Vec2(win.width / 2.f, win.height / 2.f + 70.f));
        addChild(picture);
    }
    counter_ = 0;
    return true;
}

void LoadingLayer::onEnterTransitionDidFinish() {
    ModalLayer::onEnterTransitionDidFinish();
    // Counting starts once the screen is fully shown (after its fade, when there is one).
    if (!isScheduled("tick")) schedule("tick", [this](float dt) { tick(dt); });
}

void LoadingLayer::tick(float) {
    // releaseRes and loadRes set counter_ to 1 and 2 themselves, so each runs on one tick only.
    // The third tick makes it 3, and the 50th makes it 50, which equals kStartFrame.
    if (counter_ == 0) {
        releaseRes();
        return;
    }
    if (counter_ == 1) {
        loadRes();
        return;
    }
    ++counter_;
    if (counter_ == kStartFrame) {
        // Unscheduled before the match is built, so no later tick can ask for a second one.
        unschedule("tick");
        startGame();
    }
}

void LoadingLayer::releaseRes() {
    counter_ = 1;
    PublicData* data = PublicData::sharedCenter();
    const int oldUser = data->loadedSkill1;
    const int oldComputer = data->loadedSkill2;
    const int nextUser = data->getCheckedEquip(true, EQUIP_HERO);
    const int nextComputer = data->getCheckedEquip(false, EQUIP_HERO);
    // Both sides are looked at: at the end of the ladder the match end changes the user's
    // character too, and then the old user's atlas is the one to go.
    bool released = false;
    for (int old : {oldComputer, oldUser}) {
        // A negative number means no atlas was noted. With 3 against 4 played and 3 against 5
        // next, 4 is released, 3 is kept because it is still needed, and 5 is prefetched below.
        if (old < 0 || old == nextUser || old == nextComputer) continue;
        engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(skillAtlas(old) + ".plist");
        released = true;
    }
    // Runs after the frames are removed, because frames hold on to their texture and it would
    // still count as used before that.
    if (released) engine::TextureCache::getInstance()->removeUnusedTextures();
    // The pictures the next frame loads start decoding now.
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (int character : {nextUser, nextComputer})
        if (!frames->isFileLoaded(skillAtlas(character) + ".plist"))
            engine::TextureCache::getInstance()->prefetchImage(skillAtlas(character) + ".png");
}

void LoadingLayer::loadRes() {
    counter_ = 2;
    PublicData* data = PublicData::sharedCenter();
    const int user = data->getCheckedEquip(true, EQUIP_HERO);
    const int computer = data->getCheckedEquip(false, EQUIP_HERO);
    // Noted for the next pass through releaseRes, which compares these two with the match after
    // this one.
    data->loadedSkill1 = user;
    data->loadedSkill2 = computer;
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (int character : {user, computer}) {
        const std::string name = skillAtlas(character);
        // Skips an atlas kept from the last match, and the second pass when both sides play the
        // same character.
        if (frames->isFileLoaded(name + ".plist")) continue;
        frames->addSpriteFramesWithFile(name + ".plist", name + ".png");
        if (engine::Texture2D* texture = engine::TextureCache::getInstance()->getTextureForKey(name + ".png"))
            engine::Director::getInstance()->getRenderer()->prepareTexture(*texture);
    }
}

void LoadingLayer::startGame() {
    GameCenter::sharedCenter()->hideNativeAd();
    if (engine::Scene* next = GameScene::scene()) engine::Director::getInstance()->replaceScene(next);
}
