// ReplayFile.h: the replay file: a match's recording (MatchRecording) as a small text file,
// one item a line, ending with a checksum of everything before it. docs/replay.md describes
// the format. A file of another game version, of another format, or one that is damaged
// (cut short, edited, a line that cannot be read) is refused with a message saying which.
#pragma once

#include <string>

#include "app/GameLaunch.h"

class ReplayFile {
public:
    // 2: the draws come from the game's own generator and the math from the portable libm,
    // so a recording plays the same on every target. Format 1 drew from the C library's rand
    // and libm of the machine that recorded it. 3: the equipment's bonuses changed (power kept
    // small), so a match of format 2 with the same seed and presses goes another way.
    // 4: the rackets' bodies move exactly as they are placed (no velocity left over from a
    // contact), so a match of format 3 goes another way.
    static constexpr int kFormat = 4;
    static const char* magic() { return "rallyhawk-replay"; }
    // Where the last match is kept, in the data directory.
    static const char* lastMatchName() { return "last-match.replay"; }

    // The file's text for `recording`, made by `gameVersion`.
    static std::string write(const MatchRecording& recording, const std::string& gameVersion);
    // Reads a file's text; false with `error` saying why it is refused.
    static bool parse(const std::string& text, const std::string& gameVersion, MatchRecording& out, std::string& error);

    // Writes atomically (a whole file or the old one); false with `error`.
    static bool save(const std::string& path, const MatchRecording& recording, const std::string& gameVersion,
                     std::string& error);
    static bool load(const std::string& path, const std::string& gameVersion, MatchRecording& out, std::string& error);

    // FNV-1a, 64 bits: the checksum of the lines before the checksum line.
    static unsigned long long checksum(const std::string& text);
};
