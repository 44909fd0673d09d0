// HostLogTest.cpp: what the host prints. --help and --version print only what they are
// for; a run shows its warnings and errors but keeps its diagnostic lines to itself unless
// asked (--verbose or RALLYHAWK_VERBOSE); the lines are the same either way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "HostRun.h"
#include "support/TestSupport.h"

#ifdef RALLYHAWK_HOST_BINARY

namespace {

using Output = screenshottest::HostOutput;
using screenshottest::runHost;

Output run(const std::string& env, const std::string& args) { return runHost(env, args); }

TEST(HostLogTest, HelpAndVersionPrintOnlyWhatTheyAreFor) {
    const Output help = run("", "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: ", 0), 0u) << help.out.substr(0, 40);
    EXPECT_NE(help.out.find("--verbose"), std::string::npos);
    EXPECT_NE(help.out.find("bindings.conf"), std::string::npos);
    EXPECT_EQ(help.err, "");
    const Output version = run("RALLYHAWK_VERBOSE=1", "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("rallyhawk ", 0), 0u);
    EXPECT_EQ(version.out.find('\n'), version.out.size() - 1) << version.out;
    EXPECT_EQ(version.err, "");
}

TEST(HostLogTest, DiagnosticLinesOnlyWhenAskedWarningsAlways) {
    testsupport::TempDir dir;
    const std::string config = "XDG_CONFIG_HOME=" + dir.path() + "cfg";
    std::filesystem::create_directories(dir.file("cfg/rallyhawk"));
    testsupport::writeFile(dir.file("cfg/rallyhawk/bindings.conf"), "jump = Nokey\n");
    // A keyboard key of the script goes through the bindings, so the run reads them.
    testsupport::writeFile(dir.file("keys.txt"), "5 keyboard Left down\n6 keyboard Left up\n");
    const std::string args =
        "--headless --match 0:1 --frames 30 --data " + dir.path() + "data --script " + dir.file("keys.txt");
    const Output quiet = run(config, args);
    EXPECT_EQ(quiet.status, 0);
    // The bad bindings line is a warning: shown.
    EXPECT_EQ(quiet.err, "warning: key bindings: " + dir.path() +
                             "cfg/rallyhawk/bindings.conf: line 1: unknown key 'Nokey' for jump; jump keeps its default\n");
    for (const char* env : {"", "RALLYHAWK_VERBOSE=1 "}) {
        SCOPED_TRACE(env);
        const Output verbose = run(env + config, std::string(*env ? "" : "--verbose ") + args);
        EXPECT_EQ(verbose.status, 0);
        // The start-up registrations, the match's own lines, and the warning too.
        EXPECT_NE(verbose.err.find("registering "), std::string::npos);
        EXPECT_NE(verbose.err.find("show round"), std::string::npos);
        EXPECT_NE(verbose.err.find("warning: key bindings:"), std::string::npos);
    }
    EXPECT_EQ(run("RALLYHAWK_VERBOSE=0 " + config, args).err, quiet.err);
}

}  // namespace

#endif
