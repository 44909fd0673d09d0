// LoadRes.h: the loading screen between the big screens (main menu, character selection,
// match). It drops the sprite frames of the screen being left and loads the atlases of the
// next one, one step every 0.05 s so the screen keeps drawing: a progress bar, a percentage
// and a game tip that changes every second. From its start one worker decodes, in order, the
// pictures of all its atlases while the frames go on; an atlas's step then only reads the
// frame list and uploads the picture (a picture not decoded yet by then is uploaded later, so
// the frame never waits for the decoder). Before the main menu and the match the worker also
// decodes that screen's pictures that are no atlas; those, and the atlases' late pictures, are
// uploaded one per step while the screen holds at 99 %.
// The loading type says what is loaded and where the screen leads (see LoadingType).
#pragma once

#include <string>
#include <vector>

#include "engine/nodes/Layer.h"
#include "screens/LoadingType.h"

namespace engine {
class LabelTTF;
class ProgressTimer;
class Scene;
}  // namespace engine

class LoadRes : public engine::Layer {
public:
    // Interval of the loading steps, seconds.
    static constexpr float kStepInterval = 0.05f;
    // How long "99%" stays before the character selection or the match, seconds.
    static constexpr float kHoldBeforeLeaving = 1.5f;
    // Frames narrower than this (device pixels) also empty the texture cache.
    static constexpr float kSmallScreenWidth = 340.f;

    // The layer for `type`, autoreleased; null when it cannot be built. The caller puts it
    // into a new scene and makes that scene the running one.
    static LoadRes* create(LoadingType type);
    // A new scene holding a new loading layer of that type.
    static engine::Scene* scene(LoadingType type);
    bool init() override;
    const char* className() const override { return "LoadRes"; }

    // One loading step (scheduled every 0.05 s).
    void update(float dt) override;
    // Preloads the two tunes and every effect of the game.
    void preloadMusic();
    // On the way to the menus: the match's pictures nothing holds any more leave the cache.
    void releaseMatchPictures();
    // Shows another random tip and asks for the next change a second later.
    void changeText();
    // The end of the 1.5 s pause of LOADING_SELECT: the character selection.
    void delayShop(float dt);
    // The end of the 1.5 s pause of LOADING_MATCH: the match.
    void delayStartGame(float dt);

    // The atlases to load for a type, in order (without ".plist" / ".png"). For LOADING_MATCH
    // it reads the equipped characters of both sides and notes them in the game data as the
    // loaded skills.
    static std::vector<std::string> atlasesFor(LoadingType type);
    // The music and effect files preloaded at the start, in order.
    static const std::vector<std::string>& preloadedSounds();

    // LOADING_MATCH: the match is one of two people (GameScene::setVersus), as online.
    void setVersusMatch(bool versus) { versus_ = versus; }
    bool isVersusMatch() const { return versus_; }

    LoadingType getLoadingType() const { return type_; }
    int getStage() const { return stage_; }
    int getTotalSteps() const { return totalSteps_; }
    int getStepsDone() const { return stepsDone_; }
    const std::vector<std::string>& getAtlases() const { return atlases_; }
    engine::LabelTTF* getPercentLabel() const { return percentLabel_; }
    engine::LabelTTF* getTipLabel() const { return tipLabel_; }
    engine::ProgressTimer* getProgressBar() const { return progress_; }

private:
    explicit LoadRes(LoadingType type) : type_(type) {}
    // A screen replaced before it finished (a host option that skips it) drops the pictures
    // it had started decoding.
    ~LoadRes() override;
    // Label and bar from the steps done so far.
    void showProgress();
    // Label and bar at a fixed value.
    void showPercent(int percent);
    // The text of a random tip key "tips_text0" to "tips_text3" ("" when it is missing).
    static std::string randomTip();
    void finish();
    // Starts decoding, on one worker and in order, the pictures of the atlases still to load
    // and the next screen's picture files.
    void prefetchPictures();
    // The next of the screen's picture files into the texture cache and the renderer (one a
    // step while the match waits at 99 %); a picture still being decoded waits for the next
    // step unless `evenIfBusy`.
    void preparePicture(bool evenIfBusy);
    void leaveFor(engine::Scene* next);

    LoadingType type_;
    bool versus_ = false;
    int32_t stage_ = 0;
    int32_t totalSteps_ = 0;
    int32_t stepsDone_ = 0;
    int32_t nextAtlas_ = 0;
    std::vector<std::string> atlases_;
    // The picture files of the next screen outside its atlases, and how many are prepared.
    std::vector<std::string> pictureFiles_;
    size_t picturesPrepared_ = 0;
    engine::LabelTTF* percentLabel_ = nullptr;
    engine::LabelTTF* tipLabel_ = nullptr;
    engine::ProgressTimer* progress_ = nullptr;
};
