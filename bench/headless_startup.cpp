// headless_startup.cpp: what a headless run spends before its first frame, against what a
// whole headless match costs, both measured in the same run.
//
// Each figure is the CPU time (user + system) of a child process of the real game, the
// median of several runs, every run with a fresh data directory (so the first-start database
// copy is included):
//   start-up       --headless --match 3:5 --frames 1 (start, content, the match built, one frame)
//   whole match    --headless --match 3:5 --autoplay --seed 7 (start and a whole bot match)
// Both are measured with pictures decoded on demand (the headless default) and, as the
// baseline they replace, with every picture decoded when loaded (--decode-pixels).
// Printed: each time, and start-up as a ratio of the whole match in both modes (goal: at
// most 0.20 with decoding on demand). Given the executable of another build (an earlier
// release), its start-up and match are measured too, each run in turn with this build's.
//
//   bench_headless_startup [BASE_EXECUTABLE]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kRuns = 5;

// A settings folder (XDG_CONFIG_HOME) for each executable, kept over its runs as a player's
// is: the first run writes the default key bindings, the others read them. The benchmark so
// depends neither on this machine's own settings nor on which build wrote them.
std::map<std::string, std::string>& configDirs() {
    static std::map<std::string, std::string> dirs;
    return dirs;
}

const std::string& configFor(const std::string& exe) {
    std::string& dir = configDirs()[exe];
    if (dir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "rallyhawk-startup-config-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir = pattern;
    }
    return dir;
}

void removeConfigs() {
    for (const auto& [exe, dir] : configDirs()) {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
}

// CPU seconds of one run of the game with `args`, or a negative number when it failed.
double childCpuSeconds(const std::string& exe, const std::vector<std::string>& args) {
    std::string pattern = (std::filesystem::temp_directory_path() / "rallyhawk-startup-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return -1.0;
    std::vector<std::string> all = {exe, "--data", pattern};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string config = configFor(exe);
    // Nothing of ours left buffered for the child to write out a second time.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return -1.0;
    if (pid == 0) {
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) _exit(127);
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return -1.0;
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double middle(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double checked(double t) {
    if (t < 0) {
        std::fprintf(stderr, "headless_startup: a run of the game failed\n");
        std::exit(1);
    }
    return t;
}

double median(std::vector<std::string> args) {
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) times.push_back(checked(childCpuSeconds(RALLYHAWK_HOST_EXE, args)));
    return middle(times);
}

// This build's and the other's medians, their runs alternating.
std::pair<double, double> medianInTurn(const std::string& base, const std::vector<std::string>& args) {
    std::vector<double> ours, theirs;
    for (int i = 0; i < kRuns; ++i) {
        ours.push_back(checked(childCpuSeconds(RALLYHAWK_HOST_EXE, args)));
        theirs.push_back(checked(childCpuSeconds(base, args)));
    }
    return {middle(ours), middle(theirs)};
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> startup = {"--headless", "--match", "3:5", "--frames", "1"};
    const std::vector<std::string> match = {"--headless", "--match", "3:5", "--autoplay", "--seed", "7"};
    auto eager = [](std::vector<std::string> a) {
        a.push_back("--decode-pixels");
        return a;
    };
    const double startLazy = median(startup);
    const double matchLazy = median(match);
    const double startEager = median(eager(startup));
    const double matchEager = median(eager(match));
    std::printf("CPU seconds, median of %d runs each\n", kRuns);
    std::printf("  decoded on demand: start-up %.3f s, whole match %.3f s, start-up / match = %.3f (goal <= 0.20)\n",
                startLazy, matchLazy, startLazy / matchLazy);
    std::printf("  decoded when loaded (baseline): start-up %.3f s, whole match %.3f s, start-up / match = %.3f\n",
                startEager, matchEager, startEager / matchEager);
    std::printf("  start-up on demand / start-up decoded when loaded = %.3f\n", startLazy / startEager);
    if (argc > 1) {
        const auto [start, baseStart] = medianInTurn(argv[1], startup);
        const auto [whole, baseWhole] = medianInTurn(argv[1], match);
        std::printf("  the other build, in turn with this one: start-up %.3f s (this %.3f), whole match %.3f s (this "
                    "%.3f), start-up / match = %.3f (this %.3f); start-up this / other = %.3f\n",
                    baseStart, start, baseWhole, whole, baseStart / baseWhole, start / whole, start / baseStart);
    }
    removeConfigs();
    return 0;
}
