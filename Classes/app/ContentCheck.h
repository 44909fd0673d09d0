// ContentCheck.h: start-up checks that the resource tree holds the game's content and that
// what a match cannot run without reads as it should.
//
// Broken decoration (a missing effect picture, a sound) is only logged and the game plays
// on; these checks are for the content without which no match can be played: the body shape
// file with the actors' shapes and the atlases that carry the court, the figures and the
// pad. The host runs them before it opens a window and stops with the message they give.
#pragma once

#include <string>

class ContentCheck {
public:
    // The files whose absence means the tree is not the game's content at all.
    static const char* const kKeyFiles[];

    // Whether `dir` is a directory holding every key file. On failure `problem` names the
    // path that is missing.
    static bool checkResourceTree(const std::string& dir, std::string& problem);

    // Whether the packaged database is sound, the body shape file holds the shapes of every
    // match actor and the match's atlases are whole: their frame lists read, their pictures
    // are sound (header and data intact; decoded only where pictures are kept encoded
    // anyway, and then kept in the texture cache for the match) and hold every frame the list
    // names. Reads through the engine's search paths. On failure `problem` names the file and
    // what is wrong with it.
    static bool checkMatchContent(std::string& problem);

private:
    ContentCheck() = delete;
    // The packaged database, which every first start copies: it must read, hold the game's
    // tables and columns, no objects the game did not make, and values the game can use.
    static bool checkDatabase(std::string& problem);
    static bool checkShapes(std::string& problem);
    static bool checkAtlas(const std::string& name, std::string& problem);
};
