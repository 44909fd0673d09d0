// SelectionFixture.h: a clean start for the selection and equipment screen tests: the
// generated resources with the menu atlases loaded as the loading screen loads them, a fresh
// writable directory (so a fresh copy of the packaged database) and settings, a window of a
// chosen design size, recorded sounds and platform calls, a fixed seed, and helpers to open
// the screens and press their buttons with real touches.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "services/Audio.h"
#include "app/GameApp.h"
#include "services/InterNational.h"
#include "services/PlatformActivity.h"
#include "data/EquipType.h"
#include "data/PublicData.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/core/Language.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/core/NotificationCenter.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/nodes/Scene.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/io/UserDefault.h"
#include "screens/ChangePlayer.h"
#include "screens/ChoosePlayer.h"
#include "screens/EquipLayer.h"
#include "screens/PropsIntroductionLayer.h"
#include "support/GameTestBed.h"
#include "support/SceneTestHelpers.h"
#include "support/TestSupport.h"
#include "Shared/GameRandom.h"

namespace selectiontest {

using testsupport::RecordingPlatform;

class SelectionTest : public ::testing::Test, protected testsupport::GameTestBed {
protected:
    virtual engine::Size designSize() const { return engine::Size(1136.f, 640.f); }

    void SetUp() override {
        setUpGame(designSize(), designSize(), &platform_);
        GameRandom::setSeedSource([] { return 7u; });
        setLanguage(false);
        loadMenuAtlases();
    }

    void TearDown() override {
        GameRandom::setSeedSource(nullptr);
        engine::setCurrentLanguage(engine::LanguageType::English);
        tearDownGame();
    }

    void setDesignSize(const engine::Size& size) { setWindow(size, size); }

    // English or Chinese texts, item names and localised atlas.
    static void setLanguage(bool chinese) {
        engine::setCurrentLanguage(chinese ? engine::LanguageType::Chinese : engine::LanguageType::English);
        InterNational::getInstance()->setFileHead(chinese ? "CN_" : "EN_");
    }

    // The menu atlases in the order the loading screen loads them.
    static void loadMenuAtlases() {
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        for (const std::string& name : {std::string("welcome"), InterNational::getInstance()->I18N("text"),
                                        std::string("showEquip"), std::string("shopEquip"), std::string("shop"),
                                        std::string("public")})
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(name + ".plist", name + ".png");
    }

    static void setProgress(int unlock1, int unlock2) {
        engine::UserDefault::getInstance().setIntegerForKey("unlock1", unlock1);
        engine::UserDefault::getInstance().setIntegerForKey("unlock2", unlock2);
    }

    // The selection scene as a plain scene change brings it (entered, transition finished).
    ChangePlayer* startSelection() {
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->runWithScene(ChangePlayer::scene());
        testsupport::stepFrames(1);
        return selection();
    }
    static ChangePlayer* selection() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene ? dynamic_cast<ChangePlayer*>(testsupport::findByClass(scene, "ChangePlayer")) : nullptr;
    }
    static ChoosePlayer* choice() { return selection() ? selection()->getChoosePlayer() : nullptr; }
    static EquipLayer* equip() { return selection() ? selection()->getEquipLayer() : nullptr; }
    static PropsIntroductionLayer* details() {
        EquipLayer* e = equip();
        return e ? dynamic_cast<PropsIntroductionLayer*>(e->getChildByTag(PropsIntroductionLayer::kTag)) : nullptr;
    }

    // A finger down and up on the middle of a node, then one frame.
    static void tapNode(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Size s = node->getContentSize();
        const engine::Vec2 p = node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
        testsupport::tap(p.x, p.y);
        testsupport::stepFrames(1);
    }
    // The choice layer's button of a tag.
    static engine::Node* choiceButton(int tag) {
        engine::Node* menu = choice()->getChildByTag(ChoosePlayer::kMenuTag);
        return menu ? menu->getChildByTag(tag) : nullptr;
    }
    void pressChoice(int tag) { tapNode(choiceButton(tag)); }
    // Opens the equipment screen with the play button of the choice.
    EquipLayer* openEquip() {
        pressChoice(ChoosePlayer::kPlayTag);
        return equip();
    }
    // Taps an item box of the shown kind (it must be on the shown page).
    static void tapItem(int item) { tapNode(equip()->getItemBox(item)); }
    // The dialog's action button (buy or equip).
    static void tapDialogAction() { tapNode(details()->getActionButton()); }

    int storedGold() const { return PublicData::sharedCenter()->getGold(); }
    std::string dbPath() const { return dir_.file("rallyhawk.db"); }


    RecordingPlatform platform_;
};

}  // namespace selectiontest
