// Manifest.cpp: reading the picture table.
#include "Manifest.h"

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

// Turns a text table of picture names into a flat list of placements, one per picture number and
// container, plus a list of glyph strips. The load loop cuts each row into words, sends "glyphs"
// rows to the strip list, and checks the other rows for range and name before expanding them.
// Those checks come first because the name then serves as a printf format that receives one int. A
// bad row ends the load with a message giving path and line.
std::string Manifest::expand(const std::string& pattern, int n) {
    if (pattern.find('%') == std::string::npos) return pattern;
    char buf[256];
    std::snprintf(buf, sizeof buf, pattern.c_str(), n);
    return buf;
}

namespace {

bool parseRange(const std::string& text, int& first, int& last) {
    // A dash yields 0..0, so the loop in load still runs once for an unnumbered name.
    if (text == "-") {
        first = last = 0;
        return true;
    }
    size_t dots = text.find("..");
    if (dots == std::string::npos) return false;
    // stoi throws on text without a leading number and on overflow; both become a plain false.
    try {
        first = std::stoi(text.substr(0, dots));
        last = std::stoi(text.substr(dots + 2));
    } catch (...) {
        return false;
    }
    return first <= last && first >= 0;
}

// Only one "%" conversion of the kinds the game uses is allowed in a name.
bool validPattern(const std::string& p) {
    size_t pos = p.find('%');
    if (pos == std::string::npos) return true;
    if (p.find('%', pos + 1) != std::string::npos) return false;
    std::string conv = p.substr(pos, 4);
    // rfind at position 0 is a prefix test: "card%02d.png" gives conv "%02d" and passes, while
    // "%3d" fails.
    return conv.rfind("%d", 0) == 0 || conv.rfind("%02d", 0) == 0 || conv.rfind("%04d", 0) == 0;
}

}  // namespace

bool Manifest::load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    // Clearing waits until the file has opened, so an unreadable path keeps the earlier contents,
    // but a bad row leaves the rows read before it.
    placements_.clear();
    strips_.clear();
    std::set<std::pair<std::string, std::string>> seen;
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        size_t hash = raw.find('#');
        if (hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> cols;
        for (std::string w; words >> w;) cols.push_back(w);
        if (cols.empty()) continue;
        std::string where = path + ":" + std::to_string(lineNo) + ": ";
        if (cols[0] == "glyphs") {
            GlyphStrip s;
            int w = 0, h = 0;
            if (cols.size() < 5 || cols.size() > 6 || std::sscanf(cols[2].c_str(), "%dx%d", &w, &h) != 2 ||
                cols[3].size() != 1 || w <= 0 || h <= 0 || cols[3][0] > '9' ||
                (cols.size() == 6 && (cols[5] == "file" || cols[5] == "text"))) {
                error = where + "expected: glyphs FILE WxH FIRST NEED [ATLAS]";
                return false;
            }
            if (cols.size() == 6) s.atlas = cols[5];
            s.file = cols[1];
            s.glyphWidth = w;
            s.glyphHeight = h;
            s.firstChar = cols[3][0];
            s.line = lineNo;
            bool dup = false;
            // The first strip for a file wins; later rows naming it are dropped without an error.
            for (const auto& o : strips_) dup = dup || o.file == s.file;
            if (!dup) strips_.push_back(s);
            continue;
        }
        if (cols.size() < 4 || cols.size() > 5 || (cols.size() == 5 && cols[4] != "anim")) {
            error = where + "expected: NAME RANGE NEED CONTAINER [anim]";
            return false;
        }
        int first = 0, last = 0;
        if (!parseRange(cols[1], first, last)) {
            error = where + "bad range '" + cols[1] + "'";
            return false;
        }
        // Both sides must agree: "-" with no '%', or a range with one.
        if (!validPattern(cols[0]) || (cols[1] == "-") != (cols[0].find('%') == std::string::npos)) {
            error = where + "a numbered name needs a range and a range needs a numbered name";
            return false;
        }
        // Both ends count: "icon%02d" with 3..5 gives icon03, icon04 and icon05.
        for (int n = first; n <= last; ++n) {
            std::string container = expand(cols[3], n);
            std::vector<std::pair<std::string, std::string>> targets;
            // The word "text" stands for two containers, so each number yields an English and a
            // Chinese placement.
            if (container == "text") {
                targets = {{"EN_text", "EN"}, {"CN_text", "CN"}};
            } else {
                targets = {{container, ""}};
            }
            for (const auto& [c, lang] : targets) {
                Placement p;
                p.pattern = cols[0];
                p.name = expand(cols[0], n);
                p.container = c;
                p.language = lang;
                p.number = n;
                p.first = first;
                p.last = last;
                p.line = lineNo;
                // Duplicates are judged by container and name together, so one name may appear in
                // several containers; the earliest row is kept.
                if (seen.insert({p.container, p.name}).second) placements_.push_back(p);
            }
        }
    }
    return true;
}
