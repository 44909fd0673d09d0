// AutomationScriptTest.cpp: the scripted-input format and the host's options.
#include <gtest/gtest.h>

#include <chrono>

#include "hosts/desktop/AutomationScript.h"
#include "support/TestSupport.h"
#include "hosts/desktop/HostOptions.h"

namespace {

// Feeds script text to AutomationScript and checks the events that come back, the messages for bad
// lines and the time a large script takes, then checks the command line that HostOptions reads. A
// script is parsed first, with a false result and a message on failure; after that eventsAt(frame)
// gives the events of one frame and lastFrame() the highest frame used. A tap or a click is one
// line of text but two events, a press on its frame and a release on the next, so the tests look
// at both frames.
TEST(AutomationScriptTest, ParsesEveryEventAndOrdersByFrame) {
    AutomationScript script;
    std::string error;
    // The frame 10 line stands before the frame 5 lines, so the lookups below only hold if parse
    // puts the events in order itself.
    ASSERT_TRUE(script.parse("# a comment\n"
                             "10 key hit down\n"
                             "5 tap 100 200\n"
                             "\n"
                             "5 down 2 10.5 20\n"
                             "7 move 2 30 40\n"
                             "8 up 2 30 40\n"
                             "11 key hit up\n"
                             "20 dump out/a.json\n"
                             "21 shot out/a.png\n"
                             "30 quit\n",
                             error))
        << error;
    const auto at5 = script.eventsAt(5);
    // The tap's press and the "down 2" line share frame 5. The size is asserted, not expected,
    // because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(at5.size(), 2u);
    EXPECT_EQ(at5[0].kind, ScriptEvent::Kind::TouchDown);  // the tap first: file order within a frame
    EXPECT_FLOAT_EQ(at5[0].x, 100.f);
    EXPECT_EQ(at5[1].touchId, 2);
    EXPECT_FLOAT_EQ(at5[1].x, 10.5f);
    const auto at6 = script.eventsAt(6);
    ASSERT_EQ(at6.size(), 1u);
    EXPECT_EQ(at6[0].kind, ScriptEvent::Kind::TouchUp);  // the tap's release, one frame later
    // A tap line names no touch id, so the parser picks one. Press and release must carry the same
    // id, or the release would not end the touch that the press began.
    EXPECT_EQ(at6[0].touchId, at5[0].touchId);
    const auto at10 = script.eventsAt(10);
    ASSERT_EQ(at10.size(), 1u);
    EXPECT_EQ(at10[0].key, engine::GameKey::Hit);
    EXPECT_TRUE(at10[0].down);
    EXPECT_EQ(script.eventsAt(20)[0].path, "out/a.json");
    EXPECT_EQ(script.eventsAt(21)[0].kind, ScriptEvent::Kind::Shot);
    EXPECT_EQ(script.lastFrame(), 30);
}

TEST(AutomationScriptTest, BadLinesNameTheLineAndTheFault) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"x tap 1 2", "line 1: expected a frame number first"},
        {"1 tap 1", "line 1: tap wants X Y"},
        {"\n2 key jump sideways", "line 2: key state must be down or up"},
        {"3 key fly down", "line 1: unknown key 'fly'"},
        {"4 wiggle", "line 1: unknown event 'wiggle'"},
        {"5 quit now", "line 1: unexpected 'now' at the end"},
        {"-1 quit", "line 1: expected a frame number first"},
        {"6 click 10", "line 1: click wants X Y (window pixels)"},
        {"7 keyboard F11", "line 1: keyboard wants NAME down|up"},
        {"8 button a pressed", "line 1: button wants NAME down|up"},
        {"9 resize 20 20", "line 1: resize wants W H (64 to 16384)"},
        {"10 fullscreen on", "line 1: unexpected 'on' at the end"},
        // Numbers that do not fit are refused, not wrapped or cast out of range.
        {"2147483647 tap 1 1", "line 1: frame 2147483647 is out of range (0 to 100000000)"},
        {"4294967296 quit", "line 1: frame 4294967296 is out of range"},
        {"99999999999999999999 quit", "line 1: expected a frame number first"},
        {"1 click 1e30 5", "line 1: click wants X Y (window pixels)"},
        {"1 tap nan 5", "line 1: tap wants X Y"},
        {"1 tap 5 inf", "line 1: tap wants X Y"},
        {"1 down 99999999999 1 1", "line 1: down wants ID X Y"},
        {"1 resize 99999999999999999999 600", "line 1: resize wants W H"},
    };
    for (const Case& c : cases) {
        AutomationScript script;
        std::string error;
        EXPECT_FALSE(script.parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(AutomationScriptTest, AScriptWithoutEventsIsEmptyAndADirectoryIsNoScript) {
    for (const char* text : {"", "# only a comment\n\n   \n# another\n"}) {
        AutomationScript script;
        std::string error;
        ASSERT_TRUE(script.parse(text, error)) << error;
        EXPECT_TRUE(script.empty());
        // -1 keeps "no events" apart from a script whose last event is on frame 0.
        EXPECT_EQ(script.lastFrame(), -1);
    }
    testsupport::TempDir dir;
    AutomationScript script;
    std::string error;
    EXPECT_FALSE(script.load(dir.path(), error));
    EXPECT_NE(error.find("it is a directory, not a script"), std::string::npos) << error;
}

TEST(AutomationScriptTest, ManyEventsInReverseOrderAreSortedAndFoundQuickly) {
    // 200,000 events, last frame first: a sorted insert per line took minutes for this.
    constexpr int kEvents = 200000;
    std::string text;
    // The longest line, "199999 key hit down" with its newline, has 20 characters, so 24 for each
    // event also leaves room for the quit line.
    text.reserve(kEvents * 24);
    for (int frame = kEvents - 1; frame >= 0; --frame) text += std::to_string(frame) + " key hit down\n";
    text += "7 quit\n";  // a second event of a frame, after the first in file order
    // The clock starts once the text is built, so only parsing and the lookups are timed.
    const auto start = std::chrono::steady_clock::now();
    AutomationScript script;
    std::string error;
    ASSERT_TRUE(script.parse(text, error)) << error;
    size_t found = 0;
    // One lookup for each frame: an eventsAt that scanned the whole list would cost about 200,000
    // times 200,000 steps and break the time bound as surely as a slow sort.
    for (int frame = 0; frame < kEvents; ++frame) found += script.eventsAt(frame).size();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(found, static_cast<size_t>(kEvents) + 1);
    EXPECT_EQ(script.lastFrame(), kEvents - 1);
    ASSERT_EQ(script.eventsAt(7).size(), 2u);
    // The quit line comes last in the text, so it must be second on frame 7; a sort by frame that
    // is not stable could swap the two.
    EXPECT_EQ(script.eventsAt(7)[1].kind, ScriptEvent::Kind::Quit);
    // Well under a second on a quiet machine; the bound only catches quadratic work.
    EXPECT_LT(seconds, 10.0);
}

TEST(AutomationScriptTest, WindowEventsGoThroughTheHostsOwnPaths) {
    AutomationScript script;
    std::string error;
    ASSERT_TRUE(script.parse("3 click 730 202\n4 keyboard Left Shift down\n5 button dpup up\n"
                             "6 resize 800 600\n7 fullscreen\n",
                             error))
        << error;
    ASSERT_EQ(script.eventsAt(3).size(), 1u);
    EXPECT_EQ(script.eventsAt(3)[0].kind, ScriptEvent::Kind::MouseDown);
    EXPECT_FLOAT_EQ(script.eventsAt(3)[0].x, 730.f);
    EXPECT_EQ(script.eventsAt(4)[0].kind, ScriptEvent::Kind::MouseUp);  // the click's release, a frame later
    ASSERT_EQ(script.eventsAt(4).size(), 2u);
    EXPECT_EQ(script.eventsAt(4)[1].kind, ScriptEvent::Kind::Keyboard);
    // path carries the event's text whatever its kind: a file for dump and shot, a key or button
    // name here. The parser has to take the last word as the state and all before it as the name.
    EXPECT_EQ(script.eventsAt(4)[1].path, "Left Shift");  // a key name with a space
    EXPECT_TRUE(script.eventsAt(4)[1].down);
    EXPECT_EQ(script.eventsAt(5)[0].kind, ScriptEvent::Kind::Button);
    EXPECT_EQ(script.eventsAt(5)[0].path, "dpup");
    EXPECT_FALSE(script.eventsAt(5)[0].down);
    EXPECT_EQ(script.eventsAt(6)[0].kind, ScriptEvent::Kind::Resize);
    // A resize keeps its height in y, the field that holds a position for touches and clicks.
    EXPECT_FLOAT_EQ(script.eventsAt(6)[0].y, 600.f);
    EXPECT_EQ(script.eventsAt(7)[0].kind, ScriptEvent::Kind::Fullscreen);
}

TEST(HostOptionsTest, ParsesValuesAndRefusesBadOnes) {
    {
        HostOptions o;
        std::string error;
        const char* argv[] = {"rallyhawk", "--headless", "--frames", "600", "--size", "320x240",
                              "--seed", "42", "--lang", "zh", "--data", "/tmp/x"};
        // The count is the program name, --headless and five options with a value each: 1 + 1 + 10
        // = 12. It must follow the array when an option is added.
        ASSERT_TRUE(o.parse(12, const_cast<char**>(argv), error)) << error;
        EXPECT_TRUE(o.headless);
        EXPECT_EQ(o.frames, 600);
        EXPECT_EQ(o.width, 320);
        EXPECT_EQ(o.height, 240);
        EXPECT_TRUE(o.seedGiven);
        EXPECT_EQ(o.seed, 42u);
        EXPECT_EQ(o.lang, "zh");
        EXPECT_EQ(o.dataDir, "/tmp/x");
    }
    // Each list breaks one rule: a malformed size, a negative count, an unknown language, a
    // missing value, an unknown option, and --frame-times first without its value, then with it
    // but next to --headless.
    for (std::vector<const char*> bad : {std::vector<const char*>{"rallyhawk", "--size", "big"},
                                         std::vector<const char*>{"rallyhawk", "--frames", "-3"},
                                         std::vector<const char*>{"rallyhawk", "--lang", "fr"},
                                         std::vector<const char*>{"rallyhawk", "--seed"},
                                         std::vector<const char*>{"rallyhawk", "--bogus"},
                                         std::vector<const char*>{"rallyhawk", "--frame-times"},
                                         std::vector<const char*>{"rallyhawk", "--headless", "--frame-times", "f"}}) {
        HostOptions o;
        std::string error;
        // parse takes char** as main does, hence the cast; the strings are literals, so parse must
        // not write to them. bad[1] exists because no list has fewer than two entries.
        EXPECT_FALSE(o.parse(static_cast<int>(bad.size()), const_cast<char**>(bad.data()), error)) << bad[1];
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
