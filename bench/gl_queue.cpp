// gl_queue.cpp: the GL queue of a long offscreen run, against a one-frame run of the same
// match in the same invocation.
//
// The desktop host runs with SDL's offscreen driver and Mesa's software GL ES 2: a match
// with the built-in bot, seeded, for 1 frame (the baseline: start-up, content decoded and
// uploaded) and for 3,000 frames. Printed: the peak resident memory of each run and their
// ratio (goal: at most 1.25), and the longest frame of the long run after its first, from
// the host's own frame timing (goal: at most 50 ms). Without a bounded queue the long run
// grew by about half a megabyte a frame and stalled for over a second at a time.
//
//   bench_gl_queue [FRAMES]    (default 3000)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#ifndef RALLYHAWK_HOST_BINARY
int main() {
    std::fprintf(stderr, "bench_gl_queue: built without the desktop host\n");
    return 0;
}
#else

namespace {

struct Run {
    long peakKb = -1;
    double longestMs = -1;
};

Run runHost(int frames, const std::string& scratch) {
    Run r;
    const std::string log = scratch + "/log.txt";
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 1);
        setenv("XDG_CONFIG_HOME", (scratch + "/config").c_str(), 1);
        const std::string cmd = "exec " RALLYHAWK_HOST_BINARY " --verbose --match 0:1 --autoplay --seed 3 --data " +
                                scratch + "/data --frames " + std::to_string(frames) + " > /dev/null 2> " + log;
        execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return r;
    r.peakKb = usage.ru_maxrss;
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "longest ";
        if (line.rfind("frame times:", 0) == 0 && line.find(key) != std::string::npos)
            r.longestMs = std::strtod(line.c_str() + line.find(key) + key.size(), nullptr);
    }
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 3000;
    char pattern[] = "/tmp/rallyhawk-bench-XXXXXX";
    const char* scratch = mkdtemp(pattern);
    if (!scratch || frames < 2) {
        std::fprintf(stderr, "bench_gl_queue: usage: bench_gl_queue [FRAMES >= 2]\n");
        return 64;
    }
    const Run one = runHost(1, scratch);
    const Run many = runHost(frames, scratch);
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    if (one.peakKb <= 0 || many.peakKb <= 0) {
        std::fprintf(stderr, "bench_gl_queue: the host failed\n");
        return 1;
    }
    const double ratio = static_cast<double>(many.peakKb) / one.peakKb;
    std::printf("peak memory, 1 frame (baseline): %ld KB\n", one.peakKb);
    std::printf("peak memory, %d frames: %ld KB\n", frames, many.peakKb);
    std::printf("ratio to baseline: %.3f (goal <= 1.25) %s\n", ratio, ratio <= 1.25 ? "met" : "NOT MET");
    std::printf("longest frame after the first: %.1f ms (goal <= 50) %s\n", many.longestMs,
                many.longestMs >= 0 && many.longestMs <= 50.0 ? "met" : "NOT MET");
    return 0;
}
#endif
