// WebOptionsTest.cpp: the web page's address read as the game's options: what each item
// sets, the items refused with a message, and the replay paths that may be fetched.
#include <gtest/gtest.h>

#include "hosts/web/WebOptions.h"

namespace {

// Checks how WebOptions turns a query string into run options, and which language it picks for a
// browser's tag. Tests of accepted queries go through this helper, which expects the parse to
// succeed and copies the error and warnings out only where the caller passed a pointer. A refused
// query marks the test failed but still returns the options. The test of refused queries calls
// parse directly, since it expects false.
WebOptions parsed(const std::string& query, std::string* error = nullptr, std::vector<std::string>* warnings = nullptr) {
    WebOptions o;
    std::string e;
    std::vector<std::string> w;
    EXPECT_TRUE(o.parse(query, e, w)) << query << ": " << e;
    if (error) *error = e;
    if (warnings) *warnings = w;
    return o;
}

}  // namespace

TEST(WebOptions, ItemsSetTheRunLikeTheDesktopsOptions) {
    // A leading "?" is optional, as the later queries show, and a bare name such as autoplay
    // switches its flag on.
    const WebOptions o = parsed("?autoplay&seed=7&match=3:5&lang=zh&fast=1");
    EXPECT_TRUE(o.autoplay);
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.matchUser, 3);
    EXPECT_EQ(o.matchOpponent, 5);
    EXPECT_EQ(o.lang, "zh");
    EXPECT_TRUE(o.fast);
    EXPECT_TRUE(o.directMatch());

    const WebOptions plain = parsed("");
    EXPECT_FALSE(plain.directMatch());
    // seedGiven tells a missing seed from a given one, whatever value seed holds.
    EXPECT_FALSE(plain.seedGiven);
    EXPECT_EQ(plain.lang, "");
    // Percent-encoding and an off flag; the largest seed.
    const WebOptions encoded = parsed("match=0%3A9&verbose=0&seed=4294967295&replay=fixtures%2Fa.replay");
    // "0%3A9" decodes to "0:9", and 9 is accepted where the refused cases below include 10.
    EXPECT_EQ(encoded.matchOpponent, 9);
    EXPECT_FALSE(encoded.verbose);
    EXPECT_EQ(encoded.seed, 4294967295u);
    EXPECT_EQ(encoded.replayPath, "fixtures/a.replay");
}

TEST(WebOptions, OtherSitesItemsAreIgnoredWithAWarning) {
    std::vector<std::string> warnings;
    const WebOptions o = parsed("utm_source=mail&&autoplay", nullptr, &warnings);
    EXPECT_TRUE(o.autoplay);
    // The empty item between the two "&" adds no warning, so the unknown name accounts for the
    // only one.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("utm_source"), std::string::npos);
}

TEST(WebOptions, BadValuesAreRefusedWithTheirItem) {
    // Covers a missing half, numbers out of range (4294967296 is one above the largest 32-bit
    // seed), trailing letters, empty values, and replay paths that climb, start at the root, name
    // another host or hold an empty segment.
    const struct {
        const char* query;
        const char* says;
    } cases[] = {
        {"match=3", "match"},      {"match=3:10", "match"}, {"match=a:b", "match"}, {"match=-1:2", "match"},
        {"seed=4294967296", "seed"}, {"seed=7x", "seed"},  {"seed=", "seed"},      {"lang=fr", "lang"},
        {"autoplay=maybe", "autoplay"}, {"replay=../secret", "replay"}, {"replay=http://elsewhere/x", "replay"},
        {"replay=/etc/passwd", "replay"}, {"replay=a//b", "replay"},
    };
    for (const auto& c : cases) {
        // Fresh options, error and warnings for each case, so no message carries over to the next.
        WebOptions o;
        std::string error;
        std::vector<std::string> warnings;
        EXPECT_FALSE(o.parse(c.query, error, warnings)) << c.query;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.query << ": " << error;
    }
}

TEST(WebOptions, TheBrowsersLanguageTagPicksTheLanguage) {
    for (const char* zh : {"zh", "zh-CN", "zh-TW", "ZH_hk"}) EXPECT_EQ(WebOptions::languageFromBrowser(zh), "zh") << zh;
    // "zhx" shows that starting with "zh" is not enough; unlisted languages and an empty tag fall
    // back to English.
    for (const char* en : {"en-US", "de", "", "zhx", "z"}) EXPECT_EQ(WebOptions::languageFromBrowser(en), "en") << en;
}
