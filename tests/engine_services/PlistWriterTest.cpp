// PlistWriterTest.cpp: the shared property-list writer gives back, through the reader, every
// string the fuzzer knows to be hostile: the format's own tokens (tests/fuzz/PlistFuzz.dict),
// markup characters, non-ASCII text, control characters and empty keys; and the seed corpus
// survives a write and a read unchanged.
#include <climits>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "engine/core/Value.h"
#include "engine/io/PlistWriter.h"
#include "engine_services/ValuePrinter.h"
#include "support/TestSupport.h"

namespace {

using engine::Value;
using engine::ValueMap;
using testsupport::LogCapture;

const std::string kFuzzDir = std::string(RALLYHAWK_SOURCE_DIR) + "/tests/fuzz/";

// The quoted tokens of a libFuzzer dictionary, with its \" and \\ escapes undone.
std::vector<std::string> dictionaryTokens(const std::string& path) {
    std::vector<std::string> tokens;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const size_t open = line.find('"');
        if (line.empty() || line[0] == '#' || open == std::string::npos) continue;
        const size_t close = line.rfind('"');
        std::string token;
        for (size_t i = open + 1; i < close; ++i) {
            // Steps over the backslash so that the character behind it is copied literally. The
            // bound keeps the step from reaching the closing quote.
            if (line[i] == '\\' && i + 1 < close) ++i;
            token += line[i];
        }
        tokens.push_back(token);
    }
    return tokens;
}

std::vector<std::string> hostileStrings() {
    std::vector<std::string> all = dictionaryTokens(kFuzzDir + "PlistFuzz.dict");
    const std::vector<std::string> more = {
        "",
        " ",
        "  \t\n ",
        " leading and trailing ",
        "a & b < c > d \"e\" 'f'",
        "]]> <![CDATA[ x ]]>",
        "&amp;lt; &#x41; &#65; &bogus;",
        "</string></dict></plist>",
        "\xE4\xB8\xAD\xE6\x96\x87 \xC3\xA9t\xC3\xA9 \xF0\x9F\x8F\xB8",  // Chinese, accents, a badminton emoji
        "line\r\nbreak\rcr\nlf",
        "bell\x07 escape\x1B tab\t",
    };
    // The fixed strings go after the dictionary's tokens, so they are tried even if that file
    // could not be opened.
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

// A failed parse is reported together with the XML but does not stop the test; the caller still
// gets whatever was stored in out.
ValueMap read(const std::string& xml) {
    ValueMap out;
    EXPECT_TRUE(engine::parseDictionary(xml.data(), xml.size(), "written", out)) << xml;
    return out;
}

TEST(PlistWriter, HostileStringsReadBackAsKeysAndValues) {
    const std::vector<std::string> hostile = hostileStrings();
    // Eleven of the strings are fixed, so passing 30 takes at least 20 tokens from the dictionary.
    // A file that can't be opened yields no lines and would otherwise go unnoticed.
    ASSERT_GT(hostile.size(), 30u) << "the fuzzer's dictionary was not read";
    for (const std::string& text : hostile) {
        SCOPED_TRACE("\"" + text + "\"");
        engine::PlistWriter w;
        w.beginDict();
        // The same text is used as a key, as a dict value and as an array item, since each of
        // these places has to escape it.
        w.key(text);
        w.string(text);
        w.key("inside an array");
        w.beginArray();
        w.string(text);
        w.endArray();
        w.endDict();
        const std::string xml = w.finish();
        LogCapture log;
        const ValueMap m = read(xml);
        EXPECT_TRUE(log.lines().empty());
        // A token equal to the second key would make both entries share one key, leaving a single
        // entry.
        ASSERT_EQ(m.size(), text == "inside an array" ? 1u : 2u) << xml;
        EXPECT_EQ(engine::valueForKey(m, text), Value(text)) << xml;
        EXPECT_EQ(engine::valueForKey(m, "inside an array"), Value(engine::ValueVector{Value(text)})) << xml;
    }
}

TEST(PlistWriter, NumbersAndBooleansReadBackExactly) {
    engine::PlistWriter w;
    w.beginDict();
    w.key("min");
    // The magnitude of LLONG_MIN is one more than LLONG_MAX, so a reader that parsed the digits
    // first and negated afterwards would overflow.
    w.integer(LLONG_MIN);
    w.key("tenth");
    w.real(0.1);
    w.key("tiny");
    w.real(5e-324);
    w.key("yes");
    w.boolean(true);
    w.key("no");
    w.boolean(false);
    w.key("empty");
    w.beginDict();
    w.endDict();
    // Left open: finish() closes it.
    w.key("open");
    // Two containers are open at this point, the array and the outer dict, and both have to be
    // closed for the document to parse.
    w.beginArray();
    const ValueMap m = read(w.finish());
    const ValueMap expected = {{"min", Value(LLONG_MIN)}, {"tenth", Value(0.1)},      {"tiny", Value(5e-324)},
                               {"yes", Value(true)},      {"no", Value(false)},       {"empty", Value(ValueMap{})},
                               {"open", Value(engine::ValueVector{})}};
    EXPECT_EQ(m, expected);
}

TEST(PlistWriter, TheSeedCorpusSurvivesAWriteAndARead) {
    size_t seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kFuzzDir + "corpus/PlistFuzz")) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::string original = testsupport::readFile(entry.path().string());
        const ValueMap first = engine::dictionaryFromData(original.data(), original.size(), "seed");
        // An empty map would pass the round trip without testing anything, so a seed that does not
        // parse ends the test.
        ASSERT_FALSE(first.empty());
        // Compares values, not text: the written XML may differ from the seed in layout as long as
        // it reads back to the same map.
        EXPECT_EQ(read(engine::dictionaryToXml(first)), first);
        ++seeds;
    }
    EXPECT_GE(seeds, 3u);
}

}  // namespace
