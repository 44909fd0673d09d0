// window_startup.cpp: from the start of the game's process to the main menu's first frame on
// the screen, in a real window paced as a player's is, against the 450 ms the start-up loading
// screen is made to last.
//
// Each run starts the real game executable with a fresh data directory (so the first-start
// copy of the database is included) on the display of the environment (a real X server, or
// Xvfb under xvfb-run), waits for its "first menu frame drawn" log line and asks it to quit.
// Printed: min / median / max of five runs and the median as a ratio of 450 ms (goal: at most
// 1.25). Given the executable of another build (an earlier release), its runs alternate with
// this build's, and both medians are printed with this build's over the other's, so that the
// two meet the same load of the machine.
//
//   bench_window_startup [RUNS [BASE_EXECUTABLE]]    (default 5; needs DISPLAY)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#ifndef RALLYHAWK_HOST_EXE
int main() {
    std::fprintf(stderr, "bench_window_startup: built without the desktop host\n");
    return 0;
}
#else

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kLoadingScreenMs = 450.0;

// Milliseconds from the fork to the menu's first frame, or a negative number on failure.
double oneRun(const char* exe) {
    std::string scratch = (std::filesystem::temp_directory_path() / "rallyhawk-winstart-XXXXXX").string();
    if (!mkdtemp(scratch.data())) return -1.0;
    int fds[2];
    if (pipe(fds) != 0) return -1.0;
    const Clock::time_point start = Clock::now();
    // Nothing of ours left buffered for the child to write out a second time.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return -1.0;
    if (pid == 0) {
        dup2(fds[1], 2);
        close(fds[0]);
        close(fds[1]);
        if (!std::freopen("/dev/null", "w", stdout)) _exit(127);
        setenv("XDG_CONFIG_HOME", (scratch + "/config").c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        const std::string data = scratch + "/data";
        execl(exe, exe, "--verbose", "--data", data.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    double ms = -1.0;
    std::string pending;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) {
        pending.append(buffer, static_cast<size_t>(n));
        if (pending.find("first menu frame drawn") != std::string::npos) {
            ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            kill(pid, SIGTERM);
            break;
        }
        if (pending.size() > 65536) pending.erase(0, pending.size() - 256);
    }
    // Drain until the game has gone.
    while (read(fds[0], buffer, sizeof buffer) > 0) {
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::printf("bench_window_startup: no display (run it under xvfb-run)\n");
        return 0;
    }
    const char* base = argc > 2 ? argv[2] : nullptr;
    std::vector<double> times, baseTimes;
    for (int i = 0; i < runs; ++i) {
        const double ms = oneRun(RALLYHAWK_HOST_EXE);
        const double baseMs = base ? oneRun(base) : 0.0;
        if (ms < 0 || baseMs < 0) {
            std::fprintf(stderr, "bench_window_startup: a run did not reach the menu\n");
            return 1;
        }
        times.push_back(ms);
        if (base) baseTimes.push_back(baseMs);
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("window start-up to the first menu frame (paced window): min %.0f ms, median %.0f ms, max %.0f ms; "
                "median / %.0f ms = %.2f (goal <= 1.25)\n",
                times.front(), median, times.back(), kLoadingScreenMs, median / kLoadingScreenMs);
    if (base) {
        std::sort(baseTimes.begin(), baseTimes.end());
        const double baseMedian = baseTimes[baseTimes.size() / 2];
        std::printf("  the other build, in turn with it: min %.0f ms, median %.0f ms, max %.0f ms; "
                    "median / %.0f ms = %.2f; this build / the other = %.2f\n",
                    baseTimes.front(), baseMedian, baseTimes.back(), kLoadingScreenMs, baseMedian / kLoadingScreenMs,
                    median / baseMedian);
    }
    return 0;
}
#endif
