// SkillSheet.h: the contact sheet of the skills: the frames the window showed, each halved in
// size, laid out five to a row on a dark ground and written as one PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class SkillSheet {
public:
    static constexpr int kColumns = 5;
    static constexpr int kGap = 8;  // pixels between and around the pictures

    // One window frame, RGBA8 rows top to bottom. False for an empty or odd-sized frame
    // (every frame of one sheet has the size of the first).
    bool addTile(const std::vector<uint8_t>& rgba, int width, int height);
    int tileCount() const { return static_cast<int>(tiles_.size()); }
    // The sheet as RGBA8, rows top to bottom; empty without tiles.
    std::vector<uint8_t> compose(int& width, int& height) const;
    bool write(const std::string& path) const;

private:
    std::vector<std::vector<uint8_t>> tiles_;  // halved already
    int tileW_ = 0;
    int tileH_ = 0;
};
