// PlistCorpusTest.cpp: broken property lists of the kinds a fuzzer finds (truncated files,
// binary garbage, hostile nesting, fault floods) and the fuzzer's seed corpus, run through
// the reader on every build whatever the compiler.
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/Value.h"
#include "engine_services/ValuePrinter.h"
#include "support/TestSupport.h"

namespace {

using engine::ValueMap;
using testsupport::LogCapture;

// The size is passed explicitly, so documents with embedded NUL bytes reach the reader whole.
ValueMap parse(const std::string& xml) { return engine::dictionaryFromData(xml.data(), xml.size(), "corpus"); }

// Puts the levels inside one outer dict, so the true depth is levels + 1. An empty close leaves
// every opened level unclosed. With "<dict><key>k</key>" as the opening, the innermost dict ends
// on a key without a value.
std::string nested(const std::string& open, const std::string& close, int levels) {
    std::string s = "<plist><dict><key>k</key>";
    for (int i = 0; i < levels; ++i) s += open;
    for (int i = 0; i < levels; ++i) s += close;
    return s + "</dict></plist>";
}

std::string seedDir() { return std::string(RALLYHAWK_SOURCE_DIR) + "/tests/fuzz/corpus/PlistFuzz"; }

TEST(PlistCorpus, SeedsParseCleanly) {
    size_t seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(seedDir())) {
        SCOPED_TRACE(entry.path().filename().string());
        // A new capture for each seed, so a logged fault is reported under the file that caused
        // it.
        LogCapture log;
        EXPECT_FALSE(parse(testsupport::readFile(entry.path().string())).empty());
        EXPECT_TRUE(log.lines().empty());
        ++seeds;
    }
    EXPECT_GE(seeds, 3u);
}

// Plain documents take a quicker way than the full XML reader; the values must be the same
// either way. A trailing comment with an entity sends a document the full way.
TEST(PlistCorpus, BothWaysOfReadingGiveTheSameValues) {
    // The capture is not cleared between the two reads, so the final line count covers both. If
    // the quick read logs one fault, the total must be 2; if it logs none, the total must stay 0.
    auto bothWays = [](const std::string& xml) {
        LogCapture log;
        const ValueMap quick = parse(xml);
        const std::vector<std::string> quickLog = log.lines();
        const ValueMap full = parse(xml + "<!-- &amp; -->\n");
        EXPECT_EQ(quick, full);
        EXPECT_EQ(quickLog.size() * 2, log.lines().size()) << "the same faults both ways";
    };
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD "
                             "PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";
    // Valid and faulty documents are mixed on purpose: both ways have to agree on spacing,
    // duplicate and empty keys, bad numbers, keys without values and trailing content, not just on
    // clean input. No expected values are listed, only agreement is checked.
    const char* const bodies[] = {
        "<plist version=\"1.0\"><dict><key>a</key><integer> 7 </integer><key>b</key><real>-2.5</real></dict></plist>",
        "<plist><dict><key>s</key><string> spaced text </string><key>e</key><string/><key>f</key><string></string>"
        "<key>blank</key><string>   </string></dict></plist>",
        "<plist><dict><key>t</key><true/><key>u</key><false></false><key>d</key><date>2020</date>"
        "<key>x</key><data>AAEC</data></dict></plist>",
        "<plist><dict><!-- c --><key>n</key><dict><key>k</key><array><integer>1</integer><!-- c --><dict/>"
        "<array/><string>\xe2\x86\x90</string></array></dict></dict></plist>",
        "<dict><key>dup</key><integer>1</integer><key>dup</key><integer>2</integer><key></key><true/></dict>",
        "<plist><dict><key >k</key ><integer>1</integer></dict></plist>",
        "<plist><dict><key>k</key><integer>x</integer></dict></plist>",
        "<plist><dict><key>k</key><key>l</key><true/></dict></plist>",
        "<plist><dict><key>k</key><unknown/><key>m</key><true/></dict></plist>",
        "<plist><dict><key>k</key><string>a<!-- c -->b</string></dict></plist>",
        "<plist><dict><key a=\"1\">k</key><true/></dict><dict/></plist>",
        "<plist><array><true/></array></plist>",
        "<plist><dict><key>k</key><true>yes</true>text<integer>1</integer></dict></plist>",
        "<plist><dict><key>k</key><integer>1</integer></dict></plist><dict/>",
    };
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        bothWays(body);
        // The same body behind an XML declaration and a DOCTYPE, so the preamble is compared both
        // ways too.
        bothWays(head + body + "\n");
    }
    bothWays(nested("<array>", "</array>", 70));
    // Together with the outer dict, 63 and 64 levels give 64 and 65 nested dicts, two neighbouring
    // depths at which both ways must decide alike.
    bothWays(nested("<dict><key>k</key>", "</dict>", 63));
    bothWays(nested("<dict><key>k</key>", "</dict>", 64));
    // Every property list the game ships, and the fuzzer's seeds.
    size_t files = 0;
    // The directory iterator does not descend into subdirectories, so the fonts directory is named
    // separately.
    for (const std::string& dir : {testsupport::resourcesDir(), testsupport::resourcesDir() + "/fonts", seedDir()})
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (entry.path().extension() != ".plist") continue;
            SCOPED_TRACE(entry.path().string());
            bothWays(testsupport::readFile(entry.path().string()));
            ++files;
        }
    // Guards against a wrong path or an empty directory, where the loops would pass without having
    // compared anything.
    EXPECT_GE(files, 20u);
}

TEST(PlistCorpus, EveryTruncationOfAValidFileIsRejected) {
    const std::string whole = testsupport::readFile(seedDir() + "/shape.plist");
    const size_t end = whole.rfind("</plist>");
    ASSERT_NE(end, std::string::npos);
    // "</plist>" is 8 characters long, so the last cut, end + 7, lacks only the final ">". The
    // first cut, 0, is an empty document.
    for (size_t cut = 0; cut < end + 8; ++cut) {
        LogCapture log;
        // Only the size shrinks; the rest of the file still lies in memory behind the cut. A
        // reader that ran past its size would find a valid ending there and wrongly accept the
        // document.
        const ValueMap m = engine::dictionaryFromData(whole.data(), cut, "corpus");
        ASSERT_TRUE(m.empty()) << "cut at " << cut;
        ASSERT_FALSE(log.lines().empty()) << "cut at " << cut;
    }
}

TEST(PlistCorpus, GarbageIsRejectedWithALogLine) {
    std::vector<std::string> blobs;
    // A fixed seed makes the blobs identical on every run, so a failing blob number can be
    // reproduced. The unsigned arithmetic wraps by definition.
    unsigned state = 12345u;
    for (int n = 0; n < 32; ++n) {
        std::string blob;
        // Blob lengths grow from 1 byte at n = 0 to 1148 bytes at n = 31.
        for (int i = 0; i < 1 + n * 37; ++i) {
            state = state * 1103515245u + 12345u;
            // The bytes come from the upper half of the state, because the low bits of such a
            // generator repeat after short periods.
            blob.push_back(static_cast<char>(state >> 16));
        }
        blobs.push_back(blob);
    }
    static const char kEmbeddedNul[] = "<plist><dict><key>a\0b</key><true/></dict></plist>";
    // Building from a pointer and a length keeps the NUL inside the key, where a plain C string
    // would end at it. The - 1 drops only the terminator.
    blobs.push_back(std::string(kEmbeddedNul, sizeof kEmbeddedNul - 1));
    blobs.push_back(std::string(4096, '<'));
    blobs.push_back("<plist><dict><key>a</key><string>&#xFFFFFFFF;&bogus;</string>");
    for (size_t i = 0; i < blobs.size(); ++i) {
        LogCapture log;
        EXPECT_TRUE(parse(blobs[i]).empty()) << "blob " << i;
        EXPECT_FALSE(log.lines().empty()) << "blob " << i;
    }
}

TEST(PlistCorpus, DeepNestingIsCappedNotRecursedInto) {
    struct Case {
        const char* name;
        std::string xml;
        bool accepted;
    };
    // The accepted depth lies between 40 and 80 levels. The 10000-level cases would need that many
    // nested calls in a reader that recursed without a cap.
    const std::vector<Case> cases = {
        {"40 arrays", nested("<array>", "</array>", 40), true},
        {"80 arrays", nested("<array>", "</array>", 80), false},
        {"80 dicts", nested("<dict><key>k</key>", "</dict>", 80), false},
        {"10000 arrays", nested("<array>", "</array>", 10000), false},
        {"10000 dicts", nested("<dict><key>k</key>", "</dict>", 10000), false},
        {"10000 unclosed", nested("<array>", "", 10000), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(parse(c.xml).empty(), !c.accepted);
        // One line for the whole document, not one for each level beyond the cap.
        EXPECT_EQ(log.lines().size(), c.accepted ? 0u : 1u);
    }
}

TEST(PlistCorpus, AFloodOfFaultsLogsOnlyAFewLines) {
    std::string xml = "<plist><dict>";
    // Each of the 5000 keys is followed by an unknown element, which makes one fault and stores no
    // value.
    for (int i = 0; i < 5000; ++i) xml += "<key>k" + std::to_string(i) + "</key><bogus/>";
    xml += "<key>good</key><true/></dict></plist>";
    LogCapture log;
    const ValueMap m = parse(xml);
    EXPECT_EQ(m, (ValueMap{{"good", engine::Value(true)}}));
    // Five faults are logged one by one and a closing line sums up the other 4995, six lines in
    // all.
    EXPECT_LE(log.lines().size(), 6u);
    EXPECT_TRUE(log.contains("4995 more faults"));
}

}  // namespace
