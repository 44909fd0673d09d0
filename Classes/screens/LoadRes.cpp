// LoadRes.cpp: the loading screen's build, its steps and where it leads.
#include "screens/LoadRes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Shared/GameRandom.h"
#include "Shared/Tools.h"
#include "services/Audio.h"
#include "services/GameCenter.h"
#include "services/InterNational.h"
#include "services/KeyHints.h"
#include "data/EquipType.h"
#include "data/PublicData.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/core/Director.h"
#include "engine/render/GLView.h"
#include "engine/ui/LabelTTF.h"
#include "engine/core/Log.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Scene.h"
#include "engine/actions/Sequence.h"
#include "engine/render/Renderer.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "match/GameScene.h"
#include "screens/ChangePlayer.h"
#include "screens/MatchStarter.h"
#include "screens/WelcomeScreen.h"

using engine::Vec2;

namespace {

// Runs a small state machine, one step per tick of the "update" timer: sounds (stage 0, for
// LOADING_START only), dropping what the last screen left (stage 1), then one atlas a step (stage
// 2), after which finish() picks the next screen. init() fixes the atlas list and the step count
// and starts the decoding. nextAtlas_ and picturesPrepared_ mark how far each list has got;
// prefetching and the destructor both start from them. Loads for the main menu leave at once, the
// others after a hold in which preparePicture() uploads the remaining pictures.
const char* const kMenuAtlasesBeforeText[] = {"welcome"};
// The text atlas, whose name comes from InterNational, goes between these two lists, so a menu
// load has six atlases.
const char* const kMenuAtlasesAfterText[] = {"showEquip", "shopEquip", "shop", "public"};
const char* const kMatchAtlasesAfterSkills[] = {"gameUI", "gameEquip", "public", "overUI", "halo0", "halo1"};

// Pictures of the main menu kept as files rather than in an atlas: decoded beside the steps
// too, so the menu's first frame does not wait for them.
const char* const kMenuPictureFiles[] = {"welcomebg.png"};

bool leadsToTheMenu(LoadingType type) { return type == LOADING_MENU || type == LOADING_START; }

const char* const kTipKey = "tips_text%d";
constexpr int kTipCount = 4;
constexpr float kTipSeconds = 1.f;
constexpr float kTextSize = 20.f;

// The character selection scene.
engine::Scene* selectionScene() { return ChangePlayer::scene(); }

}  // namespace

LoadRes* LoadRes::create(LoadingType type) {
    return engine::initAutoreleased(new LoadRes(type), &LoadRes::init);
}

engine::Scene* LoadRes::scene(LoadingType type) {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    if (LoadRes* layer = LoadRes::create(type)) scene->addChild(layer);
    return scene;
}

// For loads other than LOADING_MATCH, as update() calls it: for a match, atlasesFor() would note
// the loaded skills, and the last line here would wipe them.
void LoadRes::releaseMatchPictures() {
    // Every frame has just been dropped; the pictures nothing shows any more go too (the
    // match's atlases, backgrounds and effects: the menus use none of them, the next match
    // loads its own), except the menus' own, which the steps to come would load again.
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    std::vector<engine::Texture2D*> kept;
    auto keep = [&](const std::string& key) {
        if (engine::Texture2D* picture = cache->getTextureForKey(key)) {
            // The extra reference makes the picture count as used during the sweep below; each one
            // is given back right after it.
            picture->retain();
            kept.push_back(picture);
        }
    };
    for (const std::string& name : atlasesFor(type_)) keep(name + ".png");
    for (const char* file : kMenuPictureFiles) keep(file);
    cache->removeUnusedTextures();
    for (engine::Texture2D* picture : kept) picture->release();
    PublicData* data = PublicData::sharedCenter();
    // The skill atlases' frames are gone, so no character's skills count as loaded.
    data->loadedSkill1 = data->loadedSkill2 = -1;
}

std::vector<std::string> LoadRes::atlasesFor(LoadingType type) {
    std::vector<std::string> list;
    switch (type) {
    case LOADING_MENU:
    case LOADING_SELECT:
    case LOADING_START:
        for (const char* name : kMenuAtlasesBeforeText) list.emplace_back(name);
        list.push_back(InterNational::getInstance()->I18N("text"));
        for (const char* name : kMenuAtlasesAfterText) list.emplace_back(name);
        break;
    case LOADING_MATCH: {
        PublicData* data = PublicData::sharedCenter();
        const int user = data->getCheckedEquip(true, EQUIP_HERO);
        const int computer = data->getCheckedEquip(false, EQUIP_HERO);
        data->loadedSkill1 = user;
        data->loadedSkill2 = computer;
        list.push_back("skill" + std::to_string(user));
        // Two equal characters share one atlas: 3 against 3 loads skill3 once, seven atlases in
        // all, while 3 against 5 makes eight.
        if (computer != user) list.push_back("skill" + std::to_string(computer));
        for (const char* name : kMatchAtlasesAfterSkills) list.emplace_back(name);
        break;
    }
    }
    return list;
}

// The first two entries must stay the tunes, because preloadMusic() tells them from the effects by
// position. The list is built on the first call and lives to the end of the program, so the
// reference stays valid.
const std::vector<std::string>& LoadRes::preloadedSounds() {
    static const std::vector<std::string> sounds = {
        "sound/menu.mp3",          "sound/game.mp3",
        "sound/score.mp3",         "sound/win.mp3",
        "sound/lose.mp3",          "sound/swing_normal.mp3",
        "sound/swing_spike.mp3",   "sound/normalClick.mp3",
        "sound/whistle.mp3",       "sound/dizzy.mp3",
        "sound/superClick.mp3",    "sound/superHit.mp3",
        "sound/equip.mp3",         "sound/choosePlayer.mp3",
        "sound/buyEquip.mp3",      "sound/startGame.mp3",
        "sound/screamFemale.mp3",  "sound/screamMale.mp3",
        "sound/swing_spike.mp3",   "sound/jumpHit_Female.mp3",
        "sound/jumpHit_Male.mp3",  "sound/full.mp3",
        "sound/next.mp3",          "sound/sound_shot_clear.mp3",
        "sound/HitNet.mp3",
    };
    return sounds;
}

bool LoadRes::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float w = win.width, h = win.height;

    // A window 640 high gives a = 270, so the call gets 810 and 270; the cast drops any fraction.
    // Each way on to the next screen calls hideNativeAd() first.
    const int a = static_cast<int>(h / 2.f - 50.f);
    GameCenter::sharedCenter()->showPauseAd(false, "", 3 * a, a, -1, 0);

    if (engine::Sprite* picture = engine::Sprite::create("loading.png", engine::Rect(0.f, 0.f, 238.f, 173.f))) {
        picture->setPosition(Vec2(w / 2.f, h / 2.f + 120.f));
        addChild(picture);
    }
    if (engine::Sprite* barBack = createSprite("loading_progress_bg.png")) {
        barBack->setPosition(Vec2(w / 2.f, h / 2.f));
        addChild(barBack);
    }
    progress_ = engine::ProgressTimer::create(createSprite("loading_progress_mask.png"));
    if (progress_) {
        progress_->setType(engine::ProgressTimerType::Bar);
        progress_->setMidpoint(Vec2(0.f, 1.f));
        progress_->setBarChangeRate(Vec2(1.f, 0.f));
        progress_->setPercentage(0.f);
        progress_->setPosition(Vec2(w / 2.f, h / 2.f));
        addChild(progress_);
    }
    percentLabel_ = engine::LabelTTF::create("0%", "", kTextSize);
    if (percentLabel_) {
        percentLabel_->setPosition(Vec2(w / 2.f, h / 2.f + 25.f));
        addChild(percentLabel_);
    }

    // Comes before the step count and the decoding, which both read the list; for a match it also
    // notes the loaded skills.
    atlases_ = atlasesFor(type_);
    if (leadsToTheMenu(type_))
        pictureFiles_.assign(std::begin(kMenuPictureFiles), std::end(kMenuPictureFiles));
    else if (type_ == LOADING_MATCH)
        pictureFiles_ = GameScene::picturesOutsideAtlases();

    tipLabel_ = engine::LabelTTF::create(randomTip(), "", kTextSize);
    if (tipLabel_) {
        tipLabel_->setPosition(Vec2(w / 2.f, h / 2.f - 80.f));
        addChild(tipLabel_);
        tipLabel_->runAction(engine::Sequence::create(
            {engine::DelayTime::create(kTipSeconds), engine::CallFunc::create([this] { changeText(); })}));
    }

    stepsDone_ = 0;
    stage_ = type_ == LOADING_START ? 0 : 1;
    const int listLength = static_cast<int>(atlases_.size());
    // One step per atlas, one for dropping the old frames and, for LOADING_START, one more for the
    // sounds: six menu atlases make 7 steps, or 8 with the sounds.
    totalSteps_ = type_ == LOADING_START ? listLength + 2 : listLength + 1;
    nextAtlas_ = 0;

    prefetchPictures();
    schedule("update", [this](float dt) { update(dt); }, kStepInterval);
    return true;
}

// Both loops begin at the first picture not yet used, so what was already taken is left alone.
// After a full run the first loop has nothing to do, and the second drops only pictures the hold
// had no time for.
LoadRes::~LoadRes() {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (size_t i = static_cast<size_t>(std::max(nextAtlas_, 0)); i < atlases_.size(); ++i)
        cache->forgetPrefetch(atlases_[i] + ".png");
    for (size_t i = picturesPrepared_; i < pictureFiles_.size(); ++i) cache->forgetPrefetch(pictureFiles_[i]);
}

// Called from init() and again after the purge in stage 1, both times before an atlas or picture
// file has been used, so each call asks for the full lists.
void LoadRes::prefetchPictures() {
    // Everything still to come, in the order it is needed, on one worker (a second one took
    // the game thread's core on a two-core machine; a step never waits for it anyway).
    std::vector<std::string> pictures;
    for (size_t i = static_cast<size_t>(std::max(nextAtlas_, 0)); i < atlases_.size(); ++i)
        pictures.push_back(atlases_[i] + ".png");
    pictures.insert(pictures.end(), pictureFiles_.begin() + static_cast<long>(picturesPrepared_), pictureFiles_.end());
    engine::TextureCache::getInstance()->prefetchImages(pictures);
}

// Handles at most one picture a call, strictly in list order. One that is still being decoded
// returns without being counted, so it is tried again on the next step and holds back those behind
// it.
void LoadRes::preparePicture(bool evenIfBusy) {
    if (picturesPrepared_ >= pictureFiles_.size()) {
        unschedule("preparePicture");
        return;
    }
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    const std::string& file = pictureFiles_[picturesPrepared_];
    const engine::Texture2D* cached = cache->getTextureForKey(file);
    if (!evenIfBusy && (cache->isPrefetchBusy(file) || (cached && cached->arePixelsArriving()))) return;
    if (engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(pictureFiles_[picturesPrepared_]))
        engine::Director::getInstance()->getRenderer()->prepareTexture(*texture);
    // Counted even when the file could not be loaded; otherwise the loop in finish() would never
    // end and the timer would stick at this file.
    ++picturesPrepared_;
}

std::string LoadRes::randomTip() {
    char key[32];
    // The keys run from 0 to 3: a draw of 7 gives 7 % 4 = 3 and so "tips_text3".
    std::snprintf(key, sizeof key, kTipKey, GameRandom::menus().next() % kTipCount);
    return KeyHints::text(key);
}

// Each change starts a new one-second sequence on the label, so the chain goes on until the label
// leaves with the layer.
void LoadRes::changeText() {
    if (!tipLabel_) return;
    tipLabel_->setString(randomTip());
    tipLabel_->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kTipSeconds), engine::CallFunc::create([this] { changeText(); })}));
}

void LoadRes::showProgress() {
    // The divisor is at least 1, since init() adds a step to the list's length. Two of seven steps
    // give 28.57, shown as "29%", while the bar takes the unrounded value.
    const float percent = 100.f * static_cast<float>(stepsDone_) / static_cast<float>(totalSteps_);
    char text[16];
    std::snprintf(text, sizeof text, "%.f%%", percent);
    if (percentLabel_) percentLabel_->setString(text);
    if (progress_) progress_->setPercentage(percent);
}

void LoadRes::showPercent(int percent) {
    if (percentLabel_) percentLabel_->setString(std::to_string(percent) + "%");
    if (progress_) progress_->setPercentage(static_cast<float>(percent));
}

void LoadRes::preloadMusic() {
    Audio* audio = Audio::sharedAudio();
    const std::vector<std::string>& sounds = preloadedSounds();
    // The first two are the tunes, the rest effects.
    for (size_t i = 0; i < sounds.size(); ++i) {
        if (i < 2)
            audio->preloadBackgroundMusic(sounds[i]);
        else
            audio->preloadEffect(sounds[i]);
    }
}

// Each branch returns, so one tick does one piece of work and frames are drawn in between;
// finish() gets a tick of its own after the last atlas.
void LoadRes::update(float) {
    if (stage_ == 0) {
        preloadMusic();
        ++stepsDone_;
        showProgress();
        stage_ = 1;
        return;
    }
    if (stage_ == 1) {
        // Frames hold their textures, so they must go before the unused pictures are swept;
        // otherwise the sweep would find those pictures still in use.
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        if (type_ != LOADING_MATCH) releaseMatchPictures();
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        // On so narrow a frame even the pictures just kept are dropped, hence the second prefetch.
        if (view && view->getFrameSize().width < kSmallScreenWidth) engine::TextureCache::getInstance()->removeAllTextures();
        prefetchPictures();  // again, should the purge have dropped them
        ++stepsDone_;
        stage_ = 2;
        return;
    }
    if (nextAtlas_ < static_cast<int>(atlases_.size())) {
        const std::string& name = atlases_[static_cast<size_t>(nextAtlas_)];
        // A missing atlas is reported by the frame cache; the step counts all the same. Its
        // picture has been decoded beside the frames since the screen began; it is uploaded here.
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(name + ".plist", name + ".png");
        if (engine::Texture2D* texture = engine::TextureCache::getInstance()->getTextureForKey(name + ".png")) {
            // A picture the workers are still decoding (a busy machine) is uploaded later, with
            // the screen's other pictures, rather than this frame waiting for it.
            if (texture->arePixelsArriving())
                pictureFiles_.push_back(name + ".png");
            else
                engine::Director::getInstance()->getRenderer()->prepareTexture(*texture);
        }
        ++stepsDone_;
        ++nextAtlas_;
        showProgress();
        return;
    }
    finish();
}

void LoadRes::finish() {
    PublicData::sharedCenter();
    // Without this the timer would call finish() again every 0.05 s and set up the leaving anew.
    unschedule("update");
    switch (type_) {
    case LOADING_MENU:
    case LOADING_START:
        GameCenter::sharedCenter()->hideNativeAd();
        // There is no hold on this way: the pictures not uploaded yet are all done in this one
        // call, before the menu is built.
        showPercent(100);
        while (picturesPrepared_ < pictureFiles_.size()) preparePicture(true);
        leaveFor(WelcomeScreen::scene());
        break;
    case LOADING_SELECT:
        showPercent(99);
        // The 1.5 s hold has room for about 30 of these steps; the leaving does not wait for the
        // list to end.
        schedule("preparePicture", [this](float) { preparePicture(false); }, kStepInterval);
        scheduleOnce("delayShop", [this](float dt) { delayShop(dt); }, kHoldBeforeLeaving);
        break;
    case LOADING_MATCH:
        showPercent(99);
        schedule("preparePicture", [this](float) { preparePicture(false); }, kStepInterval);
        scheduleOnce("delayStartGame", [this](float dt) { delayStartGame(dt); }, kHoldBeforeLeaving);
        break;
    }
}

void LoadRes::delayShop(float) {
    GameCenter::sharedCenter()->hideNativeAd();
    showPercent(100);
    leaveFor(selectionScene());
}

void LoadRes::delayStartGame(float) {
    GameCenter::sharedCenter()->hideNativeAd();
    showPercent(100);
    engine::Scene* match = GameScene::scene();
    // Read only now, so setVersusMatch() may come at any time before this. The match is told
    // before it goes on the stage.
    if (versus_)
        if (GameScene* layer = MatchStarter::matchIn(match)) layer->setVersus(true);
    leaveFor(match);
}

void LoadRes::leaveFor(engine::Scene* next) {
    if (next) engine::Director::getInstance()->replaceScene(next);
}
