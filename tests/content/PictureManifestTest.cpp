// PictureManifestTest.cpp: every picture the game can ask for is in the generated Resources
// tree where the screen that asks can find it: atlases of the screen's loading list, or files
// for pictures needed before any atlas is loaded; atlases fit the texture limit and their frames
// lie inside their textures; number strips have the glyph geometry the labels use.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "PictureTable.h"
#include "engine/core/Value.h"
#include "support/TestSupport.h"

namespace {

using engine::ValueMap;

// ok is set only once the signature, the header chunk and both sides have passed; until then width
// and height must not be relied on.
struct PngSize {
    bool ok = false;
    int width = 0;
    int height = 0;
};

// Only the first 24 bytes are read: signature, chunk length, chunk name, width and height. The
// picture data is not looked at, so a file cut short after its header still counts as a PNG here.
PngSize pngSize(const std::string& path) {
    PngSize s;
    std::ifstream in(path, std::ios::binary);
    unsigned char b[24] = {};
    if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return s;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i)
        if (b[i] != sig[i]) return s;
    if (std::string(reinterpret_cast<char*>(b + 12), 4) != "IHDR") return s;
    // PNG stores its numbers with the highest byte first, so they are put together by hand
    // whatever the machine's byte order: bytes 0, 0, 8, 0 give 8 << 8 = 2048.
    s.width = (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19];
    s.height = (b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23];
    s.ok = s.width > 0 && s.height > 0;
    return s;
}

// The atlases each loading type loads, as the loading screens list them. The language atlas
// stands for both "EN_text" and "CN_text"; the match also loads the two players' "skill%d".
const std::set<std::string> kMenuAtlases = {"welcome", "text", "showEquip", "shopEquip", "shop", "public"};
// "text" is not in this list, so a picture needed in the match but placed in the language atlases
// is reported as not loaded.
const std::set<std::string> kMatchAtlases = {"gameUI", "gameEquip", "public", "overUI", "halo0", "halo1"};

// Problems of one atlas pair: texture name and size, frames inside the texture and apart.
std::vector<std::string> atlasProblems(const std::string& dir, const std::string& atlas) {
    // Faults are gathered, not returned at the first, so one run shows them all. dir is joined to
    // the file names as it is and so must end in a separator.
    std::vector<std::string> out;
    ValueMap plist = engine::dictionaryFromFile(dir + atlas + ".plist");
    const ValueMap& meta = engine::valueForKey(plist, "metadata").asValueMap();
    const ValueMap& frames = engine::valueForKey(plist, "frames").asValueMap();
    if (frames.empty()) out.push_back(atlas + ": no frames");
    if (engine::valueForKey(meta, "texture").asString() != atlas + ".png") out.push_back(atlas + ": texture name");
    if (engine::valueForKey(meta, "format").asInt() != 1) out.push_back(atlas + ": format is not 1");
    PngSize png = pngSize(dir + atlas + ".png");
    // The frame checks below measure against the PNG's own size; with 0 x 0 each frame would be
    // reported as outside.
    if (!png.ok) {
        out.push_back(atlas + ".png is missing or not a PNG");
        return out;
    }
    if (png.width > 2048 || png.height > 2048) out.push_back(atlas + ".png is larger than 2048 x 2048");
    if (engine::valueForKey(meta, "width").asInt() != png.width || engine::valueForKey(meta, "height").asInt() != png.height)
        out.push_back(atlas + ": metadata size differs from the PNG");
    struct Rect {
        std::string name;
        int x, y, w, h;
    };
    std::vector<Rect> rects;
    for (const auto& [name, value] : frames) {
        const ValueMap& f = value.asValueMap();
        Rect r{name, engine::valueForKey(f, "x").asInt(), engine::valueForKey(f, "y").asInt(),
               engine::valueForKey(f, "width").asInt(), engine::valueForKey(f, "height").asInt()};
        // A frame may end exactly on the far edge: in a texture 4 wide, x = 2 with width 2 passes,
        // as 4 > 4 is false, while x = 3 with width 2 reaches 5 and does not.
        if (r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.x + r.w > png.width || r.y + r.h > png.height)
            out.push_back(atlas + ": frame " + name + " lies outside the texture");
        if (engine::valueForKey(f, "rotated").asBool()) out.push_back(atlas + ": frame " + name + " is rotated");
        // Together with the rotation check this holds frames to whole, upright pictures, whose
        // size in the texture is also the size of the source picture.
        if (engine::valueForKey(f, "sourceWidth").asInt() != r.w || engine::valueForKey(f, "sourceHeight").asInt() != r.h)
            out.push_back(atlas + ": frame " + name + " has a source size other than its size");
        rects.push_back(r);
    }
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j) {
            const Rect &a = rects[i], &b = rects[j];
            // Frames overlap only if their spans cross on both axes. The comparisons are strict,
            // so sharing an edge is allowed: 0 to 3 and 3 to 5 are apart, 0 to 3 and 2 to 4 cross.
            // No margin is asked for here.
            if (a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h)
                out.push_back(atlas + ": frames " + a.name + " and " + b.name + " overlap");
        }
    return out;
}

// Each line goes on a row of its own after the failure text. At most max are printed and the rest
// counted: 30 problems give 25 rows and "... and 5 more".
std::string joined(const std::vector<std::string>& lines, size_t max = 25) {
    std::string s;
    for (size_t i = 0; i < lines.size() && i < max; ++i) s += "\n  " + lines[i];
    if (lines.size() > max) s += "\n  ... and " + std::to_string(lines.size() - max) + " more";
    return s;
}

// The table is loaded once for all tests of the fixture and shared through static members; frame
// names are read on first use and kept. The tests only read the table, so their order does not
// matter.
class PictureManifest : public ::testing::Test {
protected:
    // The outcome is only recorded here; SetUp turns a failed load into a failure of each test,
    // with the loader's message, before the test body can read the table.
    static void SetUpTestSuite() {
        table_ = new PictureTable();
        std::string error;
        loaded_ = table_->load(std::string(RALLYHAWK_SOURCE_DIR) + "/content/art/manifest.txt", error);
        loadError_ = error;
    }
    static void TearDownTestSuite() {
        delete table_;
        table_ = nullptr;
        frames_.clear();
    }
    void SetUp() override { ASSERT_TRUE(loaded_) << loadError_; }

    // Frame names of an atlas of the Resources tree (read once per atlas).
    static const std::set<std::string>& frames(const std::string& atlas) {
        // The reference returned stays valid while other atlases are added, because std::map does
        // not move its entries.
        auto it = frames_.find(atlas);
        if (it != frames_.end()) return it->second;
        std::set<std::string> names;
        ValueMap plist = engine::dictionaryFromFile(testsupport::resourcesDir() + atlas + ".plist");
        for (const auto& [name, v] : engine::valueForKey(plist, "frames").asValueMap()) names.insert(name);
        return frames_[atlas] = names;
    }

    // Turns the containers of the table into names of real plist files: "file" has none and "text"
    // stands for two. An atlas in which the table places no picture is therefore not listed.
    static std::set<std::string> atlasNames() {
        std::set<std::string> out;
        for (const auto& p : table_->pictures()) {
            if (p.container == "file") continue;
            if (p.container == "text") {
                out.insert("EN_text");
                out.insert("CN_text");
            } else {
                out.insert(p.container);
            }
        }
        return out;
    }

    static PictureTable* table_;
    static bool loaded_;
    static std::string loadError_;
    static std::map<std::string, std::set<std::string>> frames_;
};

PictureTable* PictureManifest::table_ = nullptr;
bool PictureManifest::loaded_ = false;
std::string PictureManifest::loadError_;
std::map<std::string, std::set<std::string>> PictureManifest::frames_;

TEST_F(PictureManifest, EveryPictureIsWhereTheScreenThatAsksCanFindIt) {
    ASSERT_FALSE(table_->pictures().empty());
    std::vector<std::string> problems;
    const std::string res = testsupport::resourcesDir();
    for (const auto& p : table_->pictures()) {
        std::string where = p.name + " (line " + std::to_string(p.line) + ")";
        // placement rules: what the screen has loaded when it asks
        std::set<std::string> allowed;
        // For "loading" the set stays empty, so only a plain file passes. "skill3" gets the match
        // atlases and skill3 alone, so its picture may not lie in skill4.
        if (p.need == "menu") allowed = kMenuAtlases;
        else if (p.need == "match") allowed = kMatchAtlases;
        else if (p.need.rfind("skill", 0) == 0) {
            allowed = kMatchAtlases;
            allowed.insert(p.need);
        } else if (p.need != "loading") {
            problems.push_back(where + ": unknown need '" + p.need + "'");
        }
        if (p.container == "file") {
            if (p.anim) problems.push_back(where + ": animation frames must be in an atlas");
        } else if (!allowed.count(p.container)) {
            problems.push_back(where + ": " + p.container + " is not loaded for " + p.need);
        }
        // presence in the generated tree
        if (p.container == "file") {
            if (!pngSize(res + p.name).ok) problems.push_back(where + ": file missing or not a PNG");
        } else if (p.container == "text") {
            // Both languages must hold the picture, since either atlas may be the loaded one.
            for (const char* atlas : {"EN_text", "CN_text"})
                if (!frames(atlas).count(p.name)) problems.push_back(where + ": not in " + atlas);
        } else if (!frames(p.container).count(p.name)) {
            problems.push_back(where + ": not in " + p.container);
        }
    }
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << joined(problems);
}

// The frame series and numbered pictures the game formats, with the numbers it uses; the table
// must list every one of them.
TEST_F(PictureManifest, ListsEveryFrameOfEverySeriesTheGameFormats) {
    struct Series {
        const char* pattern;
        // Both ends are included: 1 to 6 asks for six frames.
        int first, last;
    } series[] = {
        {"BallNet%04d.png", 1, 6},        {"power00%02d.png", 0, 2},        {"BigSpark_mc00%02d.png", 1, 6},
        {"touch00%02d.png", 0, 1},        {"fire00%02d.png", 0, 5},         {"halo00%02d.png", 0, 7},
        {"halo01%02d.png", 0, 6},         {"DizzinessStar00%02d.png", 0, 5}, {"effect00%02d.png", 0, 7},
        {"effect01%02d.png", 0, 11},      {"effect04%02d.png", 0, 7},       {"effect05%02d.png", 0, 4},
        {"effect06%02d.png", 0, 8},       {"effect07%02d.png", 0, 9},       {"effect08%02d.png", 0, 4},
        {"effect09%02d.png", 0, 13},      {"skill_icon%02d.png", 0, 9},     {"effect_light%02d.png", 0, 9},
        {"head%04d.png", 0, 9},           {"body%04d.png", 0, 9},           {"body00%02d.png", 0, 9},
        {"profile%04d.png", 0, 9},        {"gameBg%d.png", 0, 3},           {"s_gameBg%d.png", 0, 3},
    };
    for (const auto& s : series) {
        std::set<int> have;
        for (const PictureNeed* p : table_->byPattern(s.pattern)) have.insert(p->number);
        // Only gaps are faults; numbers listed outside the range are let through.
        for (int n = s.first; n <= s.last; ++n)
            EXPECT_TRUE(have.count(n)) << s.pattern << " misses number " << n;
    }
    // the first frames that are named directly rather than through a series
    std::set<std::string> names;
    // Looks the names up as the table spells them, where the check above compares numbers only.
    for (const auto& p : table_->pictures()) names.insert(p.name);
    for (const char* n : {"BallNet0001.png", "power0000.png", "BigSpark_mc0001.png", "touch0000.png", "fire0000.png",
                          "halo0000.png", "halo0100.png", "DizzinessStar0001.png", "effect0000.png", "effect0900.png"})
        EXPECT_TRUE(names.count(n)) << n;
}

// Item pictures for every item number the packaged database holds.
TEST_F(PictureManifest, ItemPicturesCoverEveryItemOfThePackagedDatabase) {
    std::string db = testsupport::resourcesDir() + "rallyhawk.db";
    sqlite3* h = nullptr;
    // Opening read-only also keeps SQLite from creating an empty database where there is none.
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, so it is closed before the skip;
        // closing null does nothing.
        sqlite3_close(h);
        GTEST_SKIP() << "no packaged database at " << db;
    }
    const std::map<std::string, std::vector<std::string>> pictures = {
        {"hat", {"hat%04d.png", "h%04d.png", "g_h%04d.png"}},
        {"clothes", {"clothes%04d.png", "c%04d.png", "trunk%04d.png", "arm_L%04d.png", "arm_R%04d.png", "hand_L%04d.png",
                     "hand_R%04d.png"}},
        {"pants", {"pants%04d.png", "p%04d.png", "buttock%04d.png", "leg_L%04d.png", "leg_R%04d.png"}},
        {"shoes", {"shoes%04d.png", "s%04d.png", "foot_L%04d.png", "foot_R%04d.png"}},
        {"racket", {"racket%04d.png"}},
    };
    for (const auto& [kind, patterns] : pictures) {
        sqlite3_stmt* st = nullptr;
        // A table name cannot be bound as a parameter, so it is joined into the text; the names
        // come from the map above.
        std::string sql = "select count(*) from " + kind + ";";
        ASSERT_EQ(sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << kind;
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        int count = sqlite3_column_int(st, 0);
        // Finalized before the handle is closed, since sqlite3_close refuses while a statement is
        // still open.
        sqlite3_finalize(st);
        EXPECT_GT(count, 0) << kind;
        for (const auto& pattern : patterns) {
            std::set<int> have;
            for (const PictureNeed* p : table_->byPattern(pattern)) have.insert(p->number);
            // Takes the item numbers to run from 0 without gaps: 3 rows ask for pictures 0, 1 and
            // 2. With no rows the loop would ask for nothing, hence the check on count above.
            for (int n = 0; n < count; ++n) EXPECT_TRUE(have.count(n)) << pattern << " misses item " << n;
        }
    }
    sqlite3_close(h);
}

TEST_F(PictureManifest, AtlasesFitTheTextureLimitAndHoldTheirFramesApart) {
    std::vector<std::string> problems;
    for (const auto& atlas : atlasNames())
        for (const auto& p : atlasProblems(testsupport::resourcesDir(), atlas)) problems.push_back(p);
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

// Releasing an opponent's skill atlas removes its frames from the cache: a frame kept there
// must not also be something another loaded atlas provides.
TEST_F(PictureManifest, SkillAtlasFramesAreNotSharedWithOtherMatchAtlases) {
    std::set<std::string> atlases = kMatchAtlases;
    for (int n = 0; n <= 9; ++n) atlases.insert("skill" + std::to_string(n));
    std::map<std::string, std::string> owner;
    std::vector<std::string> problems;
    for (const auto& atlas : atlases) {
        for (const auto& name : frames(atlas)) {
            auto it = owner.find(name);
            // Either side may be the skill atlas, so the result does not hang on the order of the
            // set. Names shared by two ordinary match atlases are left to
            // NoFrameNameIsInTwoAtlasesOfOneScreen.
            bool skillInvolved = atlas.rfind("skill", 0) == 0 || (it != owner.end() && it->second.rfind("skill", 0) == 0);
            if (it != owner.end() && skillInvolved) problems.push_back(name + " in " + it->second + " and " + atlas);
            owner[name] = atlas;
        }
    }
    EXPECT_TRUE(problems.empty()) << joined(problems);
    // Were the skill atlases read as empty, nothing could clash and the check above would pass for
    // no reason.
    EXPECT_FALSE(frames("skill3").empty());
}

TEST_F(PictureManifest, NumberStripsHaveTheGlyphGeometryOfTheirLabels) {
    // glyph size and first character of each character-atlas label of the game
    const std::map<std::string, std::tuple<int, int, char>> labels = {
        {"NumAtlas/moneyNumAtlas.png", {10, 18, '/'}},
        {"NumAtlas/over_num_score.png", {36, 60, '/'}},
        {"num_score.png", {30, 45, '0'}},
        {"game_num_score.png", {16, 22, '0'}},
    };
    std::map<std::string, GlyphNeed> listed;
    for (const auto& g : table_->glyphs()) listed[g.file] = g;
    for (const auto& [file, geometry] : labels) {
        auto [w, h, first] = geometry;
        // Must come before listed[file], which would add an empty entry for a file the table
        // lacks.
        ASSERT_TRUE(listed.count(file)) << file << " is not in the table";
        EXPECT_EQ(listed[file].width, w) << file;
        EXPECT_EQ(listed[file].height, h) << file;
        EXPECT_EQ(listed[file].first, first) << file;
        PngSize png = pngSize(testsupport::resourcesDir() + file);
        ASSERT_TRUE(png.ok) << file;
        EXPECT_EQ(png.height, h) << file;
        // The slash comes just before 0 in ASCII, so a strip from '/' has 11 glyphs and one from
        // '0' has 10: the money strip is 11 * 10 = 110 wide, num_score.png 10 * 30 = 300.
        EXPECT_EQ(png.width, w * ('9' - first + 1)) << file << ": one glyph per character from the first to 9";
        // A strip that is also an atlas frame: in an atlas its screen loads, the file's size.
        const std::string& atlas = listed[file].atlas;
        if (atlas.empty()) continue;
        // Any need other than "match" is held to the menu atlases.
        EXPECT_TRUE((listed[file].need == "match" ? kMatchAtlases : kMenuAtlases).count(atlas))
            << file << ": " << atlas << " is not loaded for " << listed[file].need;
        ValueMap plist = engine::dictionaryFromFile(testsupport::resourcesDir() + atlas + ".plist");
        const ValueMap& frame = engine::valueForKey(engine::valueForKey(plist, "frames").asValueMap(), file).asValueMap();
        ASSERT_FALSE(frame.empty()) << file << " is not a frame of " << atlas;
        EXPECT_EQ(engine::valueForKey(frame, "width").asInt(), png.width) << file << " in " << atlas;
        EXPECT_EQ(engine::valueForKey(frame, "height").asInt(), png.height) << file << " in " << atlas;
    }
}

// Within one screen's atlas list a frame name held by two atlases would be taken from the one
// loaded later, so a picture meant to share its neighbours' texture would not.
TEST_F(PictureManifest, NoFrameNameIsInTwoAtlasesOfOneScreen) {
    // Each screen gets its own owner map, so "public", which is in both lists, does not clash with
    // itself.
    for (const auto* list : {&kMenuAtlases, &kMatchAtlases}) {
        std::map<std::string, std::string> owner;
        std::vector<std::string> problems;
        // The language atlases carry the same picture names, as the placement test demands, and
        // taking both would report each of them; EN_text answers for the pair.
        for (const std::string& listed : *list) {
            const std::vector<std::string> atlases =
                listed == "text" ? std::vector<std::string>{"EN_text"} : std::vector<std::string>{listed};
            for (const std::string& atlas : atlases)
                for (const std::string& name : frames(atlas)) {
                    // emplace leaves the first owner in place when the name is already known, so
                    // the message can name both atlases.
                    auto [it, fresh] = owner.emplace(name, atlas);
                    if (!fresh) problems.push_back(name + " is in " + it->second + " and " + atlas);
                }
        }
        EXPECT_TRUE(problems.empty()) << problems.size() << " shared names:" << joined(problems);
    }
}

// The atlas check itself finds frames outside the texture and overlapping frames.
TEST(PictureManifestChecks, AtlasCheckReportsFramesOutsideAndOverlapping) {
    testsupport::TempDir dir;
    // a 4 x 4 PNG (header only matters to the check)
    static const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                        0,    0,   0,   4,   0,    0,    0,    4,    8, 6, 0, 0,  0};
    // The length is given because the data holds zero bytes, at which a string built from the
    // pointer alone would stop.
    testsupport::writeFile(dir.file("bad.png"), std::string(reinterpret_cast<const char*>(png), sizeof png));
    // Writes a source size equal to the size and no rotation, so the frames can be faulted for
    // their position only.
    auto frame = [](const char* name, int x, int y, int w, int h) {
        char buf[512];
        std::snprintf(buf, sizeof buf,
                      "<key>%s</key><dict><key>x</key><integer>%d</integer><key>y</key><integer>%d</integer>"
                      "<key>width</key><integer>%d</integer><key>height</key><integer>%d</integer>"
                      "<key>rotated</key><false/><key>offsetX</key><real>0</real><key>offsetY</key><real>0</real>"
                      "<key>sourceWidth</key><integer>%d</integer><key>sourceHeight</key><integer>%d</integer></dict>",
                      name, x, y, w, h, w, h);
        return std::string(buf);
    };
    // In the 4 x 4 texture a.png covers 0 to 3 on both axes and b.png 2 to 4, so they overlap
    // while b.png just reaches the edge; c.png covers 3 to 5 and leaves the texture.
    std::string plist = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" +
                        frame("a.png", 0, 0, 3, 3) + frame("b.png", 2, 2, 2, 2) + frame("c.png", 3, 3, 2, 2) +
                        "</dict><key>metadata</key><dict><key>format</key><integer>1</integer>"
                        "<key>texture</key><string>bad.png</string><key>width</key><integer>4</integer>"
                        "<key>height</key><integer>4</integer></dict></dict></plist>";
    testsupport::writeFile(dir.file("bad.plist"), plist);
    std::vector<std::string> problems = atlasProblems(dir.path(), "bad");
    auto has = [&](const std::string& text) {
        for (const auto& p : problems)
            if (p.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("frame c.png lies outside the texture")) << joined(problems);
    EXPECT_TRUE(has("frames a.png and b.png overlap")) << joined(problems);
    // b.png ends at 2 + 2 = 4, exactly the texture's size, so this fails if the edge test is made
    // one pixel too strict.
    EXPECT_FALSE(has("b.png lies outside")) << joined(problems);
}

}  // namespace
