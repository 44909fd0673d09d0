// ReplayFile.cpp: writing and strict reading of replay files.
#include "hosts/desktop/ReplayFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdarg>
#include <cstdlib>
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/GameLaunch.h"
#include "engine/io/FileUtils.h"

namespace {

// The ranges a replay's values must keep: those of the settings and of the game, so that a
// file edited (and its checksum made again) cannot start a match the game itself could not.
constexpr long long kMaxFrames = 100000000;  // as --frames
constexpr long long kMaxItem = 23;           // the equipment screen's 24 items of a kind
constexpr long long kMaxPoints = 5;          // points of a round
constexpr long long kMaxRounds = 2;          // rounds of a match
// The top of a 32-bit int: values are read as long long and cast to int, so a range ending here
// makes the cast lossless. The scores of a result start at its negative, which leaves out the
// single lowest int.
constexpr long long kIntMax = 2147483647LL;

// The two words are exactly those parse accepts after an event's frame. Whatever is not Pre comes
// out as "tick", so a further phase needs a word both here and there.
const char* phaseName(MatchRecording::Phase p) { return p == MatchRecording::Phase::Pre ? "pre" : "tick"; }

// The attribute lets the compiler check the arguments against the format string. It stands on a
// declaration of its own because GCC does not take it on a function definition in this position.
std::string line(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string line(const char* format, ...) {
    char buffer[256];
    va_list args;
    va_start(args, format);
    // Text beyond 255 characters would be cut without notice. The lines made here hold a few words
    // and numbers and stay far below that; the game version, whose length is open, is joined on
    // without this function.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return std::string(buffer) + "\n";
}

// Reads exactly the words of one line; `ok` turns false on anything else.
class Words {
public:
    // Splits at whitespace, so repeated blanks, tabs and a carriage return at the line's end do
    // not count as words.
    explicit Words(const std::string& text) {
        std::istringstream in(text);
        for (std::string w; in >> w;) words_.push_back(w);
    }
    size_t size() const { return words_.size(); }
    // Past the end this gives a reference to a shared empty string, so a caller may compare a word
    // without testing size() first. Other references point into this object and last as long as it
    // does.
    const std::string& word(size_t i) const {
        static const std::string none;
        return i < words_.size() ? words_[i] : none;
    }
    // Reads word i as a decimal number from low to high, both included; `out` is left alone on
    // failure.
    bool integer(size_t i, long long low, long long high, long long& out) const {
        if (i >= words_.size() || words_[i].empty()) return false;
        char* end = nullptr;
        // A number too long for long long comes back as the type's limit, which lies outside each
        // range used here, so errno need not be looked at. The test of `end` refuses "12x", and
        // "abc" as well, where nothing was read.
        const long long v = std::strtoll(words_[i].c_str(), &end, 10);
        if (*end != '\0' || v < low || v > high) return false;
        out = v;
        return true;
    }

private:
    std::vector<std::string> words_;
};

}  // namespace

unsigned long long ReplayFile::checksum(const std::string& text) {
    unsigned long long h = 14695981039346656037ull;
    // The byte is mixed in before the multiplication, as FNV-1a wants it. It must be unsigned, or
    // bytes above 127 would spread their sign over the upper bits. The product wraps modulo 2^64,
    // which is defined for unsigned types.
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

// The magic line, the game line right after it and the checksum line at the end have fixed places
// for parse; the rest is found by its first word. Values are not range-checked here, and parse
// refuses words it does not know, so a changed line must change in both functions.
std::string ReplayFile::write(const MatchRecording& r, const std::string& gameVersion) {
    std::string out = "# Rally Hawk replay (docs/replay.md): play it with rallyhawk --replay FILE\n";
    out += line("%s %d", magic(), kFormat);
    // parse wants exactly two words on this line, so a version with a blank in it would make a
    // file that cannot be read back.
    out += "game " + gameVersion + "\n";
    out += line("seed %u %s", r.seed, r.seededAtMatchStart ? "match" : "run");
    out += line("players %d %d", r.user, r.opponent);
    out += line("user-equipment %d %d %d %d %d %d", r.userEquip[0], r.userEquip[1], r.userEquip[2], r.userEquip[3],
                r.userEquip[4], r.userEquip[5]);
    out += line("computer-equipment %d %d %d %d %d %d", r.computerEquip[0], r.computerEquip[1], r.computerEquip[2],
                r.computerEquip[3], r.computerEquip[4], r.computerEquip[5]);
    // Each value follows its name, and parse compares these names in this same order.
    out += line("stored tutorial %d first_play %d score %d lastScore %d unlock1 %d unlock2 %d", r.tutorial ? 1 : 0,
                r.firstPlay ? 1 : 0, r.score, r.lastScore, r.unlock1, r.unlock2);
    out += line("mode autoplay %d bot-seed %u versus %d", r.autoplay ? 1 : 0, r.botSeed, r.versus ? 1 : 0);
    out += line("frame-size %d %d", r.width, r.height);
    out += line("frames %d", r.frames);
    if (r.finished)
        out += line("result %d points %d %d rounds %d %d score %d %d", r.result.frame, r.result.points1,
                    r.result.points2, r.result.rounds1, r.result.rounds2, r.result.score1, r.result.score2);
    else
        out += "result none\n";
    for (const MatchRecording::Event& e : r.events) {
        const char* phase = phaseName(e.phase);
        // Pad and Key2 events carry a button and a direction, six words in all; the other kinds
        // are bare presses of four words, and parse counts on these lengths.
        switch (e.kind) {
        case MatchRecording::Kind::Pad:
            out += line("event %d %s pad %d %s", e.frame, phase, e.button, e.down ? "down" : "up");
            break;
        case MatchRecording::Kind::Key2:
            out += line("event %d %s key2 %d %s", e.frame, phase, e.button, e.down ? "down" : "up");
            break;
        case MatchRecording::Kind::Power1: out += line("event %d %s power1", e.frame, phase); break;
        case MatchRecording::Kind::Toggle: out += line("event %d %s toggle", e.frame, phase); break;
        case MatchRecording::Kind::Restart: out += line("event %d %s restart", e.frame, phase); break;
        }
    }
    // Padded with zeros to eight digits because parse insists on that length: a digest of 0x1f is
    // written as 0000001f.
    for (const MatchRecording::Check& c : r.checks) out += line("check %d %08x", c.frame, c.digest);
    // The sum is worked out before its line is appended, so it covers everything up to and
    // including the newline before "checksum".
    out += line("checksum %016llx", checksum(out));
    return out;
}

// Works through the header, the checksum, the single lines and then the rules between lines. The
// values gather in a local recording, so `out` changes only when the whole text has been accepted.
bool ReplayFile::parse(const std::string& text, const std::string& gameVersion, MatchRecording& out,
                       std::string& error) {
    // What it is first, then whose it is, then whether it is whole.
    std::vector<std::string> lines;
    {
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
    }
    // Index of the first line that is neither empty nor a comment. With the one comment line that
    // write puts on top, it is 1.
    size_t first = 0;
    while (first < lines.size() && (lines[first].empty() || lines[first][0] == '#')) ++first;
    const Words head(first < lines.size() ? lines[first] : "");
    // Stays 0 when the number cannot be read, so none of the explanations for formats 1 to 3 is
    // added to the message then.
    long long format = 0;
    if (head.size() != 2 || head.word(0) != magic()) {
        error = "not a Rally Hawk replay file";
        return false;
    }
    // Tested ahead of the game version, so a recording in an older format is told the reason that
    // belongs to its format.
    if (!head.integer(1, 1, 1000000, format) || format != kFormat) {
        error = "replay format " + head.word(1) + ", this game reads format " + std::to_string(kFormat);
        if (format == 1)
            error += " (format 1 matches drew from the recording machine's own C library and math, so "
                     "they cannot be played again here)";
        else if (format == 2)
            error += " (format 2 matches were played with the equipment's earlier bonuses, so they cannot be "
                     "played again here)";
        else if (format == 3)
            error += " (format 3 matches moved the rackets' bodies with velocities left over from contacts, so "
                     "they play differently now)";
        return false;
    }
    // The game line must follow the magic line directly; a blank or comment line between them is
    // refused.
    const Words game(first + 1 < lines.size() ? lines[first + 1] : "");
    if (game.size() != 2 || game.word(0) != "game") {
        error = "damaged: line " + std::to_string(first + 2) + ": expected the game version";
        return false;
    }
    if (game.word(1) != gameVersion) {
        error = "recorded with Rally Hawk " + game.word(1) + ", this is Rally Hawk " + gameVersion +
                ": a replay plays only in the version that recorded it";
        return false;
    }
    // The last "checksum " must begin a line, and that line's newline must be the last byte of the
    // text. Without a newline, find gives npos and adding 1 wraps to 0, which never equals the
    // size here, so a cut last line is refused too.
    const size_t sumAt = text.rfind("checksum ");
    unsigned long long stated = 0;
    if (sumAt == std::string::npos || (sumAt > 0 && text[sumAt - 1] != '\n') ||
        std::sscanf(text.c_str() + sumAt, "checksum %16llx", &stated) != 1 ||
        text.find('\n', sumAt) + 1 != text.size()) {
        error = "damaged: the checksum line at the end is missing (the file is cut short?)";
        return false;
    }
    // The same span that write summed: everything before the word "checksum", comments and blank
    // lines included.
    if (checksum(text.substr(0, sumAt)) != stated) {
        error = "damaged: the checksum does not match the contents";
        return false;
    }

    MatchRecording r;
    // The lines that must occur exactly once; `seen` runs parallel to `required`. "event" and
    // "check" are left out since they may repeat or be absent. A new entry means raising each 10
    // here and in the two loops over the table.
    bool seen[10] = {};
    const char* const required[10] = {"seed", "players", "user-equipment", "computer-equipment", "stored",
                                      "mode", "frame-size", "frames", "result", "checksum"};
    for (size_t i = first + 2; i < lines.size(); ++i) {
        // Skipped lines still count in `i`, so the line numbers in messages match the file. A '#'
        // is a comment only in the first column.
        if (lines[i].empty() || lines[i][0] == '#') continue;
        const Words w(lines[i]);
        const std::string where = "damaged: line " + std::to_string(i + 1) + ": ";
        const std::string& key = w.word(0);
        long long a = 0, b = 0, c = 0;
        // Returns false so that a branch can set the message and leave parse in one statement.
        auto bad = [&](const std::string& why) {
            error = where + why;
            return false;
        };
        for (int k = 0; k < 10; ++k)
            if (key == required[k]) {
                // Refused, as a second line would otherwise silently replace the values of the
                // first.
                if (seen[k]) return bad("a second '" + key + "' line");
                seen[k] = true;
            }
        if (key == "seed") {
            if (w.size() != 3 || !w.integer(1, 0, 4294967295LL, a) || (w.word(2) != "run" && w.word(2) != "match"))
                return bad("seed wants N run|match");
            r.seed = static_cast<unsigned>(a);
            r.seededAtMatchStart = w.word(2) == "match";
        } else if (key == "players") {
            if (w.size() != 3 || !w.integer(1, 0, 9, a) || !w.integer(2, 0, 9, b))
                return bad("players wants two characters 0 to 9");
            r.user = static_cast<int>(a);
            r.opponent = static_cast<int>(b);
        } else if (key == "user-equipment" || key == "computer-equipment") {
            int* equip = key == "user-equipment" ? r.userEquip : r.computerEquip;
            if (w.size() != 7) return bad(key + " wants six item numbers");
            for (int k = 0; k < 6; ++k) {
                // Items 0 to 4 go up to kMaxItem, while the sixth number is the character, 0 to 9.
                // Whether it agrees with the players line is tested after the loop, because the
                // two lines may come in either order.
                if (!w.integer(1 + k, 0, k == 5 ? 9 : kMaxItem, a))
                    return bad(key + " wants six item numbers (0 to " + std::to_string(kMaxItem) +
                               ", the character 0 to 9)");
                equip[k] = static_cast<int>(a);
            }
        } else if (key == "stored") {
            const char* names[6] = {"tutorial", "first_play", "score", "lastScore", "unlock1", "unlock2"};
            // The ranges the settings store keeps these keys in.
            const long long low[6] = {0, 0, 0, 0, 0, 0};
            const long long high[6] = {1, 1, static_cast<long long>(GameLaunch::maxStoredScore()), kIntMax, 9, 9};
            long long v[6] = {};
            // The key and six pairs make 13 words. Pair k has its name at 1 + 2k and its value at
            // 2 + 2k: for k = 2, word 5 is "score" and word 6 its number.
            if (w.size() != 13) return bad("stored wants six NAME VALUE pairs");
            for (int k = 0; k < 6; ++k)
                if (w.word(1 + 2 * k) != names[k] || !w.integer(2 + 2 * k, low[k], high[k], v[k]))
                    return bad(std::string("stored: bad ") + names[k] + " (" + std::to_string(low[k]) + " to " +
                               std::to_string(high[k]) + ")");
            r.tutorial = v[0] != 0;
            r.firstPlay = v[1] != 0;
            r.score = static_cast<int>(v[2]);
            r.lastScore = static_cast<int>(v[3]);
            r.unlock1 = static_cast<int>(v[4]);
            r.unlock2 = static_cast<int>(v[5]);
        } else if (key == "mode") {
            if (w.size() != 7 || w.word(1) != "autoplay" || !w.integer(2, 0, 1, a) || w.word(3) != "bot-seed" ||
                !w.integer(4, 0, 4294967295LL, b) || w.word(5) != "versus" || !w.integer(6, 0, 1, c))
                return bad("mode wants autoplay 0|1 bot-seed N versus 0|1");
            r.autoplay = a != 0;
            r.botSeed = static_cast<unsigned>(b);
            r.versus = c != 0;
        } else if (key == "frame-size") {
            if (w.size() != 3 || !w.integer(1, 64, 16384, a) || !w.integer(2, 64, 16384, b))
                return bad("frame-size wants W H");
            r.width = static_cast<int>(a);
            r.height = static_cast<int>(b);
        } else if (key == "frames") {
            if (w.size() != 2 || !w.integer(1, 0, kMaxFrames, a))
                return bad("frames wants a count (0 to " + std::to_string(kMaxFrames) + ")");
            r.frames = static_cast<int>(a);
        } else if (key == "result") {
            // An unfinished match still needs its result line; `seen` was set above, so "none"
            // satisfies the test for required lines.
            if (w.size() == 2 && w.word(1) == "none") {
                r.finished = false;
                continue;
            }
            long long v[7] = {};
            if (w.size() != 11 || w.word(2) != "points" || w.word(5) != "rounds" || w.word(8) != "score" ||
                !w.integer(1, 0, kMaxFrames, v[0]) || !w.integer(3, 0, kMaxPoints, v[1]) ||
                !w.integer(4, 0, kMaxPoints, v[2]) || !w.integer(6, 0, kMaxRounds, v[3]) ||
                !w.integer(7, 0, kMaxRounds, v[4]) || !w.integer(9, -kIntMax, kIntMax, v[5]) ||
                !w.integer(10, -kIntMax, kIntMax, v[6]))
                return bad("result wants none or FRAME points A B rounds A B score A B");
            r.finished = true;
            // Filled by position, in the order write prints the numbers: frame, points, rounds,
            // score.
            r.result = {static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3]),
                        static_cast<int>(v[4]), static_cast<int>(v[5]), static_cast<int>(v[6])};
        } else if (key == "event") {
            MatchRecording::Event e;
            // A missing word reads as empty, so a line that is too short fails here or at the kind
            // below.
            if (!w.integer(1, 0, kMaxFrames, a) || (w.word(2) != "pre" && w.word(2) != "tick"))
                return bad("event wants FRAME pre|tick KIND");
            e.frame = static_cast<int>(a);
            e.phase = w.word(2) == "pre" ? MatchRecording::Phase::Pre : MatchRecording::Phase::Tick;
            const std::string& kind = w.word(3);
            if (kind == "pad" || kind == "key2") {
                const bool pad = kind == "pad";
                if (w.size() != 6 || !w.integer(4, 0, pad ? 32 : 4, b) || (w.word(5) != "down" && w.word(5) != "up"))
                    return bad(kind + " wants BUTTON down|up");
                e.kind = pad ? MatchRecording::Kind::Pad : MatchRecording::Kind::Key2;
                e.button = static_cast<int>(b);
                e.down = w.word(5) == "down";
            } else if ((kind == "power1" || kind == "toggle" || kind == "restart") && w.size() == 4) {
                e.kind = kind == "power1" ? MatchRecording::Kind::Power1
                         : kind == "toggle" ? MatchRecording::Kind::Toggle
                                            : MatchRecording::Kind::Restart;
                e.down = true;  // a press
            } else {
                return bad("unknown event '" + kind + "'");
            }
            // Several events may share a frame and keep their order in the file; only a step
            // backwards is refused. This order is what lets the test after the loop look at the
            // last event alone.
            if (!r.events.empty() && e.frame < r.events.back().frame) return bad("events out of frame order");
            r.events.push_back(e);
        } else if (key == "check") {
            unsigned digest = 0;
            // Catches a digest that stops being hexadecimal early: in "12zz5678" %8x takes 12, %c
            // takes the z, and sscanf returns 2 instead of 1.
            char tail = 0;
            if (w.size() != 3 || !w.integer(1, 0, kMaxFrames, a) || w.word(2).size() != 8 ||
                std::sscanf(w.word(2).c_str(), "%8x%c", &digest, &tail) != 1)
                return bad("check wants FRAME DIGEST");
            // Stricter than for events: a second check for the same frame is refused as well.
            if (!r.checks.empty() && a <= r.checks.back().frame) return bad("checks out of frame order");
            r.checks.push_back({static_cast<int>(a), digest});
        } else if (key == "checksum") {
            // The search above took the last checksum line; an earlier one ends up here with lines
            // after it.
            if (i + 1 != lines.size()) return bad("text after the checksum");
        } else {
            return bad("unknown line '" + key + "'");
        }
    }
    for (int k = 0; k < 10; ++k)
        if (!seen[k]) {
            error = std::string("damaged: no '") + required[k] + "' line";
            return false;
        }
    if (r.userEquip[5] != r.user || r.computerEquip[5] != r.opponent) {
        error = "damaged: the players' characters and their equipment disagree";
        return false;
    }
    // Everything happens within the frames the recording covers, and a match that ended did
    // so in its last frame.
    if (r.finished && r.result.frame != r.frames) {
        error = "damaged: the match ends at frame " + std::to_string(r.result.frame) + " but the recording covers " +
                std::to_string(r.frames) + " frames";
        return false;
    }
    // The last frame itself is allowed: with 100 frames an event at 100 passes and one at 101 does
    // not.
    if (!r.events.empty() && r.events.back().frame > r.frames) {
        error = "damaged: an event at frame " + std::to_string(r.events.back().frame) + " lies after the recording's " +
                std::to_string(r.frames) + " frames";
        return false;
    }
    if (!r.checks.empty() && r.checks.back().frame > r.frames) {
        error = "damaged: a check at frame " + std::to_string(r.checks.back().frame) + " lies after the recording's " +
                std::to_string(r.frames) + " frames";
        return false;
    }
    out = std::move(r);
    return true;
}

bool ReplayFile::save(const std::string& path, const MatchRecording& recording, const std::string& gameVersion,
                      std::string& error) {
    const std::string text = write(recording, gameVersion);
    const size_t slash = path.find_last_of('/');
    // Makes the parent directory: "a/b/c" needs "a/b". A bare name has no directory part, and for
    // "/c" the parent is the root, so both skip this.
    if (slash != std::string::npos && slash > 0) engine::FileUtils::createDirectories(path.substr(0, slash));
    if (!engine::FileUtils::writeFileAtomically(path, text.data(), text.size())) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool ReplayFile::load(const std::string& path, const std::string& gameVersion, MatchRecording& out,
                      std::string& error) {
    // Opened without waiting, and only a plain file: a FIFO would hold the start for good.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // Asked of the open descriptor, not of the path, so the file tested is the very one that is
    // read.
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // The system's reason ("No such file or directory"), after the file's name.
        error = fd < 0 ? path + ": " + std::strerror(errno)
                       : path + (S_ISDIR(st.st_mode) ? ": a directory, not a replay file" : ": not a regular file");
        if (fd >= 0) ::close(fd);
        return false;
    }
    std::string text;
    char buffer[1 << 16];
    // A read may return less than the buffer holds, so just the n bytes received are appended. The
    // loop ends at end of file and on an error alike; a text cut short that way is left to parse,
    // which looks for the checksum at its end.
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
    ::close(fd);
    if (!parse(text, gameVersion, out, error)) {
        // parse does not know the path, so the file's name is put before its message here.
        error = path + ": " + error;
        return false;
    }
    return true;
}
