// LabelTest.cpp: the three kinds of label: character-atlas glyph cells from the first
// character, bitmap-font files and layout, TrueType text with the default font, its CJK
// fallback, wrapping and alignment.
#include <cmath>
#include <filesystem>
#include <string>

#include "GraphicsFixture.h"
#include "engine/ui/BitmapFontConfiguration.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/LabelTTF.h"
#include "engine/nodes/MotionStreak.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/TextLayout.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/TrueTypeFont.h"
#include "engine/core/Utf8.h"

using namespace engine;
using graphics_test::GraphicsTest;

TEST_F(GraphicsTest, LabelAtlasMapsCharactersFromTheFirstOne) {
    // "/0123456789" in glyphs of 10 x 18: eleven cells in one 110-wide row.
    ASSERT_TRUE(graphics_test::writePng(file("money.png"), 110, 18, graphics_test::solid(255, 255, 255)));
    // The last argument is the character of cell 0, and a character's cell is its code less that
    // one's. '/' is 47 and '9' is 57, so '9' is cell 10 and starts at x = 100. Five characters of
    // width 10 make the content 50 wide.
    LabelAtlas* label = LabelAtlas::create("1/234", "money.png", 10, 18, '/');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(50, 18));
    Rect r;
    ASSERT_TRUE(label->glyphRect('/', r));
    EXPECT_EQ(r, Rect(0, 0, 10, 18));
    ASSERT_TRUE(label->glyphRect('9', r));
    EXPECT_EQ(r, Rect(100, 0, 10, 18));
    EXPECT_FALSE(label->glyphRect('.', r)) << "before the first character";
    // ':' would be cell 11, starting at x = 110, where the picture ends.
    EXPECT_FALSE(label->glyphRect(':', r)) << "past the last cell";

    // The quads show those cells: "1" is cell 2, "/" cell 0.
    ASSERT_EQ(label->getLocalQuads().size(), 5u);
    // Texture coordinates are cell pixels over picture size, while positions count characters of
    // the label: the second glyph shows cell 0 but ends at x = 20.
    EXPECT_FLOAT_EQ(label->getLocalQuads()[0].bl.texCoord.x, 20.f / 110.f);
    EXPECT_FLOAT_EQ(label->getLocalQuads()[1].bl.texCoord.x, 0.f);
    EXPECT_FLOAT_EQ(label->getLocalQuads()[1].tr.position.x, 20.f);

    // A new string has to rebuild the size as well as the text: two glyphs of 10 give 20.
    label->setString("99");
    EXPECT_EQ(label->getString(), "99");
    EXPECT_EQ(label->inspectText(), "99");
    EXPECT_EQ(label->getContentSize(), Size(20, 18));
}

TEST_F(GraphicsTest, LabelAtlasContinuesOnTheNextRowOfANarrowPicture) {
    // Glyphs "0".."9" in a picture of two rows of five.
    ASSERT_TRUE(graphics_test::writePng(file("grid.png"), 50, 40, graphics_test::solid(255, 255, 255)));
    LabelAtlas* label = LabelAtlas::create("07", "grid.png", 10, 20, '0');
    ASSERT_NE(label, nullptr);
    Rect r;
    ASSERT_TRUE(label->glyphRect('7', r));
    // Five cells fit in a row of 50, so '7' is in the second row, third column, at x = 2 * 10 and
    // y = 1 * 20.
    EXPECT_EQ(r, Rect(20, 20, 10, 20));
    // ':' is cell 10, one past the ten cells of the two rows.
    EXPECT_FALSE(label->glyphRect(':', r));
    testsupport::LogCapture logs;
    // A glyph width of 0 leaves no way to count cells per row, so create returns null, as it does
    // for a missing picture.
    EXPECT_EQ(LabelAtlas::create("0", "grid.png", 0, 20, '0'), nullptr);
    EXPECT_EQ(LabelAtlas::create("0", "absent.png", 10, 20, '0'), nullptr);
    EXPECT_TRUE(logs.contains("absent.png"));
}

// A number strip or a streak picture that is a sprite frame is taken from its atlas, before
// any file of that name; without a frame the file serves, without either nothing is made.
TEST_F(GraphicsTest, LabelAtlasAndStreakTakeTheirPictureFromAFrameBeforeTheFile) {
    ASSERT_TRUE(graphics_test::writePng(file("sheet.png"), 64, 64, graphics_test::solid(255, 255, 255)));
    ASSERT_TRUE(graphics_test::writePng(file("digits.png"), 30, 4, graphics_test::solid(255, 0, 0)));
    Texture2D* sheet = TextureCache::getInstance()->addImage("sheet.png");
    ASSERT_NE(sheet, nullptr);

    // Made before any frame is registered, so the name can only mean the file, and the texture's
    // key is the file name.
    LabelAtlas* fromFile = LabelAtlas::create("1", "digits.png", 3, 4, '0');
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->getTexture()->getKey(), "digits.png");
    Rect r;
    ASSERT_TRUE(fromFile->glyphRect('1', r));
    EXPECT_EQ(r, Rect(3, 0, 3, 4));

    // From here on the name is both a frame and a file. The frame has the file's 30 x 4 size, so
    // the same 3 x 4 cells fit it.
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::createWithTexture(sheet, Rect(8, 16, 30, 4)),
                                                    "digits.png");
    LabelAtlas* label = LabelAtlas::create("19:", "digits.png", 3, 4, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getTexture(), sheet);
    EXPECT_EQ(label->inspectFrameName(), "digits.png");
    ASSERT_TRUE(label->glyphRect('1', r));
    // Glyph rectangles are in pixels of the whole sheet, so the frame's corner is added: '1' is at
    // 8 + 3 = 11 and '9' at 8 + 27 = 35, both at y = 16.
    EXPECT_EQ(r, Rect(11, 16, 3, 4));
    ASSERT_TRUE(label->glyphRect('9', r));
    EXPECT_EQ(r, Rect(35, 16, 3, 4));
    EXPECT_FALSE(label->glyphRect(':', r)) << "the strip ends at 9, whatever lies beside it in the atlas";
    // Of the three characters in "19:", the one without a cell gets no quad.
    ASSERT_EQ(label->getLocalQuads().size(), 2u);
    EXPECT_FLOAT_EQ(label->getLocalQuads()[0].bl.texCoord.x, 11.f / 64.f);
    // Texture rows count from the top, so the bottom corner of a glyph has the larger y: 16 + 4 =
    // 20.
    EXPECT_FLOAT_EQ(label->getLocalQuads()[0].bl.texCoord.y, 20.f / 64.f);
    EXPECT_FLOAT_EQ(label->getLocalQuads()[1].tr.texCoord.x, 38.f / 64.f);

    MotionStreak* streak = MotionStreak::create(1.f, 1.f, 10.f, Color3B::white(), "digits.png");
    ASSERT_NE(streak, nullptr);
    EXPECT_EQ(streak->getTexture(), sheet);
    EXPECT_EQ(streak->inspectFrameName(), "digits.png");
    // The region is given in texture coordinates from 0 to 1, where glyphRect gives pixels.
    const Rect& region = streak->getTextureRegion();
    EXPECT_FLOAT_EQ(region.getMinX(), 8.f / 64.f);
    EXPECT_FLOAT_EQ(region.getMaxX(), 38.f / 64.f);
    EXPECT_FLOAT_EQ(region.getMinY(), 16.f / 64.f);
    EXPECT_FLOAT_EQ(region.getMaxY(), 20.f / 64.f);
    // The trail is built from the positions update sees, so the streak has to be moved and updated
    // in steps before there is anything to draw.
    for (float x : {0.f, 5.f, 10.f}) {
        streak->setPosition(x, 0);
        streak->update(0.01f);
    }
    const auto& calls = draw(streak);
    ASSERT_EQ(calls.size(), 1u);
    // Each vertex has to stay inside the frame's region, or the trail would show whatever lies
    // next to it on the sheet.
    for (const Vertex& v : calls[0].vertices) {
        EXPECT_GE(v.texCoord.x, region.getMinX());
        EXPECT_LE(v.texCoord.x, region.getMaxX());
        EXPECT_GE(v.texCoord.y, region.getMinY());
        EXPECT_LE(v.texCoord.y, region.getMaxY());
    }

    EXPECT_EQ(LabelAtlas::create("1", "nowhere.png", 3, 4, '0'), nullptr);
    EXPECT_EQ(MotionStreak::create(1.f, 1.f, 10.f, Color3B::white(), "nowhere.png"), nullptr);
}

TEST_F(GraphicsTest, BitmapFontFixtureParsesGlyphsPagesAndKerning) {
    // Read straight from the test data and parsed in memory; neither a copy in the test's folder
    // nor the page picture is needed.
    const std::string text = testsupport::readFile(testsupport::testDataDir() + "graphics/digits.fnt");
    BitmapFontConfiguration font;
    ASSERT_TRUE(BitmapFontConfiguration::parse(text.data(), text.size(), "digits.fnt", font));
    EXPECT_EQ(font.lineHeight, 24.f);
    EXPECT_EQ(font.base, 20.f);
    // The count is asserted before pages.at(0), which relies on that page being there.
    ASSERT_EQ(font.pages.size(), 1u);
    EXPECT_EQ(font.pages.at(0), "digits.png");
    ASSERT_NE(font.glyph('A'), nullptr);
    EXPECT_EQ(font.glyph('A')->rect, Rect(0, 0, 10, 16));
    EXPECT_EQ(font.glyph('A')->xOffset, 1.f);
    EXPECT_EQ(font.glyph('A')->xAdvance, 12.f);
    ASSERT_NE(font.glyph(U'\u4E00'), nullptr);
    // Kerning belongs to an ordered pair: A before V is tightened by 2, while V before A has no
    // entry and gives 0.
    EXPECT_EQ(font.kerningAmount('A', 'V'), -2.f);
    EXPECT_EQ(font.kerningAmount('V', 'A'), 0.f);
}

TEST_F(GraphicsTest, MalformedBitmapFontsAreRefusedWithALogLine) {
    // A valid head with no glyph, so it is refused when used alone. Cases add char lines to it,
    // and a single good one makes the font usable.
    const std::string good = "common lineHeight=24 base=20\npage id=0 file=\"p.png\"\n";
    struct Case {
        const char* what;
        std::string text;
        bool usable;
    };
    // The binary case gives its length, 5, because its first byte is a NUL and a plain C string
    // would end there. The 20-digit x does not fit in 64 bits. In the last case the glyph with x =
    // -5 is dropped and the font lives on with glyph 65.
    const Case cases[] = {
        {"empty", "", false},
        {"binary", std::string("\0\xff\x01=\"", 5), false},
        {"no common line", "page id=0 file=\"p.png\"\nchar id=65 x=0 y=0 width=1 height=1 xadvance=1\n", false},
        {"no page", "common lineHeight=24\nchar id=65 x=0 y=0 width=1 height=1 xadvance=1\n", false},
        {"no glyph", good, false},
        {"glyph on a missing page", good + "char id=65 x=0 y=0 width=1 height=1 xadvance=1 page=3\n", false},
        {"page outside the folder", "common lineHeight=24\npage id=0 file=\"../p.png\"\n"
                                    "char id=65 x=0 y=0 width=1 height=1 xadvance=1\n", false},
        {"absurd numbers", good + "char id=65 x=99999999999999999999 y=0 width=1 height=1 xadvance=1\n", false},
        {"unterminated quote", good + "char id=65 x=0 y=0 width=1 height=1 xadvance=1\ninfo face=\"x", true},
        {"one bad line among good ones",
         good + "char id=66 x=-5 y=0 width=1 height=1 xadvance=1\nchar id=65 x=0 y=0 width=1 height=1 xadvance=1\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::LogCapture logs;
        BitmapFontConfiguration font;
        EXPECT_EQ(BitmapFontConfiguration::parse(c.text.data(), c.text.size(), "case.fnt", font), c.usable);
        // The log is checked only for refused fonts; a usable font may or may not have logged a
        // bad line.
        if (!c.usable) {
            EXPECT_TRUE(logs.contains("case.fnt"));
        }
    }
}

TEST_F(GraphicsTest, BitmapFontLabelLaysGlyphsOutWithOffsetsAndKerning) {
    copyData("digits.fnt");
    ASSERT_TRUE(graphics_test::writePng(file("digits.png"), 64, 32, graphics_test::solid(255, 255, 255)));
    // Parsed fonts are kept in a cache of their own that the fixture's clearCaches does not touch.
    // Without the purge a digits.fnt read earlier could be served in place of this copy.
    BitmapFontConfiguration::purgeCache();
    LabelBMFont* label = LabelBMFont::create("AV", "digits.fnt");
    ASSERT_NE(label, nullptr);
    // A at pen 0 (+1 offset), V at 12 - 2 kerning; the line is 24 high, glyphs 4 below its top.
    const auto& quads = label->getLocalQuads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[0].bl.position.x, 1.f);
    // The line is 24 high and A starts 4 below its top, so its top edge is at 24 - 4 = 20; with a
    // height of 16 its bottom edge is at 4.
    EXPECT_FLOAT_EQ(quads[0].tl.position.y, 20.f);
    EXPECT_FLOAT_EQ(quads[0].bl.position.y, 4.f);
    EXPECT_FLOAT_EQ(quads[1].bl.position.x, 10.f);
    EXPECT_EQ(label->getContentSize(), Size(21, 24));

    testsupport::LogCapture logs;
    // The line break makes two lines of 24, hence the height of 48, but no quad. The missing
    // character is logged by its code point and stays in the label's text.
    label->setString("A\nA?");
    EXPECT_EQ(label->getLocalQuads().size(), 2u) << "the missing '?' is skipped";
    EXPECT_EQ(label->getContentSize().height, 48.f);
    EXPECT_TRUE(logs.contains("U+003F"));
    EXPECT_EQ(label->inspectText(), "A\nA?");
    EXPECT_EQ(LabelBMFont::create("A", "absent.fnt"), nullptr);
}

TEST(Utf8Test, DecodesValidTextAndReplacesEveryKindOfBadSequence) {
    // Sequences of one, two, three and four bytes in one string: C3 A9 gives E9, E4 B8 80 gives
    // 4E00 and F0 9F 98 80 gives 1F600.
    EXPECT_EQ(utf8ToCodePoints("a\xC3\xA9\xE4\xB8\x80\xF0\x9F\x98\x80"),
              (std::vector<char32_t>{'a', 0xE9, 0x4E00, 0x1F600}));
    // In order: a lone continuation byte, an overlong form of '/', a surrogate (D800), a value
    // above 10FFFF, a three-byte sequence cut short, and a byte that UTF-8 never uses.
    for (const char* bad : {"\x80", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE4\xB8", "\xFF"}) {
        SCOPED_TRACE(bad);
        // The z shows that decoding picks up again after the bad bytes without swallowing a good
        // one. How many replacements a sequence yields is left open; only the first and last code
        // points are checked.
        const auto cps = utf8ToCodePoints(std::string(bad) + "z");
        ASSERT_FALSE(cps.empty());
        EXPECT_EQ(cps.front(), 0xFFFDu);
        EXPECT_EQ(cps.back(), static_cast<char32_t>('z'));
    }
}

namespace {

// TrueType tests need real fonts; the build finds the ones the content tool ships.
class TrueTypeTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        const std::string latin = RALLYHAWK_TEST_LATIN_FONT, cjk = RALLYHAWK_TEST_CJK_FONT;
        // Skipping in SetUp also skips the test body, so a machine without the fonts reports these
        // tests as skipped and not as failed.
        if (latin.empty() || cjk.empty()) GTEST_SKIP() << "no Latin and CJK font files were found at configure time";
        std::filesystem::create_directories(file("fonts"));
        // The fonts are copied under the names the default font and its fallback are looked up by,
        // inside the temporary folder that is the only search path.
        testsupport::writeFile(file("fonts/default.ttf"), testsupport::readFile(latin));
        testsupport::writeFile(file("fonts/default_cjk.ttc"), testsupport::readFile(cjk));
    }
    // Columns of the label's picture that hold any ink.
    static int inkedColumns(const Texture2D* t, int from, int to) {
        // Counts columns from from up to, but not including, to; the caller keeps both within the
        // picture. The + 3 picks the alpha byte of a four-byte pixel, the threshold of 64 leaves
        // out faint edges, and the break counts a column once however much ink it has.
        int n = 0;
        for (int x = from; x < to; ++x)
            for (int y = 0; y < t->getPixelsHigh(); ++y)
                if (t->getPixels()[(static_cast<size_t>(y) * t->getPixelsWide() + x) * 4 + 3] > 64) {
                    ++n;
                    break;
                }
        return n;
    }
};

}  // namespace

TEST_F(TrueTypeTest, DefaultFontDrawsLatinAndFallsBackToCjkPerCharacter) {
    const auto faces = LabelTTF::facesFor("");
    // Asked for without a text, both faces come back, the default first and the CJK fallback
    // second. A glyph's face number in the layout is an index into this list.
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_NE(faces[0]->glyphIndex('A'), 0);
    // Glyph index 0 is a font's missing-glyph entry, and that is what sends a character on to the
    // next face.
    EXPECT_EQ(faces[0]->glyphIndex(U'\u4E2D'), 0) << "the Latin face has no Chinese";
    EXPECT_NE(faces[1]->glyphIndex(U'\u4E2D'), 0);

    // An empty Size sets no box, so the text is not wrapped and stays on one line.
    const TextLayout mixed("A\u4E2D\u6587", faces, 30, Size(), TextHAlignment::Left, TextVAlignment::Top);
    ASSERT_EQ(mixed.lines().size(), 1u);
    const auto& g = mixed.lines()[0].glyphs;
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[0].face, 0);
    EXPECT_EQ(g[1].face, 1);
    EXPECT_EQ(g[2].face, 1);

    LabelTTF* label = LabelTTF::create("\u4E2D\u6587", "", 30);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->getTexture(), nullptr);
    const Texture2D* t = label->getTexture();
    // Both characters have ink in their half of the picture.
    EXPECT_GT(inkedColumns(t, 0, t->getPixelsWide() / 2), 5);
    // Checking each half apart catches a label that drew only one of its two characters.
    EXPECT_GT(inkedColumns(t, t->getPixelsWide() / 2, t->getPixelsWide()), 5);
    EXPECT_EQ(label->inspectText(), "\u4E2D\u6587");
    EXPECT_EQ(label->className(), std::string("LabelTTF"));
}

TEST_F(TrueTypeTest, TheFallbackFontIsReadOnlyForTextThatNeedsIt) {
    // A label of Latin text draws from the default face alone (the web version loads the CJK
    // font only for Chinese); one character the default face lacks brings the fallback in.
    EXPECT_EQ(LabelTTF::facesFor("", "Play 123\nok").size(), 1u);
    EXPECT_EQ(LabelTTF::facesFor("", "").size(), 1u);
    const auto mixed = LabelTTF::facesFor("", "A\u4E2D");
    ASSERT_EQ(mixed.size(), 2u);
    EXPECT_NE(mixed[1]->glyphIndex(U'\u4E2D'), 0);
}

TEST_F(TrueTypeTest, DimensionsWrapAndAlign) {
    const auto faces = LabelTTF::facesFor("");
    // A width of 80 turns wrapping on, and a height of 0 leaves the height to the text.
    const TextLayout wrapped("one two three four", faces, 20, Size(80, 0), TextHAlignment::Left, TextVAlignment::Top);
    ASSERT_GE(wrapped.lines().size(), 2u);
    for (const auto& line : wrapped.lines()) EXPECT_LE(line.width, 80.f);
    // The size reports the box and not the widest line; the height is the line height times the
    // number of lines, rounded up.
    EXPECT_EQ(wrapped.size().width, 80.f);
    EXPECT_FLOAT_EQ(wrapped.size().height, std::ceil(wrapped.lineHeight() * wrapped.lines().size()));

    // Chinese wraps between characters, without spaces.
    const TextLayout cjk("\u4E00\u4E8C\u4E09\u56DB\u4E94\u516D", faces, 20, Size(50, 0), TextHAlignment::Left,
                         TextVAlignment::Top);
    // At size 20 a Chinese character is about 20 wide, so two fit in 50 and a third would need 60:
    // six characters take at least three lines.
    EXPECT_GE(cjk.lines().size(), 3u);

    // A word wider than the box breaks between letters rather than overflowing.
    const TextLayout longWord("abcdefghijklmnop", faces, 20, Size(40, 0), TextHAlignment::Left, TextVAlignment::Top);
    for (const auto& line : longWord.lines()) EXPECT_LE(line.width, 40.f);

    // Right-aligned ink sits at the right of a wide box, left-aligned at the left.
    LabelTTF* left = LabelTTF::create("i", "", 20, Size(100, 30), TextHAlignment::Left);
    LabelTTF* right = LabelTTF::create("i", "", 20, Size(100, 30), TextHAlignment::Right);
    // Both labels and their textures have to exist before their pixels are read below.
    ASSERT_TRUE(left && right && left->getTexture() && right->getTexture());
    EXPECT_EQ(left->getContentSize(), Size(100, 30));
    EXPECT_GT(inkedColumns(left->getTexture(), 0, 20), 0);
    // An "i" at size 20 is narrow enough to fit within a 20-wide strip at either end, so each
    // picture must have ink in one strip and none in the other.
    EXPECT_EQ(inkedColumns(left->getTexture(), 80, 100), 0);
    EXPECT_GT(inkedColumns(right->getTexture(), 80, 100), 0);
    EXPECT_EQ(inkedColumns(right->getTexture(), 0, 20), 0);
}

TEST_F(TrueTypeTest, UnknownFontNamesUseTheDefaultAndSetStringRedraws) {
    testsupport::LogCapture logs;
    // No font of this name is in the test's folder, so the label is drawn with the default face
    // and the log names the font that was asked for.
    LabelTTF* label = LabelTTF::create("Hi", "Helvetica", 22);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(logs.contains("Helvetica"));
    // The width is copied before setString changes the label, so that the two texts can be
    // compared.
    const float narrow = label->getContentSize().width;
    EXPECT_GT(narrow, 0.f);
    label->setString("Hi there, a longer text");
    EXPECT_GT(label->getContentSize().width, narrow);
    EXPECT_EQ(label->getString(), "Hi there, a longer text");
    // An empty string leaves no texture at all, so code that uses getTexture has to be ready for
    // null.
    label->setString("");
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
}
