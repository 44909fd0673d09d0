// frame_overdraw.cpp: what a rally frame of the match costs to draw on a software rasteriser,
// against one full-screen textured quad drawn in the same run, and where the frame's pixels go.
//
// The match is played headless-style by the bot (seeded) into an offscreen GL ES 2 context of
// 1136 x 640 until a rally is under way, then the director is paused and the same frame is
// drawn again and again, each draw finished with glFinish; Mesa's rasteriser is held to one
// thread (LP_NUM_THREADS=1) so the figure is pixels, not parallelism. The baseline is the
// court's background picture stretched over the whole window as one quad after a colour clear
// (the least a frame can cost), drawn the same way. Printed: milliseconds per frame of both and
// their ratio (goal: at most 1.2), the frame with colour and stencil cleared as frames were
// before (for comparison), then each layer's
// share, measured as the frame's cost minus the cost of the same frame with that layer hidden:
// background, court (net, rackets, shuttlecock), figures, heads-up display.
#include <GLES2/gl2.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "BenchGame.h"
#include "EglPbuffer.h"
#include "services/Audio.h"
#include "app/GameApp.h"
#include "services/InterNational.h"
#include "data/PublicData.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/gl/GLRenderer.h"
#include "engine/render/GLView.h"
#include "engine/core/Log.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/nodes/Scene.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/nodes/Sprite.h"
#include "engine/io/UserDefault.h"
#include "match/GameScene.h"
#include "screens/MatchStarter.h"
#include "Shared/GameRandom.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1136, kHeight = 640;
constexpr int kDraws = 40;
constexpr int kRallyFrame = 400;

// Milliseconds per draw of `draw`, each finished on the GPU side, after two warm-up draws.
double msPerDraw(const std::function<void()>& draw) {
    for (int i = 0; i < 2; ++i) draw();
    glFinish();
    const Clock::time_point t0 = Clock::now();
    for (int i = 0; i < kDraws; ++i) {
        draw();
        glFinish();
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / kDraws;
}

void drawNode(engine::Renderer& r, engine::Node* node, const engine::GLView& view) {
    r.beginFrame(engine::Size(kWidth, kHeight), view.getViewportRect(), engine::Director::getInstance()->getWinSize(),
                 engine::Color4F(0, 0, 0, 1));
    node->visit(&r, engine::AffineTransform::identity());
    r.endFrame();
}

enum Layer { kBackground, kCourt, kFigures, kHud, kLayers };
const char* const kLayerNames[kLayers] = {"background", "court", "figures", "heads-up display"};

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Which layer a child of the match layer belongs to, by its class and picture.
Layer layerOf(engine::Node* node) {
    const std::string cls = node->className();
    std::string frame;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) frame = sprite->inspectFrameName();
    if (startsWith(frame, "gameBg") || startsWith(frame, "s_gameBg")) return kBackground;
    if (cls == "Player" || frame == "player1.png") return kFigures;
    if (cls == "BallNet" || cls == "Racket" || cls == "Shuttlecock" || startsWith(frame, "BallNet") ||
        frame == "racket.png" || startsWith(frame, "shuttlecock"))
        return kCourt;
    return kHud;
}

}  // namespace

int main() {
    setenv("LP_NUM_THREADS", "1", 1);
    gltest::EglPbuffer context;
    if (!context.create(kWidth, kHeight)) {
        std::printf("frame_overdraw: no offscreen GL ES 2 context (%s)\n", context.error().c_str());
        return 0;
    }
    BenchGame game(static_cast<float>(kWidth), static_cast<float>(kHeight), "overdraw");
    if (!game.ok()) return 1;
    const engine::GLView& view = *game.view;
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(std::make_unique<engine::GLRenderer>());
    engine::UserDefault::getInstance().setBoolForKey("tutorial", false);
    GameRandom::seedAll(7);

    director->runWithScene(MatchStarter::scene(3, 5, true, 7));
    for (int f = 0; f < kRallyFrame; ++f) director->mainLoop(1.f / 60.f);
    GameScene* match = MatchStarter::matchIn(director->getRunningScene());
    if (!match) {
        std::printf("frame_overdraw: the match did not start\n");
        return 1;
    }
    director->pause();
    engine::Renderer& renderer = *director->getRenderer();
    engine::Scene* scene = director->getRunningScene();
    const double frameMs = msPerDraw([&] { drawNode(renderer, scene, view); });
    const unsigned calls = renderer.lastFrameStats().drawCalls;

    // The frame as it was drawn before frames cleared only what they need: colour and stencil
    // cleared every frame.
    const double clearedMs = msPerDraw([&] {
        glClearColor(0, 0, 0, 1);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        drawNode(renderer, scene, view);
    });

    // The baseline: the court's background stretched over the whole window as one quad, after
    // a colour clear and nothing else.
    engine::Sprite* quad = engine::Sprite::create("gameBg0.png");
    if (!quad) return 1;
    quad->retain();
    quad->setPosition(kWidth / 2.f, kHeight / 2.f);
    quad->setScaleX(kWidth / quad->getContentSize().width);
    quad->setScaleY(kHeight / quad->getContentSize().height);
    const double quadMs = msPerDraw([&] {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        drawNode(renderer, quad, view);
    });

    std::printf("frame_overdraw (1136 x 640, one rasteriser thread): rally frame %.2f ms (%u draw calls), one "
                "full-screen quad after a colour clear %.2f ms, ratio %.2f (goal <= 1.2); the frame with colour and "
                "stencil cleared as before %.2f ms (ratio %.2f)\n",
                frameMs, calls, quadMs, frameMs / quadMs, clearedMs, clearedMs / quadMs);
    std::vector<engine::Node*> children(match->getChildren().begin(), match->getChildren().end());
    for (int layer = 0; layer < kLayers; ++layer) {
        std::vector<engine::Node*> hidden;
        for (engine::Node* c : children)
            if (layerOf(c) == layer && c->isVisible()) hidden.push_back(c);
        for (engine::Node* c : hidden) c->setVisible(false);
        const double without = msPerDraw([&] { drawNode(renderer, scene, view); });
        for (engine::Node* c : hidden) c->setVisible(true);
        std::printf("  %-17s %5.2f ms (%4.1f%% of the frame, %4.2f full-screen quads), %zu nodes\n",
                    kLayerNames[layer], frameMs - without, 100.0 * (frameMs - without) / frameMs,
                    (frameMs - without) / quadMs, hidden.size());
    }
    quad->release();
    director->resume();
    return 0;
}
