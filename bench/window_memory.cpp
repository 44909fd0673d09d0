// window_memory.cpp: the peak memory of a window's session over start-up, the menus and two
// matches, against the memory at the first menu measured in the same run, with the largest
// parts at the peak.
//
// The game runs as the desktop window runs it, drawing every frame through the GL ES 2 backend
// into an offscreen EGL surface (Mesa's software GL keeps its own copy of every uploaded
// texture, as a window's driver does): the start-up loading screen to the main menu, the
// character selection through its loading screen, a seeded match played by the bot to its end,
// back to the selection, a second match, back to the selection again. The resident memory
// (VmRSS) is read every frame. Printed: the resident memory at the first menu (the baseline),
// the peak and where it happened as a ratio of the baseline, the memory at the second and third
// visit of the selection against the first (goal: within 1.1), and the peak's largest parts:
// decoded pixels kept in memory, textures the GL backend holds, and the five largest pictures in
// the texture cache.
#include <algorithm>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <GLES2/gl2.h>

#include "BenchGame.h"
#include "EglPbuffer.h"
#include "engine/core/Director.h"
#include "engine/io/UserDefault.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gl/GLRenderer.h"
#include "match/GameScene.h"
#include "screens/LoadRes.h"
#include "screens/LoadingType.h"
#include "screens/MatchStarter.h"
#include "Shared/GameRandom.h"

namespace {

constexpr int kWidth = 1136, kHeight = 640;
constexpr float kDt = 1.f / 60.f;

// Resident memory of this process now, bytes.
size_t residentBytes() {
    std::ifstream in("/proc/self/statm");
    size_t pages = 0, resident = 0;
    in >> pages >> resident;
    return resident * 4096;
}

// Whether a node of the class is anywhere under `node`.
bool contains(engine::Node* node, const std::string& className) {
    if (!node) return false;
    if (className == node->className()) return true;
    for (engine::Node* child : node->getChildren())
        if (contains(child, className)) return true;
    return false;
}

struct Peak {
    size_t rss = 0;
    std::string phase;
    size_t decoded = 0, gl = 0;
    std::vector<std::pair<std::string, size_t>> largest;
};

class Session {
public:
    explicit Session(engine::Renderer& renderer) : renderer_(renderer) {}

    // Frames until `done` says so (at most `limit`), every frame's memory looked at.
    bool stepUntil(const std::string& phase, int limit, const std::function<bool()>& done) {
        engine::Director* director = engine::Director::getInstance();
        for (int i = 0; i < limit; ++i) {
            director->mainLoop(kDt);
            // As the host ends an offscreen frame: the GL queue bounded.
            glFinish();
            sample(phase);
            if (done()) return true;
        }
        std::fprintf(stderr, "window_memory: %s did not finish in %d frames\n", phase.c_str(), limit);
        return false;
    }
    // Frames until the running scene shows a node of the class, then a second more.
    bool reach(const std::string& phase, const std::string& className, int limit = 60 * 20) {
        engine::Director* director = engine::Director::getInstance();
        if (!stepUntil(phase, limit, [&] { return contains(director->getRunningScene(), className); })) return false;
        int settle = 60;
        return stepUntil(phase, 61, [&] { return --settle <= 0; });
    }
    const Peak& peak() const { return peak_; }

private:
    void sample(const std::string& phase) {
        const size_t rss = residentBytes();
        if (rss <= peak_.rss) return;
        peak_.rss = rss;
        peak_.phase = phase;
        peak_.decoded = engine::Texture2D::decodedBytesAlive();
        peak_.gl = renderer_.residentTextureBytes();
        peak_.largest = engine::TextureCache::getInstance()->textureSizes();
        std::sort(peak_.largest.begin(), peak_.largest.end(),
                  [](const auto& a, const auto& b) { return a.second > b.second; });
        if (peak_.largest.size() > 5) peak_.largest.resize(5);
    }

    engine::Renderer& renderer_;
    Peak peak_;
};

double mib(size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

}  // namespace

int main() {
    gltest::EglPbuffer context;
    if (!context.create(kWidth, kHeight)) {
        std::printf("window_memory: no offscreen GL ES 2 context (%s)\n", context.error().c_str());
        return 0;
    }
    BenchGame game(static_cast<float>(kWidth), static_cast<float>(kHeight), "memory");
    if (!game.ok()) return 1;
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(std::make_unique<engine::GLRenderer>());
    engine::Renderer& renderer = *director->getRenderer();
    engine::UserDefault::getInstance().setBoolForKey("tutorial", false);
    GameRandom::seedAll(7);
    Session session(renderer);

    auto selection = [&](const char* phase) {
        director->replaceScene(LoadRes::scene(LOADING_SELECT));
        return session.reach(phase, "ChoosePlayer");
    };
    auto match = [&](const char* phase, unsigned seed) {
        director->replaceScene(MatchStarter::scene(3, 5, true, seed));
        return session.stepUntil(phase, 60 * 60 * 15, [] { return MatchStarter::isMatchOver(); });
    };

    engine::Scene* first = engine::Scene::create();
    first->addChild(LoadRes::create(LOADING_START));
    director->runWithScene(first);
    if (!session.reach("start-up", "WelcomeScreen")) return 1;
    const size_t menu = residentBytes();
    if (!selection("first selection")) return 1;
    const size_t select1 = residentBytes();
    const size_t pictures1 = engine::Texture2D::decodedBytesAlive() + renderer.residentTextureBytes();
    if (!match("first match", 7) || !selection("second selection")) return 1;
    const size_t select2 = residentBytes();
    const size_t pictures2 = engine::Texture2D::decodedBytesAlive() + renderer.residentTextureBytes();
    if (!match("second match", 8) || !selection("third selection")) return 1;
    const size_t select3 = residentBytes();
    const size_t pictures3 = engine::Texture2D::decodedBytesAlive() + renderer.residentTextureBytes();

    const Peak& p = session.peak();
    std::printf("window_memory (1136 x 640, GL ES 2 offscreen): first menu %.1f MiB (baseline)\n", mib(menu));
    std::printf("  peak %.1f MiB during the %s, %.2f x the first menu\n", mib(p.rss), p.phase.c_str(),
                static_cast<double>(p.rss) / static_cast<double>(menu));
    std::printf("  selection: first %.1f MiB, after one match %.1f MiB (%.2f), after two %.1f MiB (%.2f) (goal <= 1.1)\n",
                mib(select1), mib(select2), static_cast<double>(select2) / static_cast<double>(select1), mib(select3),
                static_cast<double>(select3) / static_cast<double>(select1));
    std::printf("  of it pictures (decoded and in GL): %.1f MiB, %.1f MiB, %.1f MiB\n", mib(pictures1), mib(pictures2),
                mib(pictures3));
    std::printf("  at the peak: decoded pixels %.1f MiB, textures held by the GL backend %.1f MiB\n", mib(p.decoded),
                mib(p.gl));
    for (const auto& [key, bytes] : p.largest) std::printf("    %-28s %6.1f MiB\n", key.c_str(), mib(bytes));
    return 0;
}
