// GameApp.cpp: start-up and the application lifecycle hooks.
#include "app/GameApp.h"

#include "services/Audio.h"
#include "services/InterNational.h"
#include "data/PublicData.h"
#include "engine/core/Director.h"
#include "engine/render/GLView.h"
#include "engine/core/Language.h"
#include "engine/nodes/Scene.h"
#include "screens/LoadRes.h"

engine::Size g_winSize;

namespace {
struct DesignEntry {
    float width;
    float height;
};
// Tried in order; a frame ratio up to an entry's ratio + 0.01 takes that entry.
const DesignEntry kDesignResolutions[] = {{1024.f, 768.f}, {960.f, 640.f}, {1066.f, 640.f}};
const DesignEntry kWidestDesign = {1136.f, 640.f};
engine::Size g_designFrame;
}  // namespace

void GameApp::setDesignFrame(float width, float height) { g_designFrame = engine::Size(width, height); }

engine::Size GameApp::designFrame() {
    if (g_designFrame.width > 0.f && g_designFrame.height > 0.f) return g_designFrame;
    engine::GLView* view = engine::GLView::sharedOpenGLView();
    return view ? view->getFrameSize() : engine::Size();
}

engine::Size GameApp::designResolutionFor(float frameWidth, float frameHeight) {
    const double ratio = frameHeight > 0.f ? static_cast<double>(frameWidth) / frameHeight : 0.0;
    // The slack keeps a ratio exactly on a bound (a 1510 x 1000 frame) on the narrower entry
    // despite binary rounding of the 0.01.
    for (const DesignEntry& e : kDesignResolutions)
        if (ratio <= static_cast<double>(e.width) / e.height + 0.01 + 1e-9) return engine::Size(e.width, e.height);
    return engine::Size(kWidestDesign.width, kWidestDesign.height);
}

GameApp::~GameApp() {
    PublicData::sharedCenter();
    PublicData::deleteMe();
}

bool GameApp::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = engine::GLView::sharedOpenGLView();
    director->setOpenGLView(view);

    if (view) {
        const engine::Size frame = designFrame();
        const engine::Size design = designResolutionFor(frame.width, frame.height);
        view->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::ShowAll);
    }
    g_winSize = director->getWinSize();

    const bool chinese = engine::getCurrentLanguage() == engine::LanguageType::Chinese;
    InterNational::getInstance()->setFileHead(chinese ? "CN_" : "EN_");

    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);

    // The start-up loading screen preloads the sounds and the menu pictures, then opens the
    // main menu.
    engine::Scene* first = engine::Scene::create();
    if (LoadRes* loading = LoadRes::create(LOADING_START)) first->addChild(loading);
    director->runWithScene(first);
    return true;
}

void GameApp::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    Audio::sharedAudio()->pauseAllAudio();
}

void GameApp::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    Audio::sharedAudio()->resumeAllAudio();
}
