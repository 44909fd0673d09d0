// ContentToolsTest.cpp: the content tools' shared plumbing: the rectangle packer never lets
// two boxes touch or leave the page and packs the game's atlases into textures no larger than
// the shelf packer it replaced (support/ShelfPacking.h); the content tool's command line
// refuses bad words clearly.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ToolOptions.h"
#include "common/RectPacker.h"
#include "common/Rng.h"
#include "engine/core/Value.h"
#include "support/ShelfPacking.h"
#include "support/TestSupport.h"

namespace {

using Box = RectPacker::Box;

// Each box with its margin lies inside the page, and no two such boxes share a pixel.
std::string packingProblem(const std::vector<Box>& boxes, int width, int height, int margin) {
    // Compares each box with those after it, so a pair is looked at once, and returns at the first
    // fault: a failing test names one box or pair by index even when more are wrong.
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Box& a = boxes[i];
        if (a.width <= 0 || a.height <= 0) continue;
        if (a.x - margin < 0 || a.y - margin < 0 || a.x + a.width + margin > width || a.y + a.height + margin > height)
            return "box " + std::to_string(i) + " leaves the page";
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& b = boxes[j];
            if (b.width <= 0 || b.height <= 0) continue;
            // Both boxes carry their own margin, hence the gap of twice the margin along at least
            // one axis. With margin 2, a box at x = 2 of width 10 ends at 12 and its right
            // neighbour may start at 16; at 15 the two margins would share a column.
            const bool apart = a.x + a.width + 2 * margin <= b.x || b.x + b.width + 2 * margin <= a.x ||
                               a.y + a.height + 2 * margin <= b.y || b.y + b.height + 2 * margin <= a.y;
            if (!apart) return "boxes " + std::to_string(i) + " and " + std::to_string(j) + " overlap";
        }
    }
    return "";
}

TEST(RectPacker, BoxesNeverOverlapNorLeaveThePage) {
    struct Case {
        const char* name;
        int count, minSide, maxSide, margin;
    } cases[] = {
        {"many small", 300, 4, 40, 2},
        {"few large", 12, 100, 400, 2},
        {"mixed, no margin", 150, 1, 200, 0},
        {"slivers", 80, 1, 300, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The generator is seeded afresh for each case, so adding or reordering cases does not
        // change the boxes of the others.
        Rng rng(7);
        std::vector<Box> boxes;
        for (int i = 0; i < c.count; ++i) {
            const bool tall = rng.uniform() < 0.5f;
            const int a = c.minSide + static_cast<int>(rng.next() % (c.maxSide - c.minSide + 1));
            // The division applies to the random part alone, so a side never drops below minSide:
            // for 4 to 40 a tall box is at most 4 + 36 / 4 = 13 wide, while its height still goes
            // up to 40.
            const int b = c.minSide + static_cast<int>(rng.next() % (c.maxSide - c.minSide + 1)) / (tall ? 4 : 1);
            boxes.push_back({tall ? b : a, tall ? a : b});
        }
        boxes.push_back({0, 10});  // no area: takes no room
        int w = 0, h = 0;
        // packSmallest places the boxes and gives the page it chose through w and h. The checks
        // below read both, so a failure ends the test here.
        ASSERT_TRUE(RectPacker::packSmallest(boxes, c.margin, 64, 4096, w, h));
        EXPECT_EQ(packingProblem(boxes, w, h, c.margin), "");
        // And the same boxes land in the same places every time.
        std::vector<Box> again = boxes;
        ASSERT_TRUE(RectPacker::pack(again, w, h, c.margin));
        for (size_t i = 0; i < boxes.size(); ++i) EXPECT_TRUE(again[i].x == boxes[i].x && again[i].y == boxes[i].y);
    }
    // With the margin of 2 each box needs 64 x 64. Two take 128 in a row or column, too much for
    // 100 x 100, and one alone fills the 64 x 64 page allowed in the second call.
    std::vector<Box> tooBig = {{60, 60}, {60, 60}};
    EXPECT_FALSE(RectPacker::pack(tooBig, 100, 100, 2));
    int w = 0, h = 0;
    EXPECT_FALSE(RectPacker::packSmallest(tooBig, 2, 64, 64, w, h));
}

TEST(RectPacker, TheGameAtlasesAreNoLargerThanOnShelves) {
    const std::string dir = testsupport::resourcesDir();
    // Every frame list at the top of the tree is an atlas the content tool packed.
    std::vector<std::string> atlases;
    // Only HeroPhysics is left out by name: any other plist put at this level is taken for an
    // atlas and must have frames and metadata. Subfolders are not entered.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".plist" && entry.path().stem() != "HeroPhysics")
            atlases.push_back(entry.path().stem().string());
    ASSERT_GE(atlases.size(), 10u);
    for (const std::string& atlas : atlases) {
        SCOPED_TRACE(atlas);
        const engine::ValueMap plist = engine::dictionaryFromFile(dir + atlas + ".plist");
        const engine::ValueMap& frames = engine::valueForKey(plist, "frames").asValueMap();
        const engine::ValueMap& meta = engine::valueForKey(plist, "metadata").asValueMap();
        ASSERT_FALSE(frames.empty());
        std::vector<Box> boxes;
        std::vector<std::pair<int, int>> sizes;
        for (const auto& [name, f] : frames) {
            const engine::ValueMap& frame = f.asValueMap();
            boxes.push_back({engine::valueForKey(frame, "width").asInt(), engine::valueForKey(frame, "height").asInt()});
            sizes.emplace_back(boxes.back().width, boxes.back().height);
        }
        // The shelf packer gets the same 2 and 2048 as the packer under test, so the two areas can
        // be compared; a tie passes.
        const long shelves = testsupport::shelfPackedArea(sizes, 2, 2048);
        ASSERT_GT(shelves, 0);
        int w = 0, h = 0;
        // The margin and page limits must stay in step with those the atlases were built with, for
        // the page chosen here is also compared with the size in the metadata.
        ASSERT_TRUE(RectPacker::packSmallest(boxes, 2, 64, 2048, w, h));
        EXPECT_EQ(packingProblem(boxes, w, h, 2), "");
        EXPECT_LE(long(w) * h, shelves);
        // The atlas the build wrote is the one the packer chose.
        EXPECT_EQ(engine::valueForKey(meta, "width").asInt(), w);
        EXPECT_EQ(engine::valueForKey(meta, "height").asInt(), h);
    }
}

TEST(ToolOptions, BadCommandLinesAreRefusedWithTheReason) {
    // Added after the words of every case but --help. In the case that ends in --threads the next
    // word is therefore --latin-font, and the parser is expected to report a lacking value rather
    // than take an option for the number; -2, by contrast, is expected to be read as a value and
    // refused.
    const std::vector<std::string> fonts = {"--latin-font", "l.ttf", "--cjk-font", "c.ttc"};
    struct Case {
        std::vector<std::string> words;
        ToolOptions::Outcome outcome;
        std::string error;  // a part of the message
    } cases[] = {
        {{"--manifest", "m.txt", "--out", "o"}, ToolOptions::Outcome::Run, ""},
        {{"--contact-sheet", "s.png"}, ToolOptions::Outcome::Run, ""},
        {{"--manifest", "m.txt", "--out", "o", "--threads", "8"}, ToolOptions::Outcome::Run, ""},
        {{"--help"}, ToolOptions::Outcome::Help, ""},
        {{"--manifest", "m.txt", "--out", "o", "--threads", "abc"}, ToolOptions::Outcome::Error, "\"abc\""},
        {{"--manifest", "m.txt", "--out", "o", "--threads", "3x"}, ToolOptions::Outcome::Error, "--threads takes"},
        {{"--manifest", "m.txt", "--out", "o", "--threads", "0"}, ToolOptions::Outcome::Error, "from 1 to 64"},
        {{"--manifest", "m.txt", "--out", "o", "--threads", "65"}, ToolOptions::Outcome::Error, "from 1 to 64"},
        {{"--manifest", "m.txt", "--out", "o", "--threads", "-2"}, ToolOptions::Outcome::Error, "--threads takes"},
        {{"--manifest", "m.txt", "--out", "o", "--threads"}, ToolOptions::Outcome::Error, "--threads needs a value"},
        {{"--manifest", "m.txt", "--out", ""}, ToolOptions::Outcome::Error, "--out needs a value"},
        {{"--manifest", "m.txt", "--out", "o", "--frobnicate"}, ToolOptions::Outcome::Error, "unknown option --frobnicate"},
        {{"--manifest", "a", "--manifest", "b", "--out", "o"}, ToolOptions::Outcome::Error, "given twice"},
        {{"--manifest", "m.txt"}, ToolOptions::Outcome::Error, "--manifest and --out are required"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words = {"rallyhawk_content"};
        words.insert(words.end(), c.words.begin(), c.words.end());
        if (c.words.front() != "--help") words.insert(words.end(), fonts.begin(), fonts.end());
        // argv points into the strings of words, so words must not grow or change once this is
        // being filled.
        std::vector<const char*> argv;
        std::string line;
        for (const std::string& w : words) {
            argv.push_back(w.c_str());
            line += w + " ";
        }
        SCOPED_TRACE(line);
        ToolOptions options;
        std::string error;
        EXPECT_EQ(options.parse(static_cast<int>(argv.size()), argv.data(), error), c.outcome);
        if (c.outcome == ToolOptions::Outcome::Error) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
        // Picks out the one accepted case with six words, which asks for 8 threads. Another
        // accepted case this long would be held to 8 as well.
        if (c.words.size() > 5 && c.outcome == ToolOptions::Outcome::Run) {
            EXPECT_EQ(options.threads, 8);
        }
    }
    // Without fonts nothing can be lettered.
    const char* bare[] = {"rallyhawk_content", "--manifest", "m.txt", "--out", "o"};
    ToolOptions options;
    std::string error;
    // The manifest and the output are given, so the fonts are all that is left to refuse; 5 counts
    // the program name too.
    EXPECT_EQ(options.parse(5, bare, error), ToolOptions::Outcome::Error);
    EXPECT_NE(error.find("--latin-font and --cjk-font are required"), std::string::npos);
    EXPECT_NE(ToolOptions::usage("tool").find("--threads N"), std::string::npos);
}

}  // namespace
