// AutomationTest.cpp: the host's automation interface end to end: a script with touches,
// keys, a dump and a quit, headless and in SDL's offscreen window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/TestSupport.h"

#ifdef RALLYHAWK_HOST_BINARY

namespace {

// Returns the raw wait status from std::system, not an exit code, so callers compare it with 0 for
// success or unpack it with WEXITSTATUS. env lands at the front of the shell line and may hold
// variable assignments or a command prefix. Nothing is quoted, so paths must hold no spaces or
// shell characters.
int runHost(const std::string& env, const std::string& args) {
    const std::string cmd = env + " SDL_AUDIODRIVER=dummy MESA_GLES_VERSION_OVERRIDE=2.0 " RALLYHAWK_HOST_BINARY " " +
                            args + " > /dev/null 2>&1";
    return std::system(cmd.c_str());
}

TEST(AutomationTest, ScriptedRunDumpsTheSceneAndStopsAtQuit) {
    for (const char* mode : {"--headless", "--offscreen"}) {
        SCOPED_TRACE(mode);
        // A fresh directory for each mode, so dumps left by the headless pass cannot satisfy the
        // offscreen one.
        testsupport::TempDir dir;
        // The last dump, at 50, lies past the quit at 10 and must therefore never be written.
        testsupport::writeFile(dir.file("run.txt"), "# a tap, a key and two dumps\n"
                                                    "2 tap 100 100\n"
                                                    "3 key hit down\n"
                                                    "4 key hit up\n"
                                                    "5 dump " + dir.file("a.json") + "\n"
                                                    "9 dump " + dir.file("b.json") + "\n"
                                                    "10 quit\n"
                                                    "50 dump " + dir.file("never.json") + "\n");
        // "--offscreen" is only a label here: that mode passes no flag and picks SDL's driver
        // through the environment.
        const bool headless = std::string(mode) == "--headless";
        const std::string env = headless ? "" : "SDL_VIDEODRIVER=offscreen";
        ASSERT_EQ(runHost(env, std::string(headless ? "--headless " : "") + "--test-scene --script " +
                                   dir.file("run.txt") + " --data " + dir.path() + " --resources " +
                                   testsupport::resourcesDir()),
                  0);
        const std::string a = testsupport::readFile(dir.file("a.json"));
        const std::string b = testsupport::readFile(dir.file("b.json"));
        EXPECT_NE(a.find("{\"frame\": 5, \"scene\": \"Scene\""), std::string::npos) << a.substr(0, 80);
        EXPECT_NE(b.find("{\"frame\": 9,"), std::string::npos);
        for (const char* key : {"\"root\":", "\"settings\":", "\"sounds\":", "\"platform\":",
                                "\"frame\":\"body0007.png\"", "\"text\":\"Round 1\"", "\"class\":\"ClippingNode\""})
            EXPECT_NE(a.find(key), std::string::npos) << key;
        // Relies on readFile giving an empty string for a file that does not exist.
        EXPECT_TRUE(testsupport::readFile(dir.file("never.json")).empty());
    }
}

TEST(AutomationTest, ABadScriptIsRefusedWithItsLine) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("bad.txt"), "1 tap 1 2\n2 jump\n");
    // The first line is well formed, so the second causes the refusal. Exit code 64 arrives as raw
    // status 16384 (64 * 256), hence WEXITSTATUS.
    EXPECT_EQ(WEXITSTATUS(runHost("", "--headless --script " + dir.file("bad.txt") + " --data " + dir.path())), 64);
}

TEST(AutomationTest, AScriptWithoutEventsEndsTheRunAtOnceAndADirectoryIsRefused) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("empty.txt"), "");
    testsupport::writeFile(dir.file("comments.txt"), "# nothing to do\n\n# yet\n");
    const std::string res = " --resources " + testsupport::resourcesDir();
    // A headless run had no other end: it ran for good (the time limit stands for that).
    for (const char* script : {"empty.txt", "comments.txt"}) {
        SCOPED_TRACE(script);
        // The trailing env takes the assignments runHost adds, which timeout would otherwise try
        // to run as a command. A run that hangs ends with timeout's 124, which fails the check.
        EXPECT_EQ(WEXITSTATUS(runHost("timeout 120 env", "--headless --match 3:5 --script " + dir.file(script) + " --data " +
                                                         dir.file("data") + res)),
                  0);
    }
    // The script path exists but is a directory, so checking for existence alone would not refuse
    // it.
    EXPECT_EQ(WEXITSTATUS(runHost("timeout 120 env", "--headless --script " + dir.path() + " --data " + dir.file("data") + res)),
              64);
}

}  // namespace

#endif
