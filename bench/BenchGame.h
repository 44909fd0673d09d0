// BenchGame.h: the process set up for a benchmark as a headless host would: the generated
// resources, a writable directory of its own (removed at the end), a window of the given size
// fitted show-all, silent sound, English, logging silenced.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <stdlib.h>

#include "app/GameApp.h"
#include "services/InterNational.h"
#include "data/PublicData.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/core/Log.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SoundPlayer.h"

struct BenchGame {
    BenchGame(float width, float height, const char* name) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string("rallyhawk-") + name + "-XXXXXX")).string();
        if (mkdtemp(pattern.data())) writable = pattern + "/";
        engine::setLogQuiet(true);
        engine::FileUtils::getInstance().setSearchPaths({RALLYHAWK_RESOURCES_DIR});
        engine::FileUtils::getInstance().setWritablePath(writable);
        view = std::make_unique<engine::GLView>(engine::Size(width, height));
        view->setDesignResolutionSize(width, height, engine::ResolutionPolicy::ShowAll);
        engine::Director::getInstance()->setOpenGLView(view.get());
        g_winSize = engine::Director::getInstance()->getWinSize();
        engine::SoundPlayer::getInstance().setBackend(std::make_unique<engine::RecordingAudioBackend>());
        InterNational::getInstance()->setFileHead("EN_");
    }
    ~BenchGame() {
        engine::Director::getInstance()->reset();
        PublicData::deleteMe();
        engine::Director::getInstance()->setOpenGLView(nullptr);
        std::error_code ec;
        if (!writable.empty()) std::filesystem::remove_all(writable, ec);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    // False when no writable directory could be made.
    bool ok() const { return !writable.empty(); }

    std::string writable;
    std::unique_ptr<engine::GLView> view;
};
