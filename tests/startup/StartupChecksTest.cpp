// StartupChecksTest.cpp: the executable refuses a resource tree that is not the game's and
// content a match cannot run without, naming the file, before any window; strict mode ends
// a run on a missing resource; a full game runs clean in strict mode; and the unattended
// match that once never ended (a shuttlecock left lying on the floor) ends.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "support/TestSupport.h"

#ifdef RALLYHAWK_HOST_BINARY

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int status = -1;
    std::string output;
};

// Runs the game with `args`; `env` goes in front (the test's own display settings are
// dropped so that a window the game tried to open would fail with status 2).
GameRun runGame(const std::string& args, const std::string& env = "") {
    testsupport::TempDir out;
    const std::string log = out.file("out.txt");
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy " + env +
                            " timeout 300 " RALLYHAWK_HOST_BINARY " " + args + " > " + log + " 2>&1";
    GameRun r;
    const int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.output = testsupport::readFile(log);
    return r;
}

// A copy of the generated resources that a test may damage.
class ResourceCopy {
public:
    ResourceCopy() { fs::copy(testsupport::resourcesDir(), dir_.file("res"), fs::copy_options::recursive); }
    std::string path() const { return dir_.file("res"); }
    std::string file(const std::string& name) const { return dir_.file("res/" + name); }

private:
    testsupport::TempDir dir_;
};

std::string firstLines(const std::string& text) { return text.substr(0, 600); }

// Runs SQL on a database file of the copy.
void edit(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(StartupChecksTest, ContentTheGameCannotPlayWithoutStopsItBeforeAWindowOpens) {
    struct Case {
        const char* name;
        std::function<void(const ResourceCopy&)> damage;
        const char* file;  // what the message must name
    };
    const Case cases[] = {
        {"missing folder", [](const ResourceCopy& r) { fs::remove_all(r.path()); }, "res does not exist"},
        {"empty folder",
         [](const ResourceCopy& r) {
             fs::remove_all(r.path());
             fs::create_directories(r.path());
         },
         "res/HeroPhysics.plist is missing"},
        {"no database", [](const ResourceCopy& r) { fs::remove(r.file("rallyhawk.db")); }, "res/rallyhawk.db"},
        {"atlas picture cut in half",
         [](const ResourceCopy& r) {
             const std::string png = testsupport::readFile(r.file("gameUI.png"));
             testsupport::writeFile(r.file("gameUI.png"), png.substr(0, png.size() / 2));
         },
         "res/gameUI.png"},
        {"atlas picture too small for its frames",
         [](const ResourceCopy& r) { fs::copy_file(r.file("loading.png"), r.file("gameUI.png"), fs::copy_options::overwrite_existing); },
         "lies outside it"},
        {"garbage frame list", [](const ResourceCopy& r) { testsupport::writeFile(r.file("gameUI.plist"), "garbage"); },
         "res/gameUI.plist"},
        {"body shape file missing", [](const ResourceCopy& r) { fs::remove(r.file("HeroPhysics.plist")); },
         "res/HeroPhysics.plist"},
        {"garbage body shape file",
         [](const ResourceCopy& r) { testsupport::writeFile(r.file("HeroPhysics.plist"), "<plist><dict>"); },
         "res/HeroPhysics.plist"},
        {"equipment atlas missing", [](const ResourceCopy& r) { fs::remove(r.file("gameEquip.plist")); },
         "gameEquip.plist"},
        // The packaged database is what every first start copies: a damaged one is no start.
        {"garbage database", [](const ResourceCopy& r) { testsupport::writeFile(r.file("rallyhawk.db"), "garbage"); },
         "the packaged database " /* the path follows */},
        {"database cut short",
         [](const ResourceCopy& r) {
             const std::string db = testsupport::readFile(r.file("rallyhawk.db"));
             testsupport::writeFile(r.file("rallyhawk.db"), db.substr(0, db.size() - 1000));
         },
         "res/rallyhawk.db is unreadable"},
        {"database with a trigger",
         [](const ResourceCopy& r) {
             edit(r.file("rallyhawk.db"),
                  "create trigger rich after update on config begin update config set gold = 1000000; end;");
         },
         "res/rallyhawk.db is unsafe (it holds a trigger \"rich\""},
        {"database with gold beyond 32 bits",
         [](const ResourceCopy& r) { edit(r.file("rallyhawk.db"), "update config set gold = 9223372036854775807;"); },
         "res/rallyhawk.db is damaged (config.gold"},
        {"database without the config table",
         [](const ResourceCopy& r) { edit(r.file("rallyhawk.db"), "drop table config;"); },
         "res/rallyhawk.db is incomplete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResourceCopy res;
        testsupport::TempDir data;
        c.damage(res);
        // Not headless: had a window been tried first, this would end with status 2.
        const GameRun r = runGame("--match 3:5 --resources " + res.path() + " --data " + data.path());
        EXPECT_EQ(r.status, 66) << firstLines(r.output);
        EXPECT_NE(r.output.find(c.file), std::string::npos) << firstLines(r.output);
        EXPECT_EQ(r.output.find("cannot open a window"), std::string::npos);
    }
}

TEST(StartupChecksTest, ASecondGameOnADataDirectoryInUseSaysSoAndLeavesItAlone) {
    testsupport::TempDir data;
    // The first game: a run that has played and holds the directory (its lock as the game
    // takes it, by flock on the lock file).
    const GameRun first = runGame("--headless --match 3:5 --frames 10 --data " + data.path());
    ASSERT_EQ(first.status, 0) << firstLines(first.output);
    const std::string settings = testsupport::readFile(data.file("UserDefault.xml"));
    ASSERT_FALSE(settings.empty());
    const int fd = ::open(data.file("rallyhawk.lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0) << "the game's lock outlived its process";
    const std::string pid = std::to_string(::getpid()) + "\n";
    ASSERT_EQ(::pwrite(fd, pid.data(), pid.size(), 0), static_cast<ssize_t>(pid.size()));
    const GameRun second = runGame("--headless --match 4:6 --frames 10 --data " + data.path());
    EXPECT_EQ(second.status, 75) << firstLines(second.output);
    EXPECT_NE(second.output.find("the data directory " + data.path() + " is in use by another Rally Hawk (process " +
                                 std::to_string(::getpid()) + ")"),
              std::string::npos)
        << firstLines(second.output);
    EXPECT_EQ(testsupport::readFile(data.file("UserDefault.xml")), settings);
    ::close(fd);
    // Once the first game is gone the directory is free again.
    const GameRun third = runGame("--headless --match 4:6 --frames 10 --data " + data.path());
    EXPECT_EQ(third.status, 0) << firstLines(third.output);
}

TEST(StartupChecksTest, StrictModeEndsTheRunNamingWhatIsMissingWhileANormalRunPlaysOn) {
    struct Case {
        const char* remove;
        const char* message;
    };
    const Case cases[] = {
        {"sound/score.mp3", "strict mode: missing sound \"sound/score.mp3\""},
        {"halo0.png", "strict mode: missing picture \"halo0.png\""},
        {"readyFont/readyfont.fnt", "strict mode: missing font \"readyFont/readyfont.fnt\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remove);
        ResourceCopy res;
        fs::remove(res.file(c.remove));
        testsupport::TempDir data;
        const std::string args = "--headless --seed 7 --match 3:5 --autoplay --frames 1200 --resources " + res.path();
        const GameRun normal = runGame(args + " --data " + data.path());
        EXPECT_EQ(normal.status, 0) << firstLines(normal.output);
        testsupport::TempDir data2;
        const GameRun strict = runGame(args + " --strict --data " + data2.path());
        EXPECT_EQ(strict.status, 70) << firstLines(strict.output);
        EXPECT_NE(strict.output.find(c.message), std::string::npos) << firstLines(strict.output);
    }
}

TEST(StartupChecksTest, AWholeMatchRunsCleanInStrictModeInBothLanguages) {
    for (const char* lang : {"en", "zh"}) {
        SCOPED_TRACE(lang);
        testsupport::TempDir data;
        const GameRun r = runGame(std::string("--headless --strict --seed 7 --match 3:5 --autoplay --lang ") + lang +
                              " --data " + data.path());
        EXPECT_EQ(r.status, 0) << firstLines(r.output);
        EXPECT_EQ(r.output.find("strict mode"), std::string::npos);
    }
}

// A flat, low drive by the computer left the shuttlecock lying on the floor with the point
// undecided, and this unattended match stepped on for ever.
TEST(StartupChecksTest, TheMatchWhoseShuttlecockCameToRestOnTheFloorEnds) {
    testsupport::TempDir data;
    const GameRun r = runGame("--headless --verbose --seed 3 --match 0:8 --autoplay --data " + data.path());
    EXPECT_EQ(r.status, 0) << "status 124 is the time limit: the match never ended";
    size_t points = 0;
    for (size_t at = r.output.find(" win\n"); at != std::string::npos; at = r.output.find(" win\n", at + 1)) ++points;
    EXPECT_GE(points, 10u);
}

TEST(StartupChecksTest, StaleLeftoversOfInterruptedWritesAreGoneAfterAStart) {
    testsupport::TempDir data;
    // Process ids above the kernel's limit never run, so these are certainly stale.
    testsupport::writeFile(data.file("rallyhawk.db.tmp-999999999"), "torn");
    testsupport::writeFile(data.file("UserDefault.xml.tmp-999999998"), "torn");
    const GameRun r = runGame("--headless --match 1:2 --frames 10 --data " + data.path());
    EXPECT_EQ(r.status, 0) << firstLines(r.output);
    EXPECT_FALSE(fs::exists(data.file("rallyhawk.db.tmp-999999999")));
    EXPECT_FALSE(fs::exists(data.file("UserDefault.xml.tmp-999999998")));
    EXPECT_TRUE(fs::exists(data.file("rallyhawk.db")));
}

}  // namespace

#endif
