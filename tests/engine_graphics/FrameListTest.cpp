// FrameListTest.cpp: reading frame lists, the sprite-frame cache's loading and removal, and
// what broken lists and pictures do (a log line, nothing loaded, no crash).
#include <string>

#include "GraphicsFixture.h"
#include "engine/render/FrameList.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/Texture2D.h"

using namespace engine;
using graphics_test::GraphicsTest;

namespace {

// Wraps top-level keys in the XML head and outer dictionary, so a test writes only the part it is
// about. The body has to close its own tags, since only the outer dict and plist are closed here.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + body + "</dict>\n</plist>\n";
}

// One entry of the frames dictionary: the name as key, then its fields. Neither string is escaped,
// so a name or value holding & or < would break the XML.
std::string frame(const std::string& name, const std::string& fields) {
    return "<key>" + name + "</key><dict>" + fields + "</dict>";
}

// A 4 x 4 frame at the origin, which lies inside the 32 x 32 picture. It leaves out offset and
// source size, so a case can append just the key it wants to spoil.
const char* kGoodFields =
    "<key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
    "<key>width</key><integer>4</integer><key>height</key><integer>4</integer>";

class FrameListTest : public GraphicsTest {
protected:
    void SetUp() override {
        // The base set-up goes first: it empties the caches and makes the test's temporary folder
        // the only search path, so "atlas.plist" and "atlas.png" resolve to the files put there
        // next.
        GraphicsTest::SetUp();
        copyData("atlas.plist");
        // The picture has to be 32 x 32, the size the list states. A fatal failure here keeps the
        // test body from running, so no test works without its picture.
        ASSERT_TRUE(graphics_test::writePng(file("atlas.png"), 32, 32, graphics_test::solid(255, 0, 0)));
    }
};

}  // namespace

TEST_F(FrameListTest, FixtureFramesCarryRectangleTurnOffsetAndOriginalSize) {
    // The capture has to exist before the parse, or the line about the refused frame would be
    // missed.
    testsupport::LogCapture logs;
    const std::string text = testsupport::readFile(file("atlas.plist"));
    FrameList list;
    ASSERT_TRUE(FrameList::parse(text.data(), text.size(), "atlas.plist", list));
    EXPECT_EQ(list.texture, "atlas.png");
    EXPECT_EQ(list.textureSize, Size(32, 32));
    // The frame reaching outside the 32 x 32 texture is refused and named in the log.
    ASSERT_EQ(list.frames.size(), 3u);
    EXPECT_TRUE(logs.contains("outside.png"));

    const FrameList::Frame* trimmed = nullptr;
    const FrameList::Frame* turned = nullptr;
    // Frames are found by name, so the test does not depend on their order. The pointers lead into
    // list.frames and hold only while that container is left alone.
    for (const auto& f : list.frames) {
        if (f.name == "trimmed.png") trimmed = &f;
        if (f.name == "turned.png") turned = &f;
    }
    ASSERT_TRUE(trimmed && turned);
    EXPECT_EQ(trimmed->rect, Rect(16, 0, 8, 8));
    EXPECT_EQ(trimmed->offset, Vec2(2.f, -1.5f));
    EXPECT_EQ(trimmed->sourceSize, Size(20, 12));
    EXPECT_FALSE(trimmed->rotated);
    EXPECT_TRUE(turned->rotated);
    EXPECT_EQ(turned->rect, Rect(0, 8, 24, 8));
}

TEST_F(FrameListTest, MalformedListsAreRefusedOrTheirBadFramesSkipped) {
    // usable is what parse returns and frames is how many frames are left. They differ on purpose:
    // a fault in the list's structure fails the parse, while a bad frame is only skipped, so a
    // list can be usable with no frames at all.
    struct Case {
        const char* what;
        std::string text;
        bool usable;
        size_t frames;
    };
    // The truncated case cuts at 80 characters: the head and outer dict take 68, so the text ends
    // just after the "<" that would close the frames key. In the negative width case a.png is
    // dropped and b.png stays, which gives one frame.
    const Case cases[] = {
        {"not xml", "this is no property list", false, 0},
        {"truncated", plist("<key>frames</key><dict>" + frame("a.png", kGoodFields)).substr(0, 80), false, 0},
        {"no frames", plist("<key>metadata</key><dict><key>format</key><integer>1</integer></dict>"), false, 0},
        {"frames not a dictionary", plist("<key>frames</key><array/>"), false, 0},
        {"unknown format",
         plist("<key>frames</key><dict>" + frame("a.png", kGoodFields) +
               "</dict><key>metadata</key><dict><key>format</key><integer>3</integer></dict>"),
         false, 0},
        {"negative width",
         plist("<key>frames</key><dict>" +
               frame("a.png", "<key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
                              "<key>width</key><integer>-4</integer><key>height</key><integer>4</integer>") +
               frame("b.png", kGoodFields) + "</dict>"),
         true, 1},
        {"missing height",
         plist("<key>frames</key><dict>" +
               frame("a.png", "<key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
                              "<key>width</key><integer>4</integer>") +
               "</dict>"),
         true, 0},
        {"huge offset",
         plist("<key>frames</key><dict>" +
               frame("a.png", std::string(kGoodFields) + "<key>offsetX</key><real>1e30</real>") + "</dict>"),
         true, 0},
        {"source smaller than frame",
         plist("<key>frames</key><dict>" +
               frame("a.png", std::string(kGoodFields) +
                                  "<key>sourceWidth</key><integer>2</integer><key>sourceHeight</key><integer>4</integer>") +
               "</dict>"),
         true, 0},
        {"frame not a dictionary", plist("<key>frames</key><dict><key>a.png</key><string>x</string></dict>"), true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture and a new list for each case, so that neither a log line nor a frame from
        // an earlier case can satisfy the checks. Even the usable cases must log something,
        // because each of them loses a frame.
        testsupport::LogCapture logs;
        FrameList list;
        EXPECT_EQ(FrameList::parse(c.text.data(), c.text.size(), "case.plist", list), c.usable);
        EXPECT_EQ(list.frames.size(), c.frames);
        EXPECT_FALSE(logs.lines().empty());
    }
}

TEST_F(FrameListTest, TextureNamesThatLeaveTheListsFolderAreIgnored) {
    // Four ways out: a leading "..", an absolute path, a path that enters a folder and then climbs
    // two levels, and a backslash. Each costs the list only its texture name; the parse still
    // succeeds and the log quotes the refused name.
    for (const char* name : {"../secret.png", "/etc/atlas.png", "a/../../b.png", "a\\b.png"}) {
        SCOPED_TRACE(name);
        testsupport::LogCapture logs;
        const std::string text = plist("<key>frames</key><dict>" + frame("a.png", kGoodFields) +
                                       "</dict><key>metadata</key><dict><key>texture</key><string>" + name +
                                       "</string></dict>");
        FrameList list;
        ASSERT_TRUE(FrameList::parse(text.data(), text.size(), "case.plist", list));
        EXPECT_EQ(list.texture, "");
        EXPECT_TRUE(logs.contains(name));
    }
    EXPECT_TRUE(FrameList::isSafeRelativePath("sub/atlas.png"));
    // Two dots inside a file name are fine; it is ".." as a whole path component that climbs.
    EXPECT_TRUE(FrameList::isSafeRelativePath("a..b.png"));
}

TEST_F(FrameListTest, CacheLoadsFramesWithTheirTextureAndDropsThemByFile) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    // No texture is passed, so the cache takes "atlas.png" from the list's metadata and loads it
    // through TextureCache, where the check below finds the same object.
    ASSERT_TRUE(cache->addSpriteFramesWithFile("atlas.plist"));
    EXPECT_EQ(cache->getSpriteFrameCount(), 3u);
    SpriteFrame* red = cache->getSpriteFrameByName("red.png");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->getTexture(), TextureCache::getInstance()->getTextureForKey("atlas.png"));
    EXPECT_EQ(red->getName(), "red.png");

    // A frame added by hand under a name the list also used survives dropping the list.
    Texture2D* tex = red->getTexture();
    // This replaces the list's own trimmed.png. The 2 x 2 rectangle differs from the list's 8 x 8
    // one, so the check after the removal can tell which frame survived.
    cache->addSpriteFrame(SpriteFrame::createWithTexture(tex, Rect(0, 0, 2, 2)), "trimmed.png");
    cache->removeSpriteFramesFromFile("atlas.plist");
    EXPECT_EQ(cache->getSpriteFrameByName("red.png"), nullptr);
    ASSERT_NE(cache->getSpriteFrameByName("trimmed.png"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("trimmed.png")->getRect(), Rect(0, 0, 2, 2));

    // Unlike removal by file, this also takes frames added by hand.
    cache->removeSpriteFrames();
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
}

// A list read ahead (by the checks at start) serves the next load of its file, once; the
// purge lets it go.
TEST_F(FrameListTest, AKeptListServesTheNextLoadOnceAndThePurgeDropsIt) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    const std::string text = testsupport::readFile(file("atlas.plist"));
    FrameList list;
    ASSERT_TRUE(FrameList::parse(text.data(), text.size(), "atlas.plist", list));
    cache->keepFrameList("atlas.plist", list);
    // With garbage on disk, the next load can succeed only from the kept list, and the one after
    // it fails because that list has been used up.
    testsupport::writeFile(file("atlas.plist"), "garbage");
    EXPECT_TRUE(cache->addSpriteFramesWithFile("atlas.plist"));
    EXPECT_EQ(cache->getSpriteFrameCount(), 3u);
    EXPECT_NE(cache->getSpriteFrameByName("red.png"), nullptr);
    testsupport::LogCapture logs;
    EXPECT_FALSE(cache->addSpriteFramesWithFile("atlas.plist")) << "the file is read this time";
    cache->removeSpriteFrames();
    // Kept again and then purged: had the list outlived the purge, the last load would succeed in
    // spite of the garbage file.
    cache->keepFrameList("atlas.plist", list);
    cache->removeSpriteFrames();
    EXPECT_FALSE(cache->addSpriteFramesWithFile("atlas.plist"));
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
}

TEST_F(FrameListTest, UnusedTexturesGoOnceTheirFramesAndSpritesAreGone) {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    TextureCache* textures = TextureCache::getInstance();
    ASSERT_TRUE(frames->addSpriteFramesWithFile("atlas.plist"));
    Sprite* shown = Sprite::createWithSpriteFrameName("red.png");
    // The sprite comes from create with only the autorelease pool owning it. Retaining it before
    // the drain keeps it alive, and the drain drops the pool's references, so that the later
    // release is the one that frees the sprite and its hold on the texture.
    shown->retain();
    AutoreleasePool::current().drain();

    frames->removeSpriteFramesFromFile("atlas.plist");
    textures->removeUnusedTextures();
    EXPECT_NE(textures->getTextureForKey("atlas.png"), nullptr) << "a sprite still shows it";
    shown->release();
    textures->removeUnusedTextures();
    EXPECT_EQ(textures->getTextureForKey("atlas.png"), nullptr);
}

TEST_F(FrameListTest, MissingOrBrokenFilesLoadNothing) {
    // The file starts with the real PNG signature but holds no valid chunks, so it fails in
    // decoding and not for want of a signature.
    testsupport::writeFile(file("broken.png"), "\x89PNG\r\n\x1a\nnot really");
    testsupport::writeFile(file("broken.plist"),
                           plist("<key>frames</key><dict>" + frame("a.png", kGoodFields) + "</dict>"));
    struct Case {
        const char* plist;
        const char* logged;
    };
    // broken.plist has no metadata and so names no texture. The log is expected to mention
    // broken.png, the list's own name with the extension changed, which shows where the cache
    // looks in that case.
    for (const Case& c : {Case{"nothing.plist", "nothing.plist"}, Case{"broken.plist", "broken.png"}}) {
        SCOPED_TRACE(c.plist);
        testsupport::LogCapture logs;
        EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(c.plist));
        EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameCount(), 0u);
        EXPECT_TRUE(logs.contains(c.logged));
    }
}

// The white spot named by the metadata reaches the texture as a texture coordinate; one too
// near the edge (or past it) is refused with a log line and the frames still load.
TEST_F(FrameListTest, MetadataWhiteSpotReachesTheTexture) {
    struct Case {
        // On the 32 x 32 picture (2, 2) is still far enough from the edge, while x = 1 and x = 31
        // are too near it and y = 40 lies outside.
        int x, y;
        bool kept;
    } cases[] = {{10, 6, true}, {2, 2, true}, {1, 8, false}, {31, 8, false}, {8, 40, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        // Without this the texture cached by the previous case would come back with its old white
        // spot, and a refused case could look kept.
        clearCaches();
        testsupport::LogCapture logs;
        const std::string text = plist("<key>frames</key><dict>" + frame("a.png", kGoodFields) +
                                       "</dict><key>metadata</key><dict><key>format</key><integer>1</integer>"
                                       "<key>width</key><integer>32</integer><key>height</key><integer>32</integer>"
                                       "<key>solidX</key><integer>" + std::to_string(c.x) +
                                       "</integer><key>solidY</key><integer>" + std::to_string(c.y) +
                                       "</integer></dict>");
        testsupport::writeFile(file("spot.plist"), text);
        // The texture is passed by name because this metadata gives none.
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("spot.plist", "atlas.png"));
        Texture2D* tex = TextureCache::getInstance()->getTextureForKey("atlas.png");
        ASSERT_NE(tex, nullptr);
        EXPECT_NE(SpriteFrameCache::getInstance()->getSpriteFrameByName("a.png"), nullptr);
        EXPECT_EQ(tex->hasSolidTexel(), c.kept);
        if (c.kept) {
            // The spot is divided by the texture size with no half texel added: (10, 6) becomes
            // (0.3125, 0.1875).
            EXPECT_EQ(tex->getSolidTexel(), Vec2(c.x / 32.f, c.y / 32.f));
        }
        EXPECT_EQ(logs.contains("white block"), !c.kept);
    }
}
