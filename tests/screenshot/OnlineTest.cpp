// OnlineTest.cpp: online matches between two real game processes on this machine
// (127.0.0.1, headless, both sides played by the bot): a game found as on the local network
// plays to the same end with the same replay on both sides; games with different content are refused with the difference
// named on both sides; when one side quits or dies mid-match the other wins by forfeit and
// keeps the replay, and a third game that tries to join is turned away; a match made to differ
// on one side stops on both at the first frame whose checks differ. Every wait is
// bounded: a process that overruns is killed and the test fails.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "support/TestSupport.h"

#ifdef RALLYHAWK_HOST_BINARY

namespace {

// One game process, its output in files.
class Game {
public:
    // Headless, or in SDL's offscreen window with `window`; `env`: more variables for the
    // process ("NAME=VALUE ...").
    Game(const testsupport::TempDir& dir, const std::string& name, const std::string& args, bool window = false,
         const std::string& env = "")
        : out_(dir.file(name + ".out")), err_(dir.file(name + ".err")) {
        const std::string cmd = "exec env SDL_AUDIODRIVER=dummy " + env + " " +
                                (window ? "SDL_VIDEODRIVER=offscreen " RALLYHAWK_HOST_BINARY " "
                                        : RALLYHAWK_HOST_BINARY " --headless ") +
                                args + " > " + out_ + " 2> " + err_;
        pid_ = fork();
        if (pid_ == 0) {
            execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~Game() {
        if (pid_ > 0 && status_ < 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    // The exit status, or -1 (and the process killed) when it runs past `seconds`.
    int wait(double seconds) {
        if (status_ >= 0 || pid_ <= 0) return status_;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            int raw = 0;
            if (waitpid(pid_, &raw, WNOHANG) == pid_) {
                status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
                return status_;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        status_ = -1;
        return status_;
    }
    // Waits (at most `seconds`) until the standard output says `text`.
    bool says(const std::string& text, double seconds) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            if (out().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    void crash() {
        if (pid_ > 0) kill(pid_, SIGKILL);
    }
    std::string out() const { return testsupport::readFile(out_); }
    std::string err() const { return testsupport::readFile(err_); }

private:
    std::string out_, err_;
    pid_t pid_ = -1;
    int status_ = -1;
};

// A port of this test process's own, so tests running side by side do not meet: each test
// its own game port, and the one after it free for the answers on the local network.
int port(int test) { return 20000 + static_cast<int>(getpid() % 2800) * 16 + 2 * test; }

std::string resources() { return " --resources " + testsupport::resourcesDir(); }

TEST(OnlineTest, ALoopbackMatchOfTwoBotsEndsTheSameOnBothSidesWithTheSameReplay) {
    testsupport::TempDir dir;
    const std::string p = std::to_string(port(0));
    Game host(dir, "host", "--host " + p + " --autoplay --seed 11 --wait 30 --data " + dir.file("host") + " --record " +
                               dir.file("host.replay") + resources());
    ASSERT_TRUE(host.says("waiting for a player", 20)) << host.err();
    // The waiting host answers a game looking for one (asked here at this machine's own
    // address in place of the local network's broadcast), and the guest joins what it found.
    Game finder(dir, "finder", "--find " + p + " --lan-broadcast 127.0.0.1 --data " + dir.file("finder") + resources());
    EXPECT_EQ(finder.wait(20), 0) << finder.err();
    EXPECT_NE(finder.out().find("127.0.0.1:" + p + "  Rally Hawk "), std::string::npos) << finder.out();
    // The guest's saved game holds character 3 (a match of 3 played there); it chooses 6 for
    // this one, and the host plays against the 6 it was told of after the handshake.
    Game saved(dir, "saved", "--match 3:1 --frames 30 --data " + dir.file("guest") + resources());
    ASSERT_EQ(saved.wait(60), 0) << saved.err();
    Game guest(dir, "guest", "--join-lan " + p + " --lan-broadcast 127.0.0.1 --autoplay --character 6 --wait 30 --data " +
                                 dir.file("guest") + " --record " + dir.file("guest.replay") + resources());
    const int guestStatus = guest.wait(120), hostStatus = host.wait(30);
    ASSERT_EQ(hostStatus, 0) << host.out() << host.err();
    ASSERT_EQ(guestStatus, 0) << guest.out() << guest.err();
    EXPECT_NE(host.out().find("the other player chose character 6\n"), std::string::npos) << host.out();
    EXPECT_NE(guest.out().find("you chose character 6"), std::string::npos) << guest.out();

    // The same match on both sides, played to its end, kept in both data directories.
    const std::string replay = testsupport::readFile(dir.file("host.replay"));
    ASSERT_FALSE(replay.empty());
    EXPECT_TRUE(testsupport::readFile(dir.file("guest.replay")) == replay) << "the two sides' replays differ";
    EXPECT_EQ(replay.find("result none"), std::string::npos) << "the match did not end";
    EXPECT_NE(replay.find("\nplayers 0 6\n"), std::string::npos);
    EXPECT_NE(replay.find("versus 1"), std::string::npos);
    EXPECT_TRUE(testsupport::readFile(dir.file("host/last-match.replay")) == replay);
    EXPECT_TRUE(testsupport::readFile(dir.file("guest/last-match.replay")) == replay);

    // Each side sees the same end from its own side: one wins (and is paid), one loses.
    const bool hostWon = host.out().find("you win\n") != std::string::npos;
    const bool guestWon = guest.out().find("you win\n") != std::string::npos;
    EXPECT_NE(hostWon, guestWon) << host.out() << guest.out();
    EXPECT_NE((hostWon ? host : guest).out().find("gold (now"), std::string::npos);
    EXPECT_EQ((hostWon ? guest : host).out().find("gold (now"), std::string::npos);
    for (const Game* g : {&host, &guest}) EXPECT_NE(g->out().find("online stats: frames"), std::string::npos);

    // The online match's replay plays back alone to the same end.
    Game replayed(dir, "replayed", "--replay " + dir.file("host.replay") + resources());
    EXPECT_EQ(replayed.wait(120), 0) << replayed.err();
    EXPECT_NE(replayed.out().find("replay: ends as recorded"), std::string::npos) << replayed.out();
}

// A guest in a window chooses on its own selection screen, by keyboard, after it has
// joined: the host's character stands fixed on the other side, the guest turns its own from
// its saved 0 to 3 (its ladder has unlocked 0 to 5), dresses, and presses play; the host is
// told the choice and both play that match (here until the guest quits, a win by forfeit).
TEST(OnlineTest, AGuestInAWindowChoosesOnItsSelectionScreenAndTheHostIsTold) {
    testsupport::TempDir dir;
    const std::string p = std::to_string(port(6));
    std::filesystem::create_directories(dir.file("guest"));
    testsupport::writeFile(dir.file("guest/UserDefault.xml"),
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                           "\t<key>unlock1</key>\n\t<integer>5</integer>\n</dict>\n</plist>\n");
    // From the selection's play button: up shows the focus, left to the back button, up to
    // the arrows, right to the user's next one; three presses; down and right to play; the
    // equipment screen's play. Then, in the match, the guest quits.
    std::string script;
    int frame = 300;
    auto press = [&](const char* key, int gap = 4) {
        script += std::to_string(frame) + " keyboard " + key + " down\n" + std::to_string(frame + 1) + " keyboard " +
                  key + " up\n";
        frame += gap;
    };
    for (const char* key : {"Up", "Left", "Up", "Right", "Return", "Return", "Return", "Down", "Right"}) press(key);
    press("Return", 40);
    press("Return");
    script += "700 quit\n";
    testsupport::writeFile(dir.file("guest.script"), script);
    Game host(dir, "host", "--host " + p + " --autoplay --paced --seed 8 --wait 30 --data " + dir.file("host") + resources());
    ASSERT_TRUE(host.says("waiting for a player", 20)) << host.err();
    Game guest(dir, "guest",
               "--join 127.0.0.1:" + p + " --size 960x540 --wait 30 --script " + dir.file("guest.script") + " --data " +
                   dir.file("guest") + resources(),
               true);
    EXPECT_EQ(guest.wait(120), 0) << guest.out() << guest.err();
    EXPECT_EQ(host.wait(30), 5) << host.out() << host.err();
    EXPECT_NE(host.out().find("the other player chose character 3\n"), std::string::npos) << host.out();
    EXPECT_NE(guest.out().find("you chose character 3; you play on the right against character 0"), std::string::npos)
        << guest.out();
    const std::string kept = testsupport::readFile(dir.file("host/last-match.replay"));
    EXPECT_NE(kept.find("\nplayers 0 3\n"), std::string::npos) << kept.substr(0, 400);
    EXPECT_NE(kept.find("versus 1"), std::string::npos);
}

TEST(OnlineTest, GamesWithDifferentContentAreRefusedWithTheDifferenceNamedOnBothSides) {
    testsupport::TempDir dir;
    // The guest's resource tree has one file more.
    namespace fs = std::filesystem;
    const std::string other = dir.file("resources");
    fs::copy(testsupport::resourcesDir(), other, fs::copy_options::recursive);
    testsupport::writeFile(other + "/extra.txt", "not in the host's game\n");
    const std::string p = std::to_string(port(1));
    Game host(dir, "host", "--host " + p + " --autoplay --wait 30 --data " + dir.file("host") + resources());
    ASSERT_TRUE(host.says("waiting for a player", 20)) << host.err();
    Game guest(dir, "guest", "--join 127.0.0.1:" + p + " --autoplay --wait 30 --data " + dir.file("guest") +
                                 " --resources " + other);
    EXPECT_EQ(guest.wait(30), 6) << guest.out() << guest.err();
    EXPECT_EQ(host.wait(30), 6) << host.out() << host.err();
    EXPECT_NE(host.err().find("refused the player from 127.0.0.1:"), std::string::npos) << host.err();
    EXPECT_NE(host.err().find("its game content differs"), std::string::npos) << host.err();
    EXPECT_NE(guest.err().find("the host refused this game: its game content differs"), std::string::npos)
        << guest.err();
    // No match was played, so none was kept.
    EXPECT_FALSE(fs::exists(dir.file("host/last-match.replay")));
    EXPECT_FALSE(fs::exists(dir.file("guest/last-match.replay")));
}

TEST(OnlineTest, TheOneLeftWinsByForfeitWhenTheOtherQuitsOrDies) {
    struct Case {
        const char* name;
        bool crash;
        const char* says;
    };
    const Case cases[] = {
        {"quits", false, "the other player left the match: you win by forfeit"},
        {"dies", true, ": you win by forfeit"},
    };
    int offset = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const std::string p = std::to_string(port(offset++));
        // Both at the speed of a real match, so it is still on when the guest goes.
        Game host(dir, "host", "--host " + p + " --paced --autoplay --seed 3 --wait 30 --data " + dir.file("host") +
                                   resources());
        ASSERT_TRUE(host.says("waiting for a player", 20)) << host.err();
        Game guest(dir, "guest", "--join 127.0.0.1:" + p + " --paced --autoplay --wait 30 --data " +
                                     dir.file("guest") + (c.crash ? "" : " --frames 240") + resources());
        ASSERT_TRUE(host.says("the other player chose", 20)) << host.err();
        if (c.crash) {
            // A third game knocking meanwhile is turned away and the match goes on.
            Game third(dir, "third", "--join 127.0.0.1:" + p + " --autoplay --wait 3 --data " + dir.file("third") +
                                         resources());
            EXPECT_EQ(third.wait(20), 7) << third.out() << third.err();
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            guest.crash();
        }
        const auto before = std::chrono::steady_clock::now();
        EXPECT_EQ(host.wait(30), 5) << host.out() << host.err();
        // Given up after the silence, not much later.
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
        if (c.crash) {
            EXPECT_LT(took, 9.0);
        }
        EXPECT_NE(host.err().find(c.says), std::string::npos) << host.err();
        EXPECT_NE(host.out().find("gold (now"), std::string::npos) << host.out();
        // The match as far as it went is kept.
        const std::string kept = testsupport::readFile(dir.file("host/last-match.replay"));
        EXPECT_NE(kept.find("result none"), std::string::npos) << kept.substr(0, 400);
        if (!c.crash) {
            EXPECT_EQ(guest.wait(20), 0) << guest.err();
        }
    }
}

TEST(OnlineTest, APauseOnOneSideIsOfferedToTheOtherAndTheMatchGoesOnOnceBothResume) {
    testsupport::TempDir dir;
    // The host clicks its hit button on the court at frame 200 (not delivered online: it would
    // press at once, on one side only), clicks the pause button at 300 and resumes with Back at
    // 500; the guest's pause screen opens with the host's, at the same frame of the match, and
    // the guest resumes at its frame 900 (Back on a pause screen resumes). Dumps of the scene
    // show both pause screens while they stand.
    testsupport::writeFile(dir.file("host.script"), "200 click 980 495\n300 click 1096 70\n500 key back down\n");
    testsupport::writeFile(dir.file("guest.script"), "900 key back down\n");
    const std::string p = std::to_string(port(4));
    const std::string common = " --autoplay --frames 60000 --wait 30 --size 1136x640" + resources();
    Game host(dir, "host", "--host " + p + " --seed 21 --script " + dir.file("host.script") + " --dump-at 450:" +
                               dir.file("host.json") + " --data " + dir.file("host") + " --record " +
                               dir.file("host.replay") + common);
    ASSERT_TRUE(host.says("waiting for a player", 20)) << host.err();
    Game guest(dir, "guest", "--join 127.0.0.1:" + p + " --script " + dir.file("guest.script") + " --dump-at 700:" +
                                 dir.file("guest.json") + " --data " + dir.file("guest") + " --record " +
                                 dir.file("guest.replay") + common);
    EXPECT_EQ(guest.wait(120), 0) << guest.out() << guest.err();
    EXPECT_EQ(host.wait(30), 0) << host.out() << host.err();
    EXPECT_NE(testsupport::readFile(dir.file("host.json")).find("PauseLayer"), std::string::npos);
    EXPECT_NE(testsupport::readFile(dir.file("guest.json")).find("PauseLayer"), std::string::npos);
    // And the match went on to its end, the same on both sides.
    const std::string replay = testsupport::readFile(dir.file("host.replay"));
    EXPECT_NE(replay.find("\nresult "), std::string::npos);
    EXPECT_EQ(replay.find("result none"), std::string::npos);
    EXPECT_TRUE(testsupport::readFile(dir.file("guest.replay")) == replay) << "the two sides' replays differ";
}

// The `check F DIGEST` lines of a replay file, by frame.
std::map<int, std::string> checksOf(const std::string& replay) {
    std::map<int, std::string> checks;
    std::istringstream lines(replay);
    std::string word, digest;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        int frame = 0;
        if (in >> word && word == "check" && in >> frame >> digest) checks[frame] = digest;
    }
    return checks;
}

TEST(OnlineTest, AMatchMadeToDifferOnOneSideStopsOnBothAtTheFirstFrameWhoseChecksDiffer) {
    testsupport::TempDir dir;
    const std::string p = std::to_string(port(5));
    Game host(dir, "host", "--host " + p + " --autoplay --seed 11 --wait 30 --data " + dir.file("host") + " --record " +
                               dir.file("host.replay") + resources());
    ASSERT_TRUE(host.says("waiting for a player", 20)) << host.err();
    // The guest's own player is pressed otherwise from frame 300 on (its keys go out true).
    Game guest(dir, "guest", "--join 127.0.0.1:" + p + " --autoplay --wait 30 --data " + dir.file("guest") + " --record " +
                                 dir.file("guest.replay") + resources(),
               false, "RALLYHAWK_TEST_FAULT_DIVERGE_AT_FRAME=300");
    EXPECT_EQ(guest.wait(120), 4) << guest.out() << guest.err();
    EXPECT_EQ(host.wait(30), 4) << host.out() << host.err();

    // Both sides keep the match's replay; the first frame whose checks differ in them is the
    // frame both name.
    const std::string hostReplay = testsupport::readFile(dir.file("host.replay"));
    const std::string guestReplay = testsupport::readFile(dir.file("guest.replay"));
    EXPECT_TRUE(testsupport::readFile(dir.file("host/last-match.replay")) == hostReplay);
    EXPECT_TRUE(testsupport::readFile(dir.file("guest/last-match.replay")) == guestReplay);
    const std::map<int, std::string> hostChecks = checksOf(hostReplay), guestChecks = checksOf(guestReplay);
    int firstDiffering = -1;
    for (const auto& [frame, digest] : hostChecks) {
        const auto other = guestChecks.find(frame);
        if (other != guestChecks.end() && other->second != digest) {
            firstDiffering = frame;
            break;
        }
    }
    ASSERT_GE(firstDiffering, 300) << "no check differs after the fault: " << hostReplay.size() << " bytes";
    // Every check before it is in both and the same.
    for (const auto& [frame, digest] : hostChecks) {
        if (frame >= firstDiffering) break;
        ASSERT_TRUE(guestChecks.count(frame)) << frame;
        EXPECT_EQ(guestChecks.at(frame), digest) << frame;
    }
    const std::string said = "the two games went apart at frame " + std::to_string(firstDiffering) + "\n";
    EXPECT_NE(host.err().find(said), std::string::npos) << host.err();
    EXPECT_NE(guest.err().find(said), std::string::npos) << guest.err();
}

}  // namespace

#endif
