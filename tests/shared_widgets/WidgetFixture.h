// WidgetFixture.h: a fresh running scene and made-up pictures in the frame and texture
// caches for the shared widget tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "support/SceneTestHelpers.h"
#include "support/TestSupport.h"

class WidgetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The generated resources: labels find their default font there.
        savedSearchPaths_ = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().setSearchPaths({testsupport::resourcesDir()});
        scene = testsupport::runFreshScene();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        for (const std::string& key : textureKeys_) engine::TextureCache::getInstance()->removeTextureForKey(key);
        engine::FileUtils::getInstance().setSearchPaths(savedSearchPaths_);
    }

    static engine::Texture2D* texture(int w, int h) {
        return engine::Texture2D::createWithPixels(std::vector<uint8_t>(static_cast<size_t>(w * h * 4), 255), w, h);
    }
    // A w x h frame cached under `name`.
    static void addFrame(const std::string& name, int w, int h) {
        engine::SpriteFrame* frame =
            engine::SpriteFrame::createWithTexture(texture(w, h), engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
    }
    // A w x h texture cached under `key`.
    void addTexture(const std::string& key, int w, int h) {
        engine::TextureCache::getInstance()->addTexture(texture(w, h), key);
        textureKeys_.push_back(key);
    }

    engine::Scene* scene = nullptr;

private:
    std::vector<std::string> textureKeys_;
    std::vector<std::string> savedSearchPaths_;
};
