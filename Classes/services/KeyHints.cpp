// KeyHints.cpp: key lines from the platform's key names and the string table's words.
#include "services/KeyHints.h"

#include <algorithm>

#include "services/GameCenter.h"
#include "services/InterNational.h"

namespace {

// Builds key hints from the names that GameCenter::controlNames() gives and the words that
// InterNational supplies. keysLine() collects the names per action, pairNames() sets the n-th
// names side by side, and join() strings the pairs together for the localised line. lesson() puts
// that line under the wording chosen by text(), which depends on hasKeys(). When the platform
// names nothing, the lines come out empty and the plain texts remain.
std::string join(const std::vector<std::string>& names, const char* separator) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : separator) + n;
    return out;
}

// The action a tutorial hint teaches.
bool lessonAction(const std::string& key, ControlAction& action) {
    // Two hints teach Hit. "t_superhit" is not in keyboardWorded(), so it keeps its plain text and
    // still gets the key line.
    static const std::pair<const char*, ControlAction> lessons[] = {
        {"t_left", ControlAction::Left},   {"t_right", ControlAction::Right}, {"t_jump", ControlAction::Jump},
        {"t_swing", ControlAction::Hit},   {"t_power", ControlAction::Power}, {"t_superhit", ControlAction::Hit}};
    for (const auto& [name, a] : lessons)
        if (key == name) {
            action = a;
            return true;
        }
    return false;
}

}  // namespace

std::vector<std::string> KeyHints::pairNames(const std::vector<std::vector<std::string>>& lists) {
    std::vector<std::string> out;
    if (lists.empty()) return out;
    size_t count = lists.front().size();
    // The shortest list sets the count, which keeps the index i below valid in each list.
    for (const auto& l : lists) count = std::min(count, l.size());
    for (size_t i = 0; i < count; ++i) {
        // A first word all of them share ("D-pad") is written once.
        const std::string& first = lists.front()[i];
        const size_t space = first.rfind(' ');
        // The prefix runs through the last space, so "Left stick X" gives "Left stick " and not
        // just "Left ". A name without a space gives no prefix.
        std::string prefix = space == std::string::npos ? "" : first.substr(0, space + 1);
        for (const auto& l : lists)
            if (prefix.empty() || l[i].compare(0, prefix.size(), prefix) != 0) prefix.clear();
        std::string item = prefix;
        // With the prefix "D-pad ", the names "D-pad ←" and "D-pad →" add "←" and " →". With an
        // empty prefix the whole names are added.
        for (size_t k = 0; k < lists.size(); ++k) item += (k ? " " : "") + lists[k][i].substr(prefix.size());
        out.push_back(item);
    }
    return out;
}

bool KeyHints::hasKeys() {
    for (ControlAction a : {ControlAction::Left, ControlAction::Right, ControlAction::Jump, ControlAction::Hit,
                            ControlAction::Power, ControlAction::Back, ControlAction::Select, ControlAction::AutoMove}) {
        const ControlNames names = GameCenter::sharedCenter()->controlNames(a);
        if (!names.keys.empty() || !names.buttons.empty()) return true;
    }
    return false;
}

std::string KeyHints::keysLine(const std::vector<ControlAction>& actions) {
    std::vector<std::vector<std::string>> keys, buttons;
    for (ControlAction a : actions) {
        const ControlNames names = GameCenter::sharedCenter()->controlNames(a);
        // An action without names still adds an empty list. pairNames() then pairs nothing, so one
        // action without a button drops the gamepad part for all the actions asked about.
        keys.push_back(names.keys);
        buttons.push_back(names.buttons);
    }
    InterNational* texts = InterNational::getInstance();
    std::string line;
    const std::string keyList = join(pairNames(keys), " / ");
    if (!keyList.empty()) line = texts->localizedText("keys_keyboard", {{"keys", keyList}});
    const std::string padList = join(pairNames(buttons), " / ");
    if (!padList.empty()) line += (line.empty() ? "" : "   ") + texts->localizedText("keys_gamepad", {{"pad", padList}});
    return line;
}

const std::vector<std::string>& KeyHints::keyboardWorded() {
    // text() appends "_keys" to these when the platform has keys, so a key added here needs that
    // entry in the string tables too, or the player gets an empty text.
    static const std::vector<std::string> keys = {"tips_text1", "t_left",     "t_right",   "t_jump",
                                                  "t_swing",    "t_power",    "help_power", "help_auto"};
    return keys;
}

std::string KeyHints::text(const std::string& key) {
    const auto& worded = keyboardWorded();
    const bool keyboard = hasKeys() && std::find(worded.begin(), worded.end(), key) != worded.end();
    return InterNational::getInstance()->localizedText(keyboard ? key + "_keys" : key);
}

std::string KeyHints::lesson(const std::string& key) {
    std::string text = KeyHints::text(key);
    ControlAction action;
    // lessonAction() leaves the action unset when it returns false, so its result must be tested
    // before the action is read.
    if (!lessonAction(key, action)) return text;
    const std::string keys = keysLine({action});
    return keys.empty() ? text : text + "\n" + keys;
}

std::string KeyHints::menusLine() {
    auto first = [](ControlAction a) {
        const ControlNames names = GameCenter::sharedCenter()->controlNames(a);
        return names.keys.empty() ? std::string() : names.keys.front();
    };
    const std::string select = first(ControlAction::Select), back = first(ControlAction::Back);
    // The line names both keys, so one missing name drops it. Only keyboard names count here, not
    // gamepad buttons.
    if (select.empty() || back.empty()) return "";
    return InterNational::getInstance()->localizedText("keys_menus", {{"select", select}, {"back", back}});
}
