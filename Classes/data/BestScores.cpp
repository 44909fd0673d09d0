// BestScores.cpp: the board's text in the stored settings.
#include "data/BestScores.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "engine/io/UserDefault.h"

namespace {

// A whole non-negative number in [0, limit], or -1.
long field(const std::string& text, long limit) {
    // Ten characters are enough for the largest limit, 2147483647; anything longer is refused
    // before conversion.
    if (text.empty() || text.size() > 10) return -1;
    // strtol would accept a leading sign or spaces, so only plain digits get through to it.
    for (char c : text)
        if (c < '0' || c > '9') return -1;
    const long v = std::strtol(text.c_str(), nullptr, 10);
    return v <= limit ? v : -1;
}

}  // namespace

std::string BestScores::encode(const std::vector<Entry>& entries) {
    std::string out;
    for (const Entry& e : entries) {
        if (!out.empty()) out += ';';
        out += std::to_string(e.score) + "," + std::to_string(e.character) + "," + std::to_string(e.opponent) + "," +
               (e.won ? "1" : "0");
    }
    return out;
}

std::vector<BestScores::Entry> BestScores::decode(const std::string& text) {
    std::vector<Entry> out;
    std::stringstream entries(text);
    std::string item;
    while (std::getline(entries, item, ';')) {
        std::vector<std::string> parts;
        std::stringstream fields(item);
        std::string part;
        while (std::getline(fields, part, ',')) parts.push_back(part);
        if (parts.size() != 4) continue;
        const long score = field(parts[0], 2147483647L), character = field(parts[1], 9), opponent = field(parts[2], 9),
                   won = field(parts[3], 1);
        // One bad field drops its whole entry, while the entries around it are still read.
        if (score < 0 || character < 0 || opponent < 0 || won < 0) continue;
        out.push_back(Entry{static_cast<int>(score), static_cast<int>(character), static_cast<int>(opponent), won == 1});
    }
    // The stored order is not relied on: record's binary search needs descending scores. The
    // stable sort leaves equal scores as stored, the earlier one above.
    std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.score > b.score; });
    if (out.size() > static_cast<size_t>(kKept)) out.resize(kKept);
    return out;
}

std::vector<BestScores::Entry> BestScores::load() {
    return decode(engine::UserDefault::getInstance().getStringForKey(kKey, ""));
}

bool BestScores::record(const Entry& entry) {
    std::vector<Entry> board = load();
    // Finds the first strictly lower score: with 900, 700, 700, 500 a new 700 gets index 3, below
    // its equals.
    auto at = std::upper_bound(board.begin(), board.end(), entry,
                               [](const Entry& a, const Entry& b) { return a.score > b.score; });
    // Index 10 means ten entries score at least as much, so nothing is written; a shorter board
    // takes any entry.
    if (at - board.begin() >= kKept) return false;
    board.insert(at, entry);
    // Inserting into a full board makes eleven entries, and the lowest falls off.
    if (board.size() > static_cast<size_t>(kKept)) board.resize(kKept);
    engine::UserDefault& store = engine::UserDefault::getInstance();
    store.setStringForKey(kKey, encode(board));
    store.flush();
    return true;
}
