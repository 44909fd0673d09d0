// PictureTable.cpp: reading the picture manifest for the tests.
#include "PictureTable.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Turns each manifest line into one glyph entry, or into one picture entry per number of its
// range. The number is put into the name, need and container columns, so "skill%d" with 3 becomes
// "skill3", while text without '%' stays unchanged. Loading stops at the first malformed line and
// keeps the entries already added.
std::string format(const std::string& pattern, int n) {
    if (pattern.find('%') == std::string::npos) return pattern;
    char buf[256];
    std::snprintf(buf, sizeof buf, pattern.c_str(), n);
    return buf;
}

}  // namespace

bool PictureTable::load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // Without a '#', find returns npos and substr keeps the whole line.
        raw = raw.substr(0, raw.find('#'));
        std::istringstream ws(raw);
        std::vector<std::string> c;
        for (std::string w; ws >> w;) c.push_back(w);
        if (c.empty()) continue;
        std::string where = "line " + std::to_string(lineNo) + ": ";
        if (c[0] == "glyphs") {
            GlyphNeed g;
            if (c.size() < 5 || c.size() > 6 || std::sscanf(c[2].c_str(), "%dx%d", &g.width, &g.height) != 2 || c[3].size() != 1) {
                error = where + "bad glyphs line";
                return false;
            }
            g.file = c[1];
            g.first = c[3][0];
            g.need = c[4];
            if (c.size() == 6) g.atlas = c[5];
            glyphs_.push_back(g);
            continue;
        }
        if (c.size() < 4 || c.size() > 5) {
            error = where + "expected 4 or 5 columns";
            return false;
        }
        // A "-" leaves both ends at 0, giving one entry with number 0. Ranges include both ends,
        // and a reversed one such as 5..3 adds nothing.
        int first = 0, last = 0;
        if (c[1] != "-" && std::sscanf(c[1].c_str(), "%d..%d", &first, &last) != 2) {
            error = where + "bad range " + c[1];
            return false;
        }
        for (int n = first; n <= last; ++n) {
            PictureNeed p;
            p.pattern = c[0];
            p.name = format(c[0], n);
            p.number = n;
            p.need = format(c[2], n);
            p.container = format(c[3], n);
            p.anim = c.size() == 5 && c[4] == "anim";
            p.line = lineNo;
            pictures_.push_back(p);
        }
    }
    return true;
}

// The pointers lead into pictures_, so they hold only until another load adds entries or the table
// is destroyed.
std::vector<const PictureNeed*> PictureTable::byPattern(const std::string& pattern) const {
    std::vector<const PictureNeed*> out;
    for (const auto& p : pictures_)
        if (p.pattern == pattern) out.push_back(&p);
    return out;
}
