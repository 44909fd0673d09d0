// TextureTest.cpp: PNG decoding into premultiplied pixels, refusing broken pictures, and the
// texture cache's keys.
#include <memory>
#include <string>
#include <vector>

#include "GraphicsFixture.h"
#include "engine/render/Texture2D.h"

using namespace engine;
using graphics_test::GraphicsTest;

namespace {

std::vector<unsigned char> bytesOf(const std::string& s) { return std::vector<unsigned char>(s.begin(), s.end()); }

}  // namespace

TEST_F(GraphicsTest, PngDecodesToPremultipliedRgbaTopRowFirst) {
    // Top row half-transparent orange, bottom row opaque blue.
    ASSERT_TRUE(graphics_test::writePng(file("two.png"), 3, 2, [](int, int y, unsigned char p[4]) {
        const unsigned char top[4] = {255, 128, 0, 128}, bottom[4] = {0, 0, 255, 255};
        for (int i = 0; i < 4; ++i) p[i] = y == 0 ? top[i] : bottom[i];
    }));
    Texture2D* t = TextureCache::getInstance()->addImage("two.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelsWide(), 3);
    EXPECT_EQ(t->getPixelsHigh(), 2);
    EXPECT_EQ(t->getContentSize(), Size(3, 2));
    const auto& px = t->getPixels();
    ASSERT_EQ(px.size(), 24u);
    EXPECT_EQ(px[0], 128);  // 255 * 128 / 255
    EXPECT_EQ(px[1], 64);
    EXPECT_EQ(px[2], 0);
    EXPECT_EQ(px[3], 128);
    EXPECT_EQ(px[12 + 2], 255);
    EXPECT_EQ(px[12 + 3], 255);
    EXPECT_EQ(t->getKey(), "two.png");
    EXPECT_EQ(TextureCache::getInstance()->addImage("two.png"), t) << "the second load comes from the cache";
}

TEST_F(GraphicsTest, BrokenPicturesGiveNoTextureAndALogLine) {
    ASSERT_TRUE(graphics_test::writePng(file("good.png"), 8, 8, graphics_test::solid(1, 2, 3)));
    const std::string good = testsupport::readFile(file("good.png"));
    // A valid header claiming 60000 x 60000 pixels: refused before anything is allocated.
    std::string huge = good;
    const unsigned char dims[8] = {0, 0, 0xEA, 0x60, 0, 0, 0xEA, 0x60};
    huge.replace(16, 8, reinterpret_cast<const char*>(dims), 8);
    struct Case {
        const char* what;
        std::string data;
    };
    const Case cases[] = {
        {"empty", ""},
        {"not a picture", "hello"},
        {"signature only", "\x89PNG\r\n\x1a\n"},
        {"cut in half", good.substr(0, good.size() / 2)},
        {"huge", huge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::LogCapture logs;
        const auto bytes = bytesOf(c.data);
        EXPECT_EQ(Texture2D::createWithImageData(bytes.data(), bytes.size(), "case.png"), nullptr);
        EXPECT_TRUE(logs.contains("case.png"));
        // The check that decodes nothing refuses the same pictures.
        testsupport::LogCapture inspectLogs;
        int w = -1, h = -1;
        EXPECT_FALSE(Texture2D::inspectImageData(bytes.data(), bytes.size(), "case.png", w, h));
        EXPECT_TRUE(inspectLogs.contains("case.png"));
    }
    {
        // A sound picture inspected: its size, and no pixels decoded for it. One byte changed
        // inside its data breaks a chunk's CRC.
        const auto bytes = bytesOf(good);
        const size_t decodedBefore = Texture2D::decodedBytesAlive();
        int w = 0, h = 0;
        EXPECT_TRUE(Texture2D::inspectImageData(bytes.data(), bytes.size(), "good.png", w, h));
        EXPECT_EQ(w, 8);
        EXPECT_EQ(h, 8);
        EXPECT_EQ(Texture2D::decodedBytesAlive(), decodedBefore);
        auto damaged = bytes;
        damaged[damaged.size() - 20] ^= 0x40;
        testsupport::LogCapture damagedLogs;
        EXPECT_FALSE(Texture2D::inspectImageData(damaged.data(), damaged.size(), "damaged.png", w, h));
        EXPECT_TRUE(damagedLogs.contains("damaged.png"));
    }
    testsupport::LogCapture logs;
    EXPECT_EQ(TextureCache::getInstance()->addImage("missing.png"), nullptr);
    EXPECT_TRUE(logs.contains("missing.png"));
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);
}

TEST_F(GraphicsTest, RemovingAllTexturesKeepsThoseStillShownAlive) {
    ASSERT_TRUE(graphics_test::writePng(file("a.png"), 4, 4, graphics_test::solid(9, 9, 9)));
    Texture2D* t = TextureCache::getInstance()->addImage("a.png");
    ASSERT_NE(t, nullptr);
    t->retain();
    TextureCache::getInstance()->removeAllTextures();
    AutoreleasePool::current().drain();
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("a.png"), nullptr);
    EXPECT_EQ(t->getReferenceCount(), 1u);
    EXPECT_EQ(t->getPixels().size(), 64u);
    t->release();
}

// A picture decoded on the worker is the same texture an ordinary load gives; a picture the
// worker cannot use is reported by the ordinary load as usual; purging drops what is still
// on its way.
TEST_F(GraphicsTest, PrefetchedPicturesMatchOrdinaryLoadsAndFailuresAreReportedAsUsual) {
    ASSERT_TRUE(graphics_test::writePng(file("p.png"), 5, 3, [](int x, int y, unsigned char p[4]) {
        p[0] = static_cast<unsigned char>(40 * x);
        p[1] = static_cast<unsigned char>(80 * y);
        p[2] = 7;
        p[3] = static_cast<unsigned char>(x == 0 ? 100 : 255);
    }));
    TextureCache* cache = TextureCache::getInstance();
    const std::vector<uint8_t> ordinary = cache->addImage("p.png")->getPixels();
    cache->removeAllTextures();
    AutoreleasePool::current().drain();

    cache->prefetchImage("p.png");
    EXPECT_TRUE(cache->isPrefetching("p.png"));
    EXPECT_EQ(cache->getTextureForKey("p.png"), nullptr);  // not in the cache until asked for
    Texture2D* t = cache->addImage("p.png");
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(cache->isPrefetching("p.png"));
    EXPECT_EQ(t->getPixels(), ordinary);
    EXPECT_EQ(t->getPixelsWide(), 5);
    EXPECT_EQ(t->getKey(), "p.png");
    cache->prefetchImage("p.png");  // cached: nothing to do
    EXPECT_FALSE(cache->isPrefetching("p.png"));

    testsupport::writeFile(file("broken.png"), "not a picture");
    testsupport::LogCapture logs;
    cache->prefetchImage("broken.png");
    cache->prefetchImage("missing.png");
    EXPECT_FALSE(cache->isPrefetching("missing.png"));
    EXPECT_EQ(cache->addImage("broken.png"), nullptr);
    EXPECT_TRUE(logs.contains("cannot decode broken.png"));
    EXPECT_FALSE(cache->isPrefetching("broken.png"));

    cache->removeAllTextures();
    cache->prefetchImage("p.png");
    cache->removeAllTextures();
    EXPECT_FALSE(cache->isPrefetching("p.png"));
}

// A texture made while its pixels are still being decoded elsewhere: its size at once, its
// pixels taken when first asked for; pixels that never come are said and drawn transparent.
TEST_F(GraphicsTest, ArrivingPixelsAreTakenWhenFirstAskedForAndAFailedArrivalIsSaid) {
    struct Source : Texture2D::PixelSource {
        bool* ready;
        bool ok;
        int takes = 0;
        Source(bool* r, bool o) : ready(r), ok(o) {}
        bool isReady() const override { return *ready; }
        bool take(std::vector<uint8_t>& rgba, int& w, int& h) override {
            ++takes;
            w = 2;
            h = 1;
            rgba = {255, 255, 255, 255, 10, 20, 30, 255};
            return ok;
        }
    };
    bool ready = false;
    auto source = std::make_unique<Source>(&ready, true);
    Source* seen = source.get();
    Texture2D* t = Texture2D::createArriving(2, 1, std::move(source), "a.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getContentSize(), Size(2, 1));
    EXPECT_TRUE(t->arePixelsArriving());
    EXPECT_FALSE(t->isOpaque());  // not known yet
    ready = true;
    EXPECT_FALSE(t->arePixelsArriving());
    EXPECT_EQ(seen->takes, 0);  // nothing taken until asked for
    EXPECT_EQ(t->getPixels(), (std::vector<uint8_t>{255, 255, 255, 255, 10, 20, 30, 255}));
    EXPECT_TRUE(t->isOpaque());

    testsupport::LogCapture logs;
    // Pixels of another size than the header said count as not come.
    Texture2D* wrong = Texture2D::createArriving(3, 1, std::make_unique<Source>(&ready, true), "wrong.png");
    Texture2D* failed = Texture2D::createArriving(2, 1, std::make_unique<Source>(&ready, false), "failed.png");
    ASSERT_NE(wrong, nullptr);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(wrong->getPixels(), std::vector<uint8_t>(12, 0));
    EXPECT_EQ(failed->getPixels(), std::vector<uint8_t>(8, 0));
    EXPECT_TRUE(logs.contains("cannot decode wrong.png"));
    EXPECT_TRUE(logs.contains("cannot decode failed.png"));
    EXPECT_EQ(Texture2D::createArriving(0, 1, std::make_unique<Source>(&ready, true), "empty.png"), nullptr);
}

// Headless runs keep pictures encoded until something reads their pixels; the picture, its
// size and the refusal of broken files must not change with that.
TEST_F(GraphicsTest, PicturesDecodedOnDemandMatchThoseDecodedAtOnce) {
    ASSERT_TRUE(graphics_test::writePng(file("grad.png"), 5, 3, [](int x, int y, unsigned char p[4]) {
        p[0] = static_cast<unsigned char>(40 * x);
        p[1] = static_cast<unsigned char>(80 * y);
        p[2] = 200;
        p[3] = static_cast<unsigned char>(50 + 40 * x);
    }));
    const auto bytes = bytesOf(testsupport::readFile(file("grad.png")));
    Texture2D* eager = Texture2D::createWithImageData(bytes.data(), bytes.size(), "grad.png");
    ASSERT_NE(eager, nullptr);
    const std::vector<uint8_t> expected = eager->getPixels();

    Texture2D::setDecodeOnDemand(true);
    const size_t before = Texture2D::decodedBytesAlive();
    Texture2D* lazy = Texture2D::createWithImageData(bytes.data(), bytes.size(), "grad.png");
    ASSERT_NE(lazy, nullptr);
    EXPECT_TRUE(lazy->isEncoded());
    EXPECT_EQ(lazy->getPixelsWide(), 5);
    EXPECT_EQ(lazy->getPixelsHigh(), 3);
    EXPECT_EQ(lazy->getKey(), "") << "outside the cache a texture has no key, encoded or not";
    EXPECT_EQ(Texture2D::decodedBytesAlive(), before) << "nothing decoded yet";
    EXPECT_EQ(lazy->getPixels(), expected);
    EXPECT_FALSE(lazy->isEncoded());
    EXPECT_EQ(Texture2D::decodedBytesAlive(), before + expected.size());

    // A file cut short is still refused when it is loaded, not when it is first drawn.
    const std::vector<unsigned char> cut(bytes.begin(), bytes.begin() + bytes.size() / 2);
    {
        testsupport::LogCapture logs;
        EXPECT_EQ(Texture2D::createWithImageData(cut.data(), cut.size(), "cut.png"), nullptr);
        EXPECT_TRUE(logs.contains("cut.png"));
    }
    // Data damaged on the way breaks its chunk's CRC: refused when it is loaded too.
    std::vector<unsigned char> garbled = bytes;
    size_t idat = 0;
    for (size_t i = 12; i + 4 < garbled.size(); ++i) {
        if (std::string(garbled.begin() + i, garbled.begin() + i + 4) == "IDAT") {
            idat = i;
            break;
        }
    }
    ASSERT_GT(idat, 0u);
    for (size_t k = idat + 4; k < idat + 12; ++k) garbled[k] ^= 0x5a;
    {
        testsupport::LogCapture logs;
        EXPECT_EQ(Texture2D::createWithImageData(garbled.data(), garbled.size(), "garbled.png"), nullptr);
        EXPECT_TRUE(logs.contains("garbled.png"));
    }
    // Garbled compressed data under a CRC made to match: only decoding can tell. The picture
    // keeps its size and reads as transparent, with a line naming it.
    const uint32_t length = (uint32_t(garbled[idat - 4]) << 24) | (uint32_t(garbled[idat - 3]) << 16) |
                            (uint32_t(garbled[idat - 2]) << 8) | uint32_t(garbled[idat - 1]);
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = idat; i < idat + 4 + length; ++i) {
        crc ^= garbled[i];
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    crc ^= 0xFFFFFFFFu;
    for (int k = 0; k < 4; ++k) garbled[idat + 4 + length + k] = static_cast<unsigned char>(crc >> (24 - 8 * k));
    Texture2D* bad = Texture2D::createWithImageData(garbled.data(), garbled.size(), "forged.png");
    ASSERT_NE(bad, nullptr);
    {
        testsupport::LogCapture logs;
        const auto& px = bad->getPixels();
        EXPECT_TRUE(logs.contains("forged.png"));
        ASSERT_EQ(px.size(), 5u * 3u * 4u);
        EXPECT_EQ(px[3], 0);
    }
    Texture2D::setDecodeOnDemand(false);
}
