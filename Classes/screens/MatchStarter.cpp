// MatchStarter.cpp: a match without the menus, for the desktop host's options.
#include "screens/MatchStarter.h"

#include <cstdio>
#include <string>

#include "data/EquipType.h"
#include "data/PublicData.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/nodes/Scene.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/io/UserDefault.h"
#include "match/AutoplayBot.h"
#include "match/GameScene.h"

namespace {
// Builds a match scene straight from two character numbers, doing the preparation that the menus
// and loading screens otherwise do. scene checks the numbers, stores both characters, loads the
// atlases, and only then creates the GameScene and sets up versus play or the bot on it. matchIn
// finds the match inside a scene and serves both scene and isMatchOver.
void loadAtlas(const std::string& name) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(name + ".plist", name + ".png");
}
}  // namespace

// Filling loadedSkill1 and loadedSkill2 matters beyond this match: LoadingLayer::releaseRes reads
// them to decide which skill atlases to drop before the next one.
void MatchStarter::loadMatchAtlases(int user, int opponent) {
    PublicData* data = PublicData::sharedCenter();
    data->loadedSkill1 = user;
    data->loadedSkill2 = opponent;
    loadAtlas("skill" + std::to_string(user));
    if (opponent != user) loadAtlas("skill" + std::to_string(opponent));
    for (const char* name : {"gameUI", "gameEquip", "public", "overUI", "halo0", "halo1"}) loadAtlas(name);
}

engine::Scene* MatchStarter::scene(int user, int opponent, bool autoplay, unsigned botSeed, bool versus) {
    // Checked before anything is stored or loaded, so a refused call leaves the saved choice and
    // the atlases as they were.
    if (user < 0 || user > 9 || opponent < 0 || opponent > 9) {
        engine::logError("MatchStarter: characters are 0 to 9, not %d:%d", user, opponent);
        return nullptr;
    }
    PublicData* data = PublicData::sharedCenter();
    data->setCheckedEquip(true, EQUIP_HERO, user);
    data->setCheckedEquip(false, EQUIP_HERO, opponent);
    loadMatchAtlases(user, opponent);
    // A match started from outside is a real match, not the lesson of the first start.
    engine::UserDefault::getInstance().setBoolForKey("tutorial", false);

    engine::Scene* scene = GameScene::scene();
    GameScene* match = matchIn(scene);
    // matchIn also gives null for a null scene, so this covers both a scene that failed and one
    // without a match. The scene is returned as it is, possibly null.
    if (!match) {
        engine::logError("MatchStarter: the match could not be built");
        return scene;
    }
    if (versus) match->setVersus(true);
    if (autoplay) {
        // Without a bot the match is still returned, just with nobody playing for the user.
        if (AutoplayBot* bot = AutoplayBot::create(match, botSeed)) match->addChild(bot);
    }
    return scene;
}

// Looks at direct children only and returns the first GameScene among them, so a match nested
// deeper is not found.
GameScene* MatchStarter::matchIn(engine::Scene* scene) {
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* match = dynamic_cast<GameScene*>(child)) return match;
    return nullptr;
}

bool MatchStarter::isMatchOver() {
    GameScene* match = matchIn(engine::Director::getInstance()->getRunningScene());
    return match && match->isMatchOver();
}
