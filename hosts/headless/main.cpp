// main.cpp: rallyhawk-headless, the game with no window, sound device or SDL, for targets on
// which only the game itself is built: the aarch64 build (run under qemu) and the
// WebAssembly build (run under node) replay a recording here, which shows that a match is the
// same on every target. It plays a replay exactly as the desktop host does headless: the same
// seeding, the same temporary data directory, the same fixed frames of 1/60 s, the same
// report and exit statuses (docs/replay.md).
//
// Usage: rallyhawk-headless --replay FILE [--resources DIR]
//   0 the match ended as recorded; 3 it went another way; 64 bad usage; 65 the file is refused.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/GameLaunch.h"
#include "engine/core/Director.h"
#include "engine/core/Language.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/render/Texture2D.h"
#include "hosts/desktop/DesktopActivity.h"
#include "hosts/desktop/ReplayFile.h"
#include "services/Audio.h"

namespace {

constexpr float kFixedDelta = 1.f / 60.f;

std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// The build tree's resources (two levels up from the program), else an installed tree's.
std::string defaultResources(const char* argv0) {
    const std::filesystem::path here = std::filesystem::path(argv0).parent_path();
    for (const std::filesystem::path& candidate : {here / "../../Resources", here / "../share/rallyhawk"})
        if (std::filesystem::exists(candidate / "HeroPhysics.plist")) return candidate.string();
    return (here / "../../Resources").string();
}

int usage() {
    std::fprintf(stderr, "usage: rallyhawk-headless --replay FILE [--resources DIR]\n");
    return 64;
}

}  // namespace

int main(int argc, char** argv) {
    std::string replayFile;
    std::string resources;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--replay") == 0 && i + 1 < argc) replayFile = argv[++i];
        else if (std::strcmp(argv[i], "--resources") == 0 && i + 1 < argc) resources = argv[++i];
        else return usage();
    }
    if (replayFile.empty()) return usage();
    if (resources.empty()) resources = defaultResources(argv[0]);
    engine::setLogVerbose(false);

    MatchRecording recording;
    std::string error;
    if (!ReplayFile::load(replayFile, RALLYHAWK_VERSION, recording, error)) {
        std::fprintf(stderr, "rallyhawk: cannot replay %s\n", error.c_str());
        return 65;
    }
    // A data directory of its own, removed at the end.
    std::string base = engine::FileUtils::temporaryDirectory() + "/rallyhawk-replay-XXXXXX";
    std::vector<char> name(base.begin(), base.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) {
        std::fprintf(stderr, "rallyhawk: cannot replay: no temporary directory (%s)\n", base.c_str());
        return 65;
    }
    const std::string dataDir = name.data();

    GameLaunch::seedRun(recording.seed);
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setSearchPaths({withSlash(resources)});
    files.setWritablePath(withSlash(dataDir));
    engine::setCurrentLanguage(engine::LanguageType::English);
    auto activity = std::make_unique<DesktopActivity>();
    PlatformActivity::setCurrent(activity.get());
    engine::Texture2D::setDecodeOnDemand(true);

    GameLaunch::Recorder setup;
    setup.mode = GameLaunch::RecorderMode::Replay;
    setup.replay = recording;
    GameLaunch::configureRecorder(std::move(setup));

    engine::GLView view(engine::Size(static_cast<float>(recording.width), static_cast<float>(recording.height)));
    engine::GLView::setSharedOpenGLView(&view);
    auto app = std::make_unique<GameApp>();
    app->applicationDidFinishLaunching();
    engine::Director* director = engine::Director::getInstance();
    GameLaunch::Match match;
    match.user = recording.user;
    match.opponent = recording.opponent;
    match.autoplay = recording.autoplay;
    match.botSeed = recording.botSeed;
    match.versus = recording.versus;
    GameLaunch::startMatch(match);
    // As the desktop host does headless: it ends a second after the replay does.
    int framesAfter = 0;
    for (int frame = 0; frame < 60 * 60 * 60; ++frame) {
        GameLaunch::beforeFrame();
        GameLaunch::frameStarts();
        director->mainLoop(kFixedDelta);
        if (director->isEnding()) break;
        if (GameLaunch::replayOutcome().ended && ++framesAfter >= 60) break;
    }
    director->reset();
    app.reset();
    engine::GLView::setSharedOpenGLView(nullptr);
    Audio::destroyInstance();
    PlatformActivity::setCurrent(nullptr);
    activity.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);

    const GameLaunch::ReplayOutcome outcome = GameLaunch::replayOutcome();
    GameLaunch::configureRecorder(GameLaunch::Recorder());
    if (!outcome.ended) {
        std::fprintf(stdout, "replay: stopped before the end of the recording\n");
        return 3;
    }
    if (outcome.diverged) {
        std::fprintf(stderr, "rallyhawk: %s\n", outcome.message.c_str());
        return 3;
    }
    std::fprintf(stdout, "%s\n", outcome.message.c_str());
    return 0;
}
