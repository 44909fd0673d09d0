// Mp3Writer.h: encodes PCM to an MP3 file that starts with a LAME "Info" frame, so that
// decoders know the encoder's delay and padding and play exactly the samples given: a 70 ms
// click stays 70 ms, and a music loop has no gap at its seam.
#pragma once

#include <string>
#include <vector>

class Mp3Writer {
public:
    struct Settings {
        int sampleRate = 44100;
        int kbps = 128;
        int quality = 3;  // LAME's algorithm quality, 0 best .. 9 fastest
    };

    // Mono when right is empty, stereo otherwise (both the same length). Written atomically,
    // so a failed run never leaves a torn file.
    static bool write(const std::string& path, const std::vector<float>& left,
                      const std::vector<float>& right, const Settings& settings, std::string& error);
};
