// MatchSoundTest.cpp: what a match sounds like at the speaker. The desktop host plays the
// first seconds of a match in a window paced by the clock, as a player's, with SDL's disk
// audio driver writing the mixed output to a file; the mix of music and effects must stay
// clear of full scale (no sample clipped, the peak under -1 dBFS) and sit near the loudness
// the content is levelled for.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "support/TestSupport.h"

#ifdef RALLYHAWK_HOST_BINARY

namespace {

constexpr double kRate = 44100.0;  // the rate and layout the host opens: 16-bit stereo
constexpr int kSeconds = 7;

// Integrated loudness (LUFS) of 16-bit stereo, after ITU-R BS.1770: K-weighting (a high shelf,
// then a high pass), mean square in 400 ms blocks every 100 ms, the absolute gate at -70 LUFS
// and the relative gate 10 LU under the gated mean.
double integratedLoudness(const std::vector<int16_t>& stereo) {
    struct Biquad {
        double b0, b1, b2, a1, a2;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        double run(double x) {
            const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            return y;
        }
    };
    const double pi = 3.14159265358979323846;
    auto shelf = [&] {
        const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
        const double k = std::tan(pi * f0 / kRate), vh = std::pow(10.0, gainDb / 20.0), vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1.0 + k / q + k * k;
        return Biquad{(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                      2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    };
    auto highPass = [&] {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double k = std::tan(pi * f0 / kRate), a0 = 1.0 + k / q + k * k;
        return Biquad{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    };
    const size_t frames = stereo.size() / 2;
    std::vector<double> power(frames, 0.0);  // K-weighted square, summed over both channels
    for (int channel = 0; channel < 2; ++channel) {
        Biquad a = shelf(), b = highPass();
        for (size_t i = 0; i < frames; ++i) {
            const double y = b.run(a.run(stereo[2 * i + static_cast<size_t>(channel)] / 32768.0));
            power[i] += y * y;
        }
    }
    std::vector<double> sums(frames + 1, 0.0);
    for (size_t i = 0; i < frames; ++i) sums[i + 1] = sums[i] + power[i];
    const size_t block = static_cast<size_t>(0.4 * kRate), hop = static_cast<size_t>(0.1 * kRate);
    std::vector<double> blocks;
    for (size_t at = 0; at + block <= frames; at += hop) blocks.push_back((sums[at + block] - sums[at]) / block);
    auto lufs = [](double meanSquare) { return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare) : -200.0; };
    auto gatedMean = [&](double gate) {
        double sum = 0;
        int n = 0;
        for (double z : blocks)
            if (lufs(z) > gate) {
                sum += z;
                ++n;
            }
        return n ? sum / n : 0.0;
    };
    return lufs(gatedMean(lufs(gatedMean(-70.0)) - 10.0));
}

TEST(MatchSound, TheMixStaysClearOfFullScale) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs a window system: a window is paced by the clock only there";
    testsupport::TempDir dir;
    const std::string output = dir.file("match.raw");
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 1);
        setenv("XDG_CONFIG_HOME", dir.file("config").c_str(), 1);
        const std::string cmd = "exec " RALLYHAWK_HOST_BINARY " --seed 7 --match 3:5 --autoplay --data " +
                                dir.file("data") + " > " + dir.file("log") + " 2>&1";
        execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // A few seconds of the match as a player hears it: the banner, the serve, the first rally.
    std::this_thread::sleep_for(std::chrono::seconds(kSeconds));
    int status = 0;
    const bool stillRunning = waitpid(pid, &status, WNOHANG) == 0;
    kill(pid, SIGTERM);  // the host takes it as closing the window
    if (stillRunning) waitpid(pid, &status, 0);
    ASSERT_TRUE(stillRunning) << "the game ended early:\n" << testsupport::readFile(dir.file("log"));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << testsupport::readFile(dir.file("log"));

    const std::string bytes = testsupport::readFile(output);
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    ASSERT_GE(samples.size(), static_cast<size_t>(4 * kRate * 2)) << "less than 4 s of sound was written";

    size_t clipped = 0;
    int peak = 0;
    double squares = 0;
    for (int16_t s : samples) {
        if (s >= 32767 || s <= -32768) ++clipped;
        peak = std::max(peak, std::abs(static_cast<int>(s)));
        squares += static_cast<double>(s) * s;
    }
    const double peakDb = 20.0 * std::log10(std::max(peak, 1) / 32768.0);
    const double rmsDb = 10.0 * std::log10(std::max(squares / samples.size(), 1.0) / (32768.0 * 32768.0));
    const double loudness = integratedLoudness(samples);
    std::printf("match sound: %.1f s, peak %.2f dBFS, RMS %.2f dBFS, %.1f LUFS, %zu samples at full scale\n",
                samples.size() / 2 / kRate, peakDb, rmsDb, loudness, clipped);
    EXPECT_EQ(clipped, 0u);
    EXPECT_LT(peakDb, -1.0);
    EXPECT_GT(rmsDb, -40.0) << "the match is nearly silent";
    // Levelled for about -16.5 LUFS over a whole match; its first seconds come out a little under.
    EXPECT_GT(loudness, -22.0);
    EXPECT_LT(loudness, -12.0);
}

}  // namespace

#endif
