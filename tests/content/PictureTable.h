// PictureTable.h: the picture manifest (content/art/manifest.txt) as the tests read it: every
// picture name the game can ask for, expanded over its numbers, with who needs it and where
// it must be found. Kept apart from the content tool's own reader so a fault in one shows.
#pragma once

#include <string>
#include <vector>

struct PictureNeed {
    std::string pattern;    // as written ("arm_L%04d.png")
    std::string name;       // expanded ("arm_L0003.png")
    int number = 0;
    std::string need;       // "loading", "menu", "match" or "skillN"
    std::string container;  // "file", "text" or an atlas name
    bool anim = false;
    int line = 0;
};

struct GlyphNeed {
    std::string file;
    int width = 0;
    int height = 0;
    char first = '0';
    std::string need;
    std::string atlas;  // also a frame of this atlas; "" for the file alone
};

class PictureTable {
public:
    // False with a message when the file is missing or a line is malformed.
    bool load(const std::string& path, std::string& error);
    const std::vector<PictureNeed>& pictures() const { return pictures_; }
    const std::vector<GlyphNeed>& glyphs() const { return glyphs_; }
    // Every expanded name of a pattern (empty when the table has no such pattern).
    std::vector<const PictureNeed*> byPattern(const std::string& pattern) const;

private:
    std::vector<PictureNeed> pictures_;
    std::vector<GlyphNeed> glyphs_;
};
