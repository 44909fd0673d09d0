// AutomationScript.cpp: parsing of the scripted input.
#include "hosts/desktop/AutomationScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

namespace {
// The touch id a tap uses; scripts that mix taps with their own touches pick other ids.
constexpr int kTapTouchId = 1000;
}  // namespace

bool AutomationScript::parse(const std::string& text, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        const size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#') continue;
        std::istringstream ls(line);
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        long long frame = -1;
        std::string name;
        if (!(ls >> frame) || frame < 0) return fail("expected a frame number first");
        if (!(ls >> name)) return fail("expected an event after the frame number");
        ScriptEvent e;
        e.frame = static_cast<int>(frame);
        if (name == "tap") {
            if (!(ls >> e.x >> e.y)) return fail("tap wants X Y");
            e.kind = ScriptEvent::Kind::TouchDown;
            e.touchId = kTapTouchId;
            add(e);
            e.kind = ScriptEvent::Kind::TouchUp;
            e.frame += 1;
        } else if (name == "down" || name == "move" || name == "up") {
            if (!(ls >> e.touchId >> e.x >> e.y)) return fail(name + " wants ID X Y");
            e.kind = name == "down" ? ScriptEvent::Kind::TouchDown
                     : name == "move" ? ScriptEvent::Kind::TouchMove
                                      : ScriptEvent::Kind::TouchUp;
        } else if (name == "key") {
            std::string keyName, state;
            if (!(ls >> keyName >> state)) return fail("key wants NAME down|up");
            if (!engine::gameKeyFromName(keyName, e.key))
                return fail("unknown key '" + keyName + "' (left, right, jump, hit, power, back, automove; left2, right2, jump2, hit2, power2)");
            if (state != "down" && state != "up") return fail("key state must be down or up");
            e.kind = ScriptEvent::Kind::Key;
            e.down = state == "down";
        } else if (name == "dump" || name == "shot") {
            if (!(ls >> e.path)) return fail(name + " wants a file path");
            e.kind = name == "dump" ? ScriptEvent::Kind::Dump : ScriptEvent::Kind::Shot;
        } else if (name == "click") {
            if (!(ls >> e.x >> e.y)) return fail("click wants X Y (window pixels)");
            e.kind = ScriptEvent::Kind::MouseDown;
            add(e);
            e.kind = ScriptEvent::Kind::MouseUp;
            e.frame += 1;
        } else if (name == "keyboard" || name == "button") {
            // The name may have spaces ("Left Shift"): every word up to the last, the state.
            std::vector<std::string> words;
            for (std::string w; ls >> w;) words.push_back(w);
            if (words.size() < 2 || (words.back() != "down" && words.back() != "up"))
                return fail(name + " wants NAME down|up");
            e.down = words.back() == "down";
            words.pop_back();
            for (const std::string& w : words) e.path += (e.path.empty() ? "" : " ") + w;
            e.kind = name == "keyboard" ? ScriptEvent::Kind::Keyboard : ScriptEvent::Kind::Button;
        } else if (name == "resize") {
            long long w = 0, h = 0;
            if (!(ls >> w >> h) || w < 64 || h < 64 || w > 16384 || h > 16384)
                return fail("resize wants W H (64 to 16384)");
            e.kind = ScriptEvent::Kind::Resize;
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
        if (ls >> extra) return fail("unexpected '" + extra + "' at the end");
        add(e);
    }
    return true;
}

bool AutomationScript::load(const std::string& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file;
        return false;
    }
    std::stringstream ss;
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
    std::vector<ScriptEvent> out;
    for (const ScriptEvent& e : events_)
        if (e.frame == frame) out.push_back(e);
    return out;
}

int AutomationScript::lastFrame() const { return events_.empty() ? -1 : events_.back().frame; }
