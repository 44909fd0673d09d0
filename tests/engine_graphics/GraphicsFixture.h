// GraphicsFixture.h: what the graphics tests share: a resource folder of their own with
// generated pictures, clean caches, and a recording null renderer that draws one node.
#pragma once

#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/nodes/Node.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "support/TestSupport.h"

namespace graphics_test {

using PixelFn = std::function<void(int x, int y, unsigned char rgba[4])>;

// Writes a PNG of straight-alpha pixels; `fill` gives each pixel (rows from the top).
inline bool writePng(const std::string& path, int w, int h, const PixelFn& fill) {
    std::vector<unsigned char> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) fill(x, y, &px[(static_cast<size_t>(y) * static_cast<size_t>(w) + x) * 4]);
    return stbi_write_png(path.c_str(), w, h, 4, px.data(), w * 4) != 0;
}

inline PixelFn solid(unsigned char r, unsigned char g, unsigned char b, unsigned char a = 255) {
    return [=](int, int, unsigned char p[4]) {
        p[0] = r;
        p[1] = g;
        p[2] = b;
        p[3] = a;
    };
}

class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        savedPaths_ = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().setSearchPaths({dir_.path()});
        clearCaches();
    }
    void TearDown() override {
        engine::Texture2D::setDecodeOnDemand(false);
        clearCaches();
        engine::FileUtils::getInstance().setSearchPaths(savedPaths_);
        engine::Director::getInstance()->reset();
    }
    static void clearCaches() {
        engine::AutoreleasePool::current().drain();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::AutoreleasePool::current().drain();
    }
    // A file in the test's own resource folder.
    std::string file(const std::string& name) const { return dir_.file(name); }
    void copyData(const std::string& name) {
        testsupport::writeFile(file(name), testsupport::readFile(testsupport::testDataDir() + "graphics/" + name));
    }

    // Draws one node as the whole scene of a 960 x 640 frame and returns the draw calls.
    // Every draw is also counted by a renderer that builds no geometry (as headless frames
    // are), whose figures must be the recording one's exactly.
    const std::vector<engine::NullRenderer::DrawCall>& draw(engine::Node* node) {
        drawInto(counting_, node);
        renderer_.setRecording(true);
        drawInto(renderer_, node);
        expectSameFigures(counting_.lastFrameStats(), renderer_.lastFrameStats());
        return renderer_.lastFrameCalls();
    }
    static void drawInto(engine::Renderer& renderer, engine::Node* node) {
        renderer.beginFrame(engine::Size(960, 640), engine::Rect(0, 0, 960, 640), engine::Size(960, 640),
                            engine::Color4F(0, 0, 0, 1));
        node->visit(&renderer, engine::AffineTransform::identity());
        renderer.endFrame();
    }
    static void expectSameFigures(const engine::Renderer::FrameStats& counted,
                                  const engine::Renderer::FrameStats& built) {
        EXPECT_EQ(counted.drawCalls, built.drawCalls) << "counted without geometry";
        EXPECT_EQ(counted.triangles, built.triangles) << "counted without geometry";
        EXPECT_EQ(counted.vertices, built.vertices) << "counted without geometry";
        EXPECT_EQ(counted.textureSwitches, built.textureSwitches) << "counted without geometry";
        EXPECT_EQ(counted.submissions, built.submissions) << "counted without geometry";
    }

    testsupport::TempDir dir_;
    engine::NullRenderer renderer_;
    engine::NullRenderer counting_;  // never recording: builds no geometry
    std::vector<std::string> savedPaths_;
};

}  // namespace graphics_test
