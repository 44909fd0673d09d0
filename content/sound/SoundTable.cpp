// SoundTable.cpp: a line at the left margin names a file; indented lines below it are the
// layers of that effect.
#include "SoundTable.h"

#include <cstdlib>
#include <fstream>
#include <set>

// Reads the sound table line by line into entries, using the word splitter for both file lines and
// layer lines. A file line appends an entry, and each indented line after it adds a layer to the
// last entry, so line order carries meaning. The first malformed line ends the load with its
// position in the message. Whether every effect has a layer is checked once the whole table is
// read.
std::vector<std::string> SoundTable::words(const std::string& line) {
    std::vector<std::string> out;
    std::string word;
    for (size_t i = 0; i <= line.size(); ++i) {
        // The extra turn past the end supplies a space, which flushes a last word that has no
        // blank after it.
        const char c = i < line.size() ? line[i] : ' ';
        if (c == ' ' || c == '\t' || c == '\r') {
            if (!word.empty()) out.push_back(word);
            word.clear();
        } else if (c == '#' && word.empty()) {
            break;
        } else {
            word += c;
        }
    }
    return out;
}

bool SoundTable::load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot open";
        return false;
    }
    // A reload replaces the old table; after a failed load the entries read so far remain.
    entries_.clear();
    std::set<std::string> seen;
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& message) {
        error = path + ":" + std::to_string(number) + ": " + message;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        // line[0] exists here, because a line that yields a word cannot be empty.
        const bool indented = line[0] == ' ' || line[0] == '\t';
        if (indented) {
            if (entries_.empty() || entries_.back().kind != "effect")
                return fail("a layer line must follow an effect's line");
            SoundLayer layer;
            layer.kind = w[0];
            layer.line = number;
            std::string err;
            if (!layer.params.parse(std::vector<std::string>(w.begin() + 1, w.end()), err))
                return fail(err);
            entries_.back().layers.push_back(std::move(layer));
            continue;
        }
        if (w.size() < 3) return fail("expected \"<file> effect <seconds>\" or \"<file> music <score>\"");
        SoundEntry entry;
        entry.file = w[0];
        entry.kind = w[1];
        entry.line = number;
        // The prefix takes 6 characters and the ending 4, so a minimum of 11 leaves at least one
        // for the name: "sound/a.mp3" just passes. The length test also keeps size() - 4 in range
        // for the compare.
        if (entry.file.rfind("sound/", 0) != 0 || entry.file.size() < 11 ||
            entry.file.compare(entry.file.size() - 4, 4, ".mp3") != 0)
            return fail("file names are \"sound/<name>.mp3\"");
        if (!seen.insert(entry.file).second) return fail(entry.file + " is listed twice");
        if (entry.kind == "effect") {
            char* end = nullptr;
            entry.seconds = std::strtod(w[2].c_str(), &end);
            // strtod leaves end at the first character it could not use, so "1.5s" is refused for
            // its "s". Exactly 10 is accepted, 0 is not.
            if (!end || *end != '\0' || entry.seconds <= 0.0 || entry.seconds > 10.0)
                return fail("an effect's length is a number of seconds between 0 and 10");
        } else if (entry.kind == "music") {
            entry.score = w[2];
        } else {
            return fail("unknown kind \"" + entry.kind + "\"");
        }
        std::string err;
        if (!entry.options.parse(std::vector<std::string>(w.begin() + 3, w.end()), err))
            return fail(err);
        entries_.push_back(std::move(entry));
    }
    // Layers come after their file's line, so this has to wait for the end of the input. It
    // reports the entry's own line, as number now stands at the last one.
    for (const SoundEntry& e : entries_) {
        if (e.kind == "effect" && e.layers.empty()) {
            error = path + ":" + std::to_string(e.line) + ": " + e.file + " has no layers";
            return false;
        }
    }
    return true;
}
