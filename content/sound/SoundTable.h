// SoundTable.h: the table of every sound file the game plays (content/sound/sounds.txt) and
// the recipe of each: the layers of an effect, or the score of a music loop.
#pragma once

#include <string>
#include <vector>

#include "ParamList.h"

struct SoundLayer {
    std::string kind;  // tone, noise, bell, voice, crowd, notes
    ParamList params;
    int line = 0;
};

struct SoundEntry {
    std::string file;   // resource name, e.g. "sound/whistle.mp3"
    std::string kind;   // "effect" or "music"
    double seconds = 0.0;  // effects: exact length
    std::string score;  // music: score file, relative to the table's folder
    ParamList options;  // further key=value words on the file's line
    std::vector<SoundLayer> layers;
    int line = 0;
};

class SoundTable {
public:
    // False with "file:line: message" on a malformed table.
    bool load(const std::string& path, std::string& error);
    const std::vector<SoundEntry>& entries() const { return entries_; }

    // Splits a line into words, dropping a comment: a '#' at the start of a word ("F#4" is a
    // note, not a comment).
    static std::vector<std::string> words(const std::string& line);

private:
    std::vector<SoundEntry> entries_;
};
