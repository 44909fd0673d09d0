// BestScores.h: the board of the best match scores kept on this device, for a platform
// without a leaderboard of its own. Each finished match offers its score (the score the
// result screen shows, the win bonus included); the ten best stay, best first, kept in the
// stored setting "best_scores" as "score,character,opponent,won" entries joined by ";".
// A damaged entry is skipped when read, never trusted.
#pragma once

#include <string>
#include <vector>

class BestScores {
public:
    static constexpr int kKept = 10;
    static constexpr const char* kKey = "best_scores";

    struct Entry {
        int score = 0;
        int character = 0;  // the user's character, 0 to 9
        int opponent = 0;   // the computer's character, 0 to 9
        bool won = false;
    };

    // The board as stored, best first.
    static std::vector<Entry> load();
    // Puts a match on the board if it is among the best (an equal score goes below the
    // earlier one) and stores the board; false when it did not make the board.
    static bool record(const Entry& entry);

    // The stored text and back (exposed for tests of damaged settings).
    static std::string encode(const std::vector<Entry>& entries);
    static std::vector<Entry> decode(const std::string& text);

private:
    BestScores() = delete;
};
