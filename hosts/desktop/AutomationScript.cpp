// AutomationScript.cpp: parsing of the scripted input.
#include "hosts/desktop/AutomationScript.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

namespace {
// The touch id a tap uses; scripts that mix taps with their own touches pick other ids.
constexpr int kTapTouchId = 1000;

// Reads one number word whole: "12", "1e30" or "0x10" are read to their end or refused, so
// nothing out of range is ever narrowed.
bool readWord(std::istringstream& in, std::string& word) { return static_cast<bool>(in >> word); }

// Accepts an optional sign and decimal digits, then checks low to high inclusive; out is written
// only on success. "0x10" stops at the x and "1e30" at the e.
bool wholeNumber(const std::string& word, long long low, long long high, long long& out) {
    if (word.empty()) return false;
    size_t i = word[0] == '-' || word[0] == '+' ? 1 : 0;
    // A lone sign is no number. At most 12 digits, leading zeros included, keeps std::stoll below
    // from overflowing and throwing.
    if (i == word.size() || word.size() - i > 12) return false;
    for (size_t k = i; k < word.size(); ++k)
        if (word[k] < '0' || word[k] > '9') return false;
    const long long v = std::stoll(word);
    if (v < low || v > high) return false;
    out = v;
    return true;
}

// A coordinate: a finite decimal number of at most kMaxCoordinate either way.
bool coordinate(const std::string& word, float& out) {
    // The empty word has to be refused here: strtod would convert nothing, leave end on the
    // terminator and pass as 0.
    if (word.empty() || word.size() > 32) return false;
    char* end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    // The end test refuses trailing characters, as in "12px". strtod also reads "inf" and "nan",
    // and a NaN would slip through the magnitude comparison, so isfinite is needed besides it.
    if (*end != '\0' || !std::isfinite(v) || std::fabs(v) > AutomationScript::kMaxCoordinate) return false;
    out = static_cast<float>(v);
    return true;
}

bool point(std::istringstream& in, float& x, float& y) {
    // On failure x may already be written while y is not; callers must drop the event, as parse
    // does by returning at once.
    std::string a, b;
    return readWord(in, a) && readWord(in, b) && coordinate(a, x) && coordinate(b, y);
}
}  // namespace

// Works on a private list and touches events_ only after the last line has been accepted, so a bad
// line leaves the script unchanged. A successful parse adds to the events already there and does
// not replace them.
bool AutomationScript::parse(const std::string& text, std::string& error) {
    // Collected in file order, then sorted once by frame (stable: file order within a frame).
    std::vector<ScriptEvent> parsed;
    auto add = [&parsed](const ScriptEvent& e) { parsed.push_back(e); };
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        const size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#') continue;
        std::istringstream ls(line);
        // Returns false so that a branch can set the message and leave parse in one statement.
        // lineNo counts blank and comment lines too, so it matches the position in the text.
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        long long frame = -1;
        // wholeNumber would take a sign, so "+5" and "-0" are refused here. The wide limit lets a
        // number such as 100000001 through to the next check, which names the allowed range.
        std::string frameWord, name;
        if (!readWord(ls, frameWord) || frameWord[0] == '-' || frameWord[0] == '+' ||
            !wholeNumber(frameWord, 0, 999999999999LL, frame))
            return fail("expected a frame number first");
        if (frame > kMaxFrame)
            return fail("frame " + frameWord + " is out of range (0 to " + std::to_string(kMaxFrame) + ")");
        if (!(ls >> name)) return fail("expected an event after the frame number");
        ScriptEvent e;
        e.frame = static_cast<int>(frame);
        const std::string range = " (coordinates: finite numbers from -" + std::to_string(static_cast<int>(kMaxCoordinate)) +
                                  " to " + std::to_string(static_cast<int>(kMaxCoordinate)) + ")";
        if (name == "tap") {
            if (!point(ls, e.x, e.y)) return fail("tap wants X Y" + range);
            e.kind = ScriptEvent::Kind::TouchDown;
            e.touchId = kTapTouchId;
            // Only the press is added here; e is then turned into the release and added by the
            // common add at the end of the loop. "10 tap 5 6" gives TouchDown in frame 10 and
            // TouchUp in frame 11, both at 5, 6.
            add(e);
            e.kind = ScriptEvent::Kind::TouchUp;
            e.frame += 1;
        } else if (name == "down" || name == "move" || name == "up") {
            std::string id;
            long long touchId = 0;
            if (!readWord(ls, id) || !wholeNumber(id, 0, 1000000, touchId) || !point(ls, e.x, e.y))
                return fail(name + " wants ID X Y (ID 0 to 1000000)" + range);
            e.touchId = static_cast<int>(touchId);
            e.kind = name == "down" ? ScriptEvent::Kind::TouchDown
                     : name == "move" ? ScriptEvent::Kind::TouchMove
                                      : ScriptEvent::Kind::TouchUp;
        } else if (name == "key") {
            std::string keyName, state;
            if (!(ls >> keyName >> state)) return fail("key wants NAME down|up");
            // Fills e.key on success. These are game keys; physical keys go through "keyboard"
            // below, which stores the name as text.
            if (!engine::gameKeyFromName(keyName, e.key))
                return fail("unknown key '" + keyName + "' (left, right, jump, hit, power, back, automove; left2, right2, jump2, hit2, power2)");
            if (state != "down" && state != "up") return fail("key state must be down or up");
            e.kind = ScriptEvent::Kind::Key;
            e.down = state == "down";
        } else if (name == "dump" || name == "shot") {
            // The path is a single word: after a space, the rest would be refused by the check for
            // extra words.
            if (!(ls >> e.path)) return fail(name + " wants a file path");
            e.kind = name == "dump" ? ScriptEvent::Kind::Dump : ScriptEvent::Kind::Shot;
        } else if (name == "click") {
            if (!point(ls, e.x, e.y)) return fail("click wants X Y (window pixels)" + range);
            e.kind = ScriptEvent::Kind::MouseDown;
            // Split like a tap, with the release one frame later.
            add(e);
            e.kind = ScriptEvent::Kind::MouseUp;
            e.frame += 1;
        } else if (name == "keyboard" || name == "button") {
            // The name may have spaces ("Left Shift"): every word up to the last, the state.
            std::vector<std::string> words;
            // "5 keyboard Left Shift down" gives three words; the last sets e.down and the others
            // are joined to "Left Shift". Several spaces between words become one. At least two
            // words are required, so a state without a name is refused.
            for (std::string w; ls >> w;) words.push_back(w);
            if (words.size() < 2 || (words.back() != "down" && words.back() != "up"))
                return fail(name + " wants NAME down|up");
            e.down = words.back() == "down";
            words.pop_back();
            for (const std::string& w : words) e.path += (e.path.empty() ? "" : " ") + w;
            e.kind = name == "keyboard" ? ScriptEvent::Kind::Keyboard : ScriptEvent::Kind::Button;
        } else if (name == "type") {
            // The rest of the line, as the keyboard would type it into a text field.
            std::string rest;
            // Takes the line's remainder, including the space behind "type". Leading spaces are
            // dropped, while spaces inside the text and at its end are kept.
            std::getline(ls, rest);
            const size_t first = rest.find_first_not_of(' ');
            if (first == std::string::npos || rest.size() - first > 31) return fail("type wants TEXT (1 to 31 characters)");
            e.path = rest.substr(first);
            e.kind = ScriptEvent::Kind::Text;
        } else if (name == "resize") {
            long long w = 0, h = 0;
            std::string ws, hs;
            if (!readWord(ls, ws) || !readWord(ls, hs) || !wholeNumber(ws, 64, 16384, w) || !wholeNumber(hs, 64, 16384, h))
                return fail("resize wants W H (64 to 16384)");
            e.kind = ScriptEvent::Kind::Resize;
            // The size travels in the coordinate fields; whole numbers up to 16384 are exact in a
            // float.
            e.x = static_cast<float>(w);
            e.y = static_cast<float>(h);
        } else if (name == "fullscreen") {
            e.kind = ScriptEvent::Kind::Fullscreen;
        } else if (name == "quit") {
            e.kind = ScriptEvent::Kind::Quit;
        } else {
            return fail("unknown event '" + name + "'");
        }
        std::string extra;
        // Catches surplus words after events with a fixed number of arguments. "keyboard",
        // "button" and "type" have already consumed their whole line.
        if (ls >> extra) return fail("unexpected '" + extra + "' at the end");
        add(e);
    }
    // Needed even for a script written in frame order: a tap in frame 10 followed by another line
    // for frame 10 leaves the frames 10, 11, 10 in the list.
    std::stable_sort(parsed.begin(), parsed.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    // After the events already there (dumps and shots of the command line) in each frame.
    const size_t before = events_.size();
    events_.insert(events_.end(), parsed.begin(), parsed.end());
    std::inplace_merge(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(before), events_.end(),
                       [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return true;
}

bool AutomationScript::load(const std::string& file, std::string& error) {
    // A pipe is fine (a script made on the fly); a directory would read as an empty script.
    struct stat st {};
    // If stat fails, nothing is decided here; opening the file below reports the error.
    if (::stat(file.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        error = "cannot read " + file + ": it is a directory, not a script";
        return false;
    }
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file;
        return false;
    }
    std::stringstream ss;
    // An empty file leaves ss empty, and parse accepts that as a script without events.
    ss << in.rdbuf();
    if (!parse(ss.str(), error)) {
        error = file + ": " + error;
        return false;
    }
    return true;
}

void AutomationScript::add(const ScriptEvent& event) {
    // Keep frame order, and file order within a frame.
    auto pos = std::upper_bound(events_.begin(), events_.end(), event.frame,
                                [](int f, const ScriptEvent& e) { return f < e.frame; });
    events_.insert(pos, event);
}

std::vector<ScriptEvent> AutomationScript::eventsAt(int frame) const {
    // equal_range compares event with frame and frame with event, so both overloads are needed.
    // The search is valid only while events_ is sorted by frame.
    struct ByFrame {
        bool operator()(const ScriptEvent& e, int f) const { return e.frame < f; }
        bool operator()(int f, const ScriptEvent& e) const { return f < e.frame; }
    };
    const auto range = std::equal_range(events_.begin(), events_.end(), frame, ByFrame());
    // Returns copies, so the caller's list stays valid if events are added later; a frame without
    // events gives an empty list.
    return std::vector<ScriptEvent>(range.first, range.second);
}

// The last element has the largest frame because of the sorting. A release counts too: a script
// with only a tap in frame 10 answers 11.
int AutomationScript::lastFrame() const { return events_.empty() ? -1 : events_.back().frame; }
