// PlistTest.cpp: reading every property-list value type, the faults of malformed files
// (one log line naming the file, no crash), value conversions and the write/read round trip.
#include <climits>
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/io/FileUtils.h"
#include "engine/core/Value.h"
#include "engine_services/ServicesState.h"
#include "engine_services/ValuePrinter.h"
#include "support/TestSupport.h"


namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using testsupport::LogCapture;

// The origin is the name that log lines give for the document, so the fault test passes its own.
ValueMap parse(const std::string& xml, const std::string& origin = "test.plist") {
    return engine::dictionaryFromData(xml.data(), xml.size(), origin);
}

std::string inDict(const std::string& body) { return "<plist version=\"1.0\"><dict>" + body + "</dict></plist>"; }

TEST(PlistRead, EveryValueType) {
    struct Case {
        const char* element;
        Value expected;
    };
    // Padding is dropped around an integer but kept in a string. 9000000000 does not fit in 32
    // bits and must come through whole. Dates and data stay as their text, so "AAEC" is not
    // decoded.
    const std::vector<Case> cases = {
        {"<string>HeroPhysics</string>", Value("HeroPhysics")},
        {"<string>a &lt;b&gt; &amp; &#x4E2D;\xE6\x96\x87</string>", Value("a <b> & \xE4\xB8\xAD\xE6\x96\x87")},
        {"<string>  padded  </string>", Value("  padded  ")},
        {"<string><![CDATA[<raw>]]></string>", Value("<raw>")},
        {"<string/>", Value("")},
        {"<integer>42</integer>", Value(42)},
        {"<integer> -7 </integer>", Value(-7)},
        {"<integer>9000000000</integer>", Value(9000000000LL)},
        {"<real>3.25</real>", Value(3.25)},
        {"<real>-1.5e3</real>", Value(-1500.0)},
        {"<real>2</real>", Value(2.0)},
        {"<true/>", Value(true)},
        {"<false/>", Value(false)},
        {"<date>2013-05-01T12:00:00Z</date>", Value("2013-05-01T12:00:00Z")},
        {"<data>AAEC</data>", Value("AAEC")},
        {"<array/>", Value(ValueVector{})},
        {"<dict/>", Value(ValueMap{})},
        {"<array><integer>1</integer><string>two</string><array><true/></array></array>",
         Value(ValueVector{Value(1), Value("two"), Value(ValueVector{Value(true)})})},
        {"<dict><key>ptm_ratio</key><real>32</real><key>format</key><integer>1</integer></dict>",
         Value(ValueMap{{"ptm_ratio", Value(32.0)}, {"format", Value(1)}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        LogCapture log;
        // The comment and the second key after the tested element show that the reader stopped
        // exactly at its end. An element that consumed too much or too little would lose "after"
        // or change the entry count.
        const ValueMap m = parse(inDict(std::string("<key>k</key>") + c.element + "<!-- note --><key>after</key><true/>"));
        EXPECT_EQ(engine::valueForKey(m, "k"), c.expected);
        EXPECT_EQ(engine::valueForKey(m, "after"), Value(true));
        EXPECT_EQ(m.size(), 2u);
        // The streamed message is evaluated only when the check fails, so front() is never called
        // on an empty list.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    }
}

TEST(PlistRead, BareDictRootAndPlistPreamble) {
    LogCapture log;
    // The <plist> wrapper is optional: a <dict> as the document root gives the same map.
    EXPECT_EQ(parse("<dict><key>a</key><integer>1</integer></dict>"), (ValueMap{{"a", Value(1)}}));
    const std::string full =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n\t<key>a</key>\n\t<string>x</string>\n</dict>\n</plist>\n";
    // The declaration, the DOCTYPE and the line breaks and tabs between elements must leave
    // neither values nor faults behind.
    EXPECT_EQ(parse(full), (ValueMap{{"a", Value("x")}}));
    EXPECT_TRUE(log.lines().empty());
}

TEST(PlistRead, FaultsAreLoggedOnceWithTheFileNameAndNeverCrash) {
    struct Case {
        const char* name;
        std::string xml;
        ValueMap expected;
        const char* fault;
    };
    // Faults fall into three groups. Broken XML or a wrong root gives an empty map. A stray key,
    // value or unknown element is skipped and its neighbours survive, so the array 1, <nil/>, 2
    // reads as [1, 2]. A bad or overflowing number keeps its key with the value 0.
    const std::vector<Case> cases = {
        {"empty", "", {}, "empty document"},
        {"truncated", "<plist><dict><key>a</key><integer>1</inte", {}, "malformed XML"},
        {"mismatched", "<plist><dict><key>a</key><true/></array></plist>", {}, "malformed XML"},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), {}, "malformed XML"},
        {"array root", "<plist><array><true/></array></plist>", {}, "root <array> is not a <dict>"},
        {"string root", "<string>x</string>", {}, "root <string> is not a <dict>"},
        {"empty plist", "<plist version=\"1.0\"/>", {}, "<plist> holds no value"},
        {"key at end", inDict("<key>a</key><integer>1</integer><key>b</key>"), {{"a", Value(1)}},
         "<key> \"b\" has no value"},
        {"key then key", inDict("<key>a</key><key>b</key><true/>"), {{"b", Value(true)}}, "<key> \"a\" has no value"},
        {"value without key", inDict("<string>lost</string><key>a</key><true/>"), {{"a", Value(true)}},
         "<string> without a <key>"},
        {"unknown value", inDict("<key>a</key><colour>red</colour><key>b</key><false/>"), {{"b", Value(false)}},
         "unknown element <colour>"},
        {"unknown in array", inDict("<key>a</key><array><integer>1</integer><nil/><integer>2</integer></array>"),
         {{"a", Value(ValueVector{Value(1), Value(2)})}}, "unknown element <nil>"},
        {"bad integer", inDict("<key>a</key><integer>12abc</integer>"), {{"a", Value(0)}}, "bad <integer> \"12abc\""},
        {"integer overflow", inDict("<key>a</key><integer>99999999999999999999</integer>"), {{"a", Value(0)}},
         "bad <integer>"},
        {"bad real", inDict("<key>a</key><real>1.2.3</real>"), {{"a", Value(0.0)}}, "bad <real> \"1.2.3\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(parse(c.xml, "fonts/EN_strings.xml"), c.expected);
        // Fatal on purpose, because the next two checks index the first line.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("fonts/EN_strings.xml"), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.fault), std::string::npos) << log.lines()[0];
    }
}

TEST(PlistRead, FileFromTheSearchPathsAndMissingFile) {
    // The search paths changed below belong to the shared FileUtils instance, so this guard has to
    // exist before they are set.
    servicestest::FileUtilsState restore;
    testsupport::TempDir tmp;
    std::filesystem::create_directories(tmp.file("fonts"));
    testsupport::writeFile(tmp.file("fonts/EN_strings.xml"), inDict("<key>pause_home</key><string>Home</string>"));
    // With the temporary directory as the only search path, "fonts/EN_strings.xml" can resolve
    // only to the file just written.
    engine::FileUtils::getInstance().setSearchPaths({tmp.path()});

    LogCapture log;
    EXPECT_EQ(engine::dictionaryFromFile("fonts/EN_strings.xml"), (ValueMap{{"pause_home", Value("Home")}}));
    EXPECT_TRUE(log.lines().empty());

    // A missing file reads as an empty map, so the log line is what tells it apart from an empty
    // dictionary. The capture is still the one from above, and the successful read added nothing
    // to it.
    EXPECT_TRUE(engine::dictionaryFromFile("fonts/CN_strings.xml").empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("fonts/CN_strings.xml"), std::string::npos);
    EXPECT_NE(log.lines()[0].find("not found"), std::string::npos);
}

TEST(PlistValue, ConversionsBetweenTypes) {
    struct Case {
        const char* name;
        Value v;
        int i;
        float f;
        bool b;
        std::string s;
    };
    // Reals are cut towards zero, so 3.5 gives 3 and -2.75 gives -2, and an integer too large for
    // int stops at INT_MAX. Strings are converted by content: " 40 " gives 40 but keeps its spaces
    // as text. "true" is true as a bool yet 0 as a number, and "abc" is false. Null and containers
    // give zero, false and an empty string.
    const std::vector<Case> cases = {
        {"null", Value(), 0, 0.f, false, ""},
        {"true", Value(true), 1, 1.f, true, "true"},
        {"false", Value(false), 0, 0.f, false, "false"},
        {"int", Value(12), 12, 12.f, true, "12"},
        {"zero", Value(0), 0, 0.f, false, "0"},
        {"big int", Value(9000000000LL), INT_MAX, 9e9f, true, "9000000000"},
        {"real", Value(3.5), 3, 3.5f, true, "3.5"},
        {"negative real", Value(-2.75), -2, -2.75f, true, "-2.75"},
        {"real 0.1", Value(0.1), 0, 0.1f, true, "0.1"},
        {"string int", Value("12"), 12, 12.f, true, "12"},
        {"string real", Value("3.5"), 3, 3.5f, true, "3.5"},
        {"string spaced", Value(" 40 "), 40, 40.f, true, " 40 "},
        {"string zero", Value("0"), 0, 0.f, false, "0"},
        {"string true", Value("true"), 0, 0.f, true, "true"},
        {"string false", Value("false"), 0, 0.f, false, "false"},
        {"string word", Value("abc"), 0, 0.f, false, "abc"},
        {"string empty", Value(""), 0, 0.f, false, ""},
        {"array", Value(ValueVector{Value(1)}), 0, 0.f, false, ""},
        {"dict", Value(ValueMap{{"a", Value(1)}}), 0, 0.f, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.v.asInt(), c.i);
        EXPECT_FLOAT_EQ(c.v.asFloat(), c.f);
        EXPECT_EQ(c.v.asBool(), c.b);
        EXPECT_EQ(c.v.asString(), c.s);
    }
    // Asking for the wrong container type gives an empty container instead of failing, so callers
    // can iterate over the result without checking the type first.
    EXPECT_TRUE(Value("x").asValueMap().empty());
    EXPECT_TRUE(Value(ValueMap{}).asValueVector().empty());
    EXPECT_EQ(Value(ValueVector{Value(1), Value(2)}).asValueVector().size(), 2u);
    // A missing key comes back as a null Value, which makes it look the same as a key holding
    // null.
    EXPECT_TRUE(engine::valueForKey(ValueMap{}, "none").isNull());
}

TEST(PlistWrite, WrittenDictionaryReadsBackIdentically) {
    testsupport::TempDir tmp;
    // Each entry is something a simple writer would lose. XML readers turn \r\n and \r into \n
    // unless the \r is escaped, the bell character is not allowed in XML 1.0 at all, and a string
    // of blanks looks like layout. 0.1 needs enough digits to return to the same double, and
    // 5e-324 is the smallest positive one.
    const ValueMap original = {
        {"flag", Value(true)},
        {"off", Value(false)},
        {"count", Value(-123)},
        {"huge", Value(-9000000000000LL)},
        {"ratio", Value(0.1)},
        {"tiny", Value(5e-324)},
        {"markup", Value("<key>&amp;</key> \"quoted\" 'single'")},
        {"whitespace", Value("  \t lead and trail \n ")},
        {"blank", Value("   ")},
        {"newlines", Value("line1\r\nline2\rline3\n")},
        {"control", Value("bell\x07tab\t")},
        {"utf8", Value("\xE4\xB8\xAD\xE6\x96\x87")},
        {"empty", Value("")},
        {"", Value("empty key")},
        {" spaced key ", Value(1)},
        {"list", Value(ValueVector{Value(1), Value(2.5), Value("x"), Value(ValueVector{}), Value(ValueMap{})})},
        {"nested", Value(ValueMap{{"inner", Value(ValueMap{{"deep", Value(ValueVector{Value(false)})}})}})},
    };
    const std::string path = tmp.file("out.plist");
    // Without a written file the comparisons below would mean nothing, so a failure ends the test
    // here.
    ASSERT_TRUE(engine::writeDictionaryToFile(original, path));
    LogCapture log;
    EXPECT_EQ(engine::dictionaryFromFile(path), original);
    EXPECT_TRUE(log.lines().empty());

    // Null has no plist form: such keys are left out, which reads back as missing (null).
    ValueMap withNull = original;
    withNull["nothing"] = Value();
    // Writes over the earlier file, so the next read also shows that the old content was replaced.
    ASSERT_TRUE(engine::writeDictionaryToFile(withNull, path));
    // Compared with original, not withNull: the "nothing" key must be gone, not present with an
    // empty value.
    EXPECT_EQ(engine::dictionaryFromFile(path), original);

    // The writer does not create missing directories; it reports the failure through its result.
    EXPECT_FALSE(engine::writeDictionaryToFile(original, tmp.file("no/such/dir/out.plist")));
}

}  // namespace
