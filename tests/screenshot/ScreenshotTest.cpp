// ScreenshotTest.cpp: the desktop host draws the renderer's test scene at every design
// resolution and the small 320 x 240 frame; the screenshots have the window's size, are not
// blank, the greyed sprite is grey while its coloured neighbour is not, and the mask's hole
// shows the scene undimmed.
#include <gtest/gtest.h>


#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "Picture.h"
#include "support/TestSupport.h"

#ifdef RALLYHAWK_HOST_BINARY

namespace {

using screenshottest::Picture;
using screenshottest::loadPng;

// Runs the host; returns its exit status.
int runHost(const std::string& args) {
    std::string env = std::getenv("DISPLAY") ? "" : "SDL_VIDEODRIVER=offscreen ";
    const std::string cmd = env + "SDL_AUDIODRIVER=dummy MESA_GLES_VERSION_OVERRIDE=2.0 " RALLYHAWK_HOST_BINARY " " +
                            args + " > /dev/null 2>&1";
    return std::system(cmd.c_str());
}

// The share of pixels in a box around a design point whose channels agree within 6.
double greyShare(const Picture& p, float designX, float designY, float designW, float designH) {
    // Show-all: scale and letterbox of this frame.
    const float scale = std::min(p.w / designW, p.h / designH);
    const float ox = (p.w - designW * scale) / 2, oy = (p.h - designH * scale) / 2;
    const int cx = static_cast<int>(ox + designX * scale);
    const int cy = static_cast<int>(p.h - (oy + designY * scale));
    const int r = std::max(2, static_cast<int>(8 * scale));
    int grey = 0, total = 0;
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x) {
            if (x < 0 || y < 0 || x >= p.w || y >= p.h) continue;
            const unsigned char* px = p.at(x, y);
            ++total;
            if (std::abs(px[0] - px[1]) <= 6 && std::abs(px[1] - px[2]) <= 6) ++grey;
        }
    return total ? static_cast<double>(grey) / total : 0.0;
}

TEST(ScreenshotTest, TestSceneDrawsAtEveryResolution) {
    struct Case {
        int w, h;
        float designW, designH;
    };
    const Case cases[] = {{1136, 640, 1136, 640}, {960, 640, 960, 640}, {1024, 768, 1024, 768},
                          {1066, 640, 1066, 640}, {320, 240, 1024, 768}, {1280, 720, 1136, 640}};
    testsupport::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const std::string shot = dir.file("shot.png");
        const std::string size = std::to_string(c.w) + "x" + std::to_string(c.h);
        ASSERT_EQ(runHost("--test-scene --size " + size + " --frames 4 --shot-at 2:" + shot + " --data " + dir.path() +
                          " --resources " + testsupport::resourcesDir()),
                  0);
        Picture p;
        ASSERT_TRUE(loadPng(shot, p));
        EXPECT_EQ(p.w, c.w);
        EXPECT_EQ(p.h, c.h);
        // Not blank: many distinct colours.
        std::set<uint32_t> colours;
        for (size_t i = 0; i < p.rgba.size(); i += 4 * 7)
            colours.insert(p.rgba[i] | p.rgba[i + 1] << 8 | p.rgba[i + 2] << 16);
        EXPECT_GT(colours.size(), 200u);
        // The greyed figure (x 50%, y 62%) is grey; the plain one beside it (18%) is not.
        EXPECT_GT(greyShare(p, c.designW * 0.5f, c.designH * 0.62f, c.designW, c.designH), 0.95);
        EXPECT_LT(greyShare(p, c.designW * 0.18f, c.designH * 0.62f, c.designW, c.designH), 0.6);
        std::remove(shot.c_str());
    }
}

TEST(ScreenshotTest, MaskDimsAroundItsHoleOnly) {
    testsupport::TempDir dir;
    const std::string shot = dir.file("mask.png");
    ASSERT_EQ(runHost("--test-scene --size 1136x640 --frames 3 --shot-at 1:" + shot + " --data " + dir.path() +
                      " --resources " + testsupport::resourcesDir()),
              0);
    Picture p;
    ASSERT_TRUE(loadPng(shot, p));
    auto brightness = [&](int x, int y) {
        const unsigned char* px = p.at(x, 640 - 1 - y);
        return px[0] + px[1] + px[2];
    };
    // The hole's centre (82%, 30%) against a point of the same floor just outside the hole.
    const int hx = static_cast<int>(1136 * 0.82f), hy = static_cast<int>(640 * 0.3f);
    EXPECT_GT(brightness(hx, hy), 2 * brightness(hx + 90, hy));
}

TEST(ScreenshotTest, SkillSheetShowsTenDifferentCourtPictures) {
    testsupport::TempDir dir;
    const std::string sheet = dir.file("skills.png");
    ASSERT_EQ(runHost("--size 1136x640 --seed 4 --skill-sheet " + sheet + " --data " + dir.path() + " --resources " +
                      testsupport::resourcesDir()),
              0);
    Picture p;
    ASSERT_TRUE(loadPng(sheet, p));
    // Five halved frames to a row, two rows, 8 pixels apart and around.
    ASSERT_EQ(p.w, 5 * 568 + 6 * 8);
    ASSERT_EQ(p.h, 2 * 320 + 3 * 8);
    // Each tile is a drawn court (many colours), and no two tiles are the same picture.
    std::vector<std::vector<unsigned char>> tiles;
    for (int t = 0; t < 10; ++t) {
        const int left = 8 + (t % 5) * 576, top = 8 + (t / 5) * 328;
        std::vector<unsigned char> tile;
        std::set<int> colours;
        for (int y = top; y < top + 320; ++y)
            for (int x = left; x < left + 568; ++x) {
                const unsigned char* px = p.at(x, y);
                tile.insert(tile.end(), px, px + 3);
                colours.insert((px[0] >> 4) << 8 | (px[1] >> 4) << 4 | (px[2] >> 4));
            }
        EXPECT_GT(colours.size(), 200u) << "tile " << t;
        for (size_t other = 0; other < tiles.size(); ++other) EXPECT_NE(tiles[other], tile) << other << " and " << t;
        tiles.push_back(std::move(tile));
    }
}

}  // namespace

#endif
