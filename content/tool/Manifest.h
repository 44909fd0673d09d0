// Manifest.h: the table of every picture the game asks for (content/art/manifest.txt), read
// into the names to draw and the atlas or file each one goes into.
#pragma once

#include <string>
#include <vector>

// One drawing to make: a name from the table with its number, bound for one container.
struct Placement {
    std::string pattern;    // the name as written in the table ("arm_L%04d.png")
    std::string name;       // the expanded name ("arm_L0003.png")
    std::string container;  // "file", or an atlas name ("gameEquip", "EN_text", ...)
    std::string language;   // "EN" or "CN" for the localised atlases, empty otherwise
    int number = 0;         // the n of the range (0 for single names)
    int first = 0;          // the range, so frame series know where they are
    int last = 0;
    int line = 0;           // line of the table, for messages
};

// A character-atlas picture: one row of glyphs from `firstChar` up to '9'.
struct GlyphStrip {
    std::string file;
    int glyphWidth = 0;
    int glyphHeight = 0;
    char firstChar = '0';
    std::string atlas;  // also a frame of this atlas, "" for the file alone
    int line = 0;
};

class Manifest {
public:
    // Reads the table; false (with a message in `error`) on the first malformed line.
    bool load(const std::string& path, std::string& error);

    // Every (name, container) pair once, in table order.
    const std::vector<Placement>& placements() const { return placements_; }
    const std::vector<GlyphStrip>& glyphStrips() const { return strips_; }

    // Formats a table name ("%d", "%02d", "%04d") with n.
    static std::string expand(const std::string& pattern, int n);

private:
    std::vector<Placement> placements_;
    std::vector<GlyphStrip> strips_;
};
