// DesktopWindowTest.cpp: the desktop window as a player meets it. Fullscreen (at start or
// by F11) shows the whole court letterboxed, HUD in view, no unpainted band; after a resize
// the same, and a click at a button's place on the resized window presses it; the greeting
// bubbles and the round banner read at every design resolution in both languages; an
// offscreen run's memory does not grow with its frame count.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "Picture.h"
#include "support/TestSupport.h"

#ifdef RALLYHAWK_HOST_BINARY

namespace {

using screenshottest::Picture;
using screenshottest::loadPng;

bool haveDisplay() { return std::getenv("DISPLAY") && *std::getenv("DISPLAY"); }

// Runs the host in a window (the test run's X server, else SDL's offscreen driver).
int runHost(const std::string& args) {
    const std::string env = haveDisplay() ? "" : "SDL_VIDEODRIVER=offscreen ";
    const std::string cmd = env + "SDL_AUDIODRIVER=dummy MESA_GLES_VERSION_OVERRIDE=2.0 " RALLYHAWK_HOST_BINARY " " +
                            args + " > /dev/null 2>&1";
    return std::system(cmd.c_str());
}

// The game's design resolution for a frame (the first of the table whose shape the frame fits).
void designFor(int w, int h, float& dw, float& dh) {
    const float table[4][2] = {{1024, 768}, {960, 640}, {1066, 640}, {1136, 640}};
    const float r = static_cast<float>(w) / h;
    for (const auto& e : table)
        if (r <= e[0] / e[1] + 0.01f) {
            dw = e[0];
            dh = e[1];
            return;
        }
    dw = 1136;
    dh = 640;
}

// The show-all fit of a design area into a picture: scale and the viewport's origin in
// picture pixels (origin top-left).
struct Fit {
    float scale, x, y, w, h;
    Fit(const Picture& p, float dw, float dh) {
        scale = std::min(p.w / dw, p.h / dh);
        w = dw * scale;
        h = dh * scale;
        x = (p.w - w) / 2;
        y = (p.h - h) / 2;
    }
    // A design point (origin bottom-left) to picture pixels.
    int px(float designX) const { return static_cast<int>(x + designX * scale); }
    int py(float designY) const { return static_cast<int>(y + h - designY * scale); }
};

bool black(const unsigned char* c) { return c[0] <= 8 && c[1] <= 8 && c[2] <= 8; }

// The letterbox: black outside the fitted area, painted right up to its edges inside, and
// nowhere a band the game did not paint.
void expectLetterboxed(const Picture& p, float dw, float dh) {
    const Fit fit(p, dw, dh);
    int wrongBand = 0, bandPixels = 0;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const bool inside = x >= fit.x - 1 && x < fit.x + fit.w + 1 && y >= fit.y - 1 && y < fit.y + fit.h + 1;
            if (inside) continue;
            ++bandPixels;
            if (!black(p.at(x, y))) ++wrongBand;
        }
    EXPECT_EQ(wrongBand, 0) << "of " << bandPixels << " border pixels";
    // The four edges just inside the fitted area carry the game's picture.
    auto paintedShare = [&](bool row, int fixed) {
        int painted = 0, total = 0;
        const int from = row ? static_cast<int>(fit.x) + 2 : static_cast<int>(fit.y) + 2;
        const int to = row ? static_cast<int>(fit.x + fit.w) - 2 : static_cast<int>(fit.y + fit.h) - 2;
        for (int i = from; i < to; ++i) {
            const unsigned char* c = row ? p.at(i, fixed) : p.at(fixed, i);
            ++total;
            if (!black(c)) ++painted;
        }
        return total ? static_cast<double>(painted) / total : 0.0;
    };
    EXPECT_GT(paintedShare(true, static_cast<int>(fit.y) + 2), 0.9);
    EXPECT_GT(paintedShare(true, static_cast<int>(fit.y + fit.h) - 3), 0.9);
    EXPECT_GT(paintedShare(false, static_cast<int>(fit.x) + 2), 0.9);
    EXPECT_GT(paintedShare(false, static_cast<int>(fit.x + fit.w) - 3), 0.9);
    // No white band anywhere (what an undrawn part of the window shows).
    for (int y = 0; y < p.h; y += 4) {
        int white = 0;
        for (int x = 0; x < p.w; ++x)
            if (p.at(x, y)[0] == 255 && p.at(x, y)[1] == 255 && p.at(x, y)[2] == 255) ++white;
        ASSERT_LT(white, p.w / 2) << "row " << y;
    }
}

// The design position of the node showing `frame` in a scene dump.
bool framePosition(const std::string& dump, const std::string& frame, float& wx, float& wy) {
    const size_t at = dump.find("\"frame\":\"" + frame + "\"");
    if (at == std::string::npos) return false;
    const size_t x = dump.rfind("\"wx\":", at), y = dump.rfind("\"wy\":", at);
    if (x == std::string::npos || y == std::string::npos) return false;
    wx = std::strtof(dump.c_str() + x + 5, nullptr);
    wy = std::strtof(dump.c_str() + y + 5, nullptr);
    return true;
}

// The HUD's pause button is drawn where the fit puts it: its centre is its blue.
void expectPauseButtonInView(const Picture& p, const std::string& dump, float dw, float dh) {
    float wx = 0, wy = 0;
    ASSERT_TRUE(framePosition(dump, "game_btn_pause.png", wx, wy));
    const Fit fit(p, dw, dh);
    const int x = fit.px(wx), y = fit.py(wy);
    ASSERT_TRUE(x >= 0 && y >= 0 && x < p.w && y < p.h) << x << "," << y;
    const unsigned char* c = p.at(x, y);
    EXPECT_GT(c[2], c[0] + 40) << "pause button centre " << int(c[0]) << "," << int(c[1]) << "," << int(c[2]);
}

TEST(DesktopWindowTest, FullscreenShowsTheWholeCourtLetterboxed) {
    if (!haveDisplay()) GTEST_SKIP() << "needs an X server (the test run's Xvfb)";
    testsupport::TempDir dir;
    // Started fullscreen, then F11 back to the window and F11 into fullscreen again.
    testsupport::writeFile(dir.file("run.txt"), "150 shot " + dir.file("start.png") + "\n150 dump " +
                                                    dir.file("start.json") + "\n151 keyboard F11 down\n" +
                                                    "160 shot " + dir.file("window.png") + "\n" +
                                                    "161 keyboard F11 down\n170 shot " + dir.file("again.png") + "\n");
    ASSERT_EQ(runHost("--fullscreen --match 0:1 --script " + dir.file("run.txt") + " --data " + dir.path()), 0);
    Picture start, window, again;
    ASSERT_TRUE(loadPng(dir.file("start.png"), start));
    ASSERT_TRUE(loadPng(dir.file("window.png"), window));
    ASSERT_TRUE(loadPng(dir.file("again.png"), again));
    // The screen is larger than the game's 1136 x 640 window.
    EXPECT_TRUE(start.w > 1136 || start.h > 640) << start.w << "x" << start.h;
    EXPECT_EQ(window.w, 1136);
    EXPECT_EQ(window.h, 640);
    EXPECT_EQ(again.w, start.w);
    EXPECT_EQ(again.h, start.h);
    // The design resolution is chosen once, from the first frame: the screen's.
    float dw = 0, dh = 0;
    designFor(start.w, start.h, dw, dh);
    for (const Picture* p : {&start, &window, &again}) {
        SCOPED_TRACE(std::to_string(p->w) + "x" + std::to_string(p->h));
        expectLetterboxed(*p, dw, dh);
        expectPauseButtonInView(*p, testsupport::readFile(dir.file("start.json")), dw, dh);
    }
}

TEST(DesktopWindowTest, AfterAResizeTheFitFollowsAndAClickPressesTheButtonThere) {
    testsupport::TempDir dir;
    // Design 1136 x 640 in an 800 x 600 window: scale 800/1136, 74.6 pixels above and below.
    // The control-mode toggle (enabled once the round has started) sits at (1036, 460).
    const float s = 800.f / 1136.f;
    const int clickX = static_cast<int>(1036 * s), clickY = static_cast<int>(600 - ((600 - 640 * s) / 2 + 460 * s));
    testsupport::writeFile(dir.file("run.txt"), "5 resize 800 600\n170 dump " + dir.file("before.json") + "\n171 shot " +
                                                    dir.file("resized.png") + "\n175 click " + std::to_string(clickX) +
                                                    " " + std::to_string(clickY) + "\n180 dump " +
                                                    dir.file("after.json") + "\n");
    ASSERT_EQ(runHost("--match 0:1 --script " + dir.file("run.txt") + " --data " + dir.path()), 0);
    Picture p;
    ASSERT_TRUE(loadPng(dir.file("resized.png"), p));
    EXPECT_EQ(p.w, 800);
    EXPECT_EQ(p.h, 600);
    const std::string before = testsupport::readFile(dir.file("before.json"));
    expectLetterboxed(p, 1136, 640);
    expectPauseButtonInView(p, before, 1136, 640);
    // The toggle shows its other state after the click.
    float x = 0, y = 0;
    EXPECT_TRUE(framePosition(before, "controlbtn2.png", x, y));
    EXPECT_FALSE(framePosition(before, "controlbtn1.png", x, y));
    const std::string after = testsupport::readFile(dir.file("after.json"));
    EXPECT_TRUE(framePosition(after, "controlbtn1.png", x, y));
    EXPECT_FALSE(framePosition(after, "controlbtn2.png", x, y));
}

// Relative luminance of an sRGB colour.
double luminance(const unsigned char* c) {
    auto lin = [](unsigned char v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c[0]) + 0.7152 * lin(c[1]) + 0.0722 * lin(c[2]);
}

// The contrast of a text box: its brightest against its darkest tenth (percentiles, so a
// few antialiased pixels do not decide), as (L1 + 0.05) / (L2 + 0.05).
double textContrast(const Picture& p, const Fit& fit, float cx, float cy, float halfW, float halfH) {
    std::vector<double> l;
    for (int y = fit.py(cy + halfH); y <= fit.py(cy - halfH); ++y)
        for (int x = fit.px(cx - halfW); x <= fit.px(cx + halfW); ++x)
            if (x >= 0 && y >= 0 && x < p.w && y < p.h) l.push_back(luminance(p.at(x, y)));
    if (l.size() < 20) return 0;
    std::sort(l.begin(), l.end());
    const double dark = l[l.size() / 10], bright = l[l.size() * 9 / 10];
    return (bright + 0.05) / (dark + 0.05);
}

TEST(DesktopWindowTest, GreetingBubblesAndRoundBannerReadAtEveryResolutionInBothLanguages) {
    // Frame 50: the banner is open. Frame 112: the banner is gone, the bubbles not yet fading.
    for (const char* size : {"1024x768", "960x640", "1066x640", "1136x640"})
        for (const char* lang : {"en", "zh"}) {
            SCOPED_TRACE(std::string(size) + " " + lang);
            testsupport::TempDir dir;
            ASSERT_EQ(runHost(std::string("--match 0:1 --frames 114 --size ") + size + " --lang " + lang +
                              " --shot-at 50:" + dir.file("banner.png") + " --shot-at 112:" + dir.file("bubbles.png") +
                              " --data " + dir.path()),
                      0);
            Picture banner, bubbles;
            ASSERT_TRUE(loadPng(dir.file("banner.png"), banner));
            ASSERT_TRUE(loadPng(dir.file("bubbles.png"), bubbles));
            float dw = 0, dh = 0;
            designFor(banner.w, banner.h, dw, dh);
            const Fit fit(banner, dw, dh);
            // "Round 1" in the middle of the band at the window's centre.
            EXPECT_GT(textContrast(banner, fit, dw / 2, dh / 2, 90, 16), 3.0) << "round banner";
            // Each greeting's words, 10 points above its bubble's middle.
            EXPECT_GT(textContrast(bubbles, fit, dw / 2 - 200, 310, 55, 9), 3.0) << "player 1's greeting";
            EXPECT_GT(textContrast(bubbles, fit, dw / 2 + 200, 310, 55, 9), 3.0) << "player 2's greeting";
        }
}

// Peak resident memory (KB) of one host run, from its own resource usage.
long peakMemoryKb(const std::string& args) {
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 1);
        const std::string cmd = "exec " RALLYHAWK_HOST_BINARY " " + args + " > /dev/null 2>&1";
        execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return usage.ru_maxrss;
}

TEST(DesktopWindowTest, OffscreenMemoryDoesNotGrowWithTheFrameCount) {
    // Unbounded, the driver queued about half a megabyte a frame: 600 frames would add
    // nearly 300 MB to a run of about 160 MB.
    testsupport::TempDir dir;
    const std::string common = "--match 0:1 --autoplay --seed 3 --data " + dir.path() + " --frames ";
    const long one = peakMemoryKb(common + "1");
    const long many = peakMemoryKb(common + "600");
    ASSERT_GT(one, 0);
    ASSERT_GT(many, 0);
    EXPECT_LE(static_cast<double>(many) / one, 1.25) << one << " KB after 1 frame, " << many << " KB after 600";
}

TEST(DesktopWindowTest, FrameTimesHoldOneLineForEveryFrameWithItsScreen) {
    testsupport::TempDir dir;
    ASSERT_EQ(runHost("--match 0:1 --frames 40 --data " + dir.path() + " --frame-times " + dir.file("times.txt")), 0);
    std::istringstream in(testsupport::readFile(dir.file("times.txt")));
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "# frame screen frame_ms update_ms draw_ms present_ms gap_ms");
    int expected = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        int frame = -1;
        std::string screen;
        double total = -1, update = -1, draw = -1, present = -1, gap = -2;
        ASSERT_TRUE(fields >> frame >> screen >> total >> update >> draw >> present >> gap) << line;
        EXPECT_EQ(frame, expected) << line;
        // The frame holds its three parts; the gap since the last frame holds the frame.
        EXPECT_GE(update, 0.0);
        EXPECT_GE(draw, 0.0);
        EXPECT_GE(present, 0.0);
        EXPECT_GE(total + 0.01, update + draw + present) << line;
        if (frame == 0) {
            EXPECT_EQ(gap, -1.0);
        } else {
            EXPECT_GE(gap + 0.01, total) << line;
        }
        if (frame == 39) {
            EXPECT_EQ(screen, "GameScene");
        }
        ++expected;
    }
    EXPECT_EQ(expected, 40);
    // A file that cannot be written stops the run before a window opens.
    EXPECT_EQ(WEXITSTATUS(runHost("--frames 1 --data " + dir.path() + " --frame-times " + dir.file("none/times.txt"))),
              64);
}

}  // namespace

#endif
