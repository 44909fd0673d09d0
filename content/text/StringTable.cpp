// StringTable.cpp: the source keeps both languages of a key side by side so a translation
// cannot go missing; the build refuses a key without every language.
#include "StringTable.h"

#include "engine/io/AtomicFile.h"
#include "engine/io/PlistWriter.h"

#include <fstream>
#include <set>

namespace {

// Parses a text file of bracketed keys, each followed by language lines, into entries, then writes
// one property list per language. A language line belongs to the latest key, so the order of lines
// matters. The set of languages is not declared anywhere: it is gathered from the entries
// themselves, and loading uses it to find gaps while writing uses it to choose the output files.
// Load must succeed before the lists are written.
std::string trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    const size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

}  // namespace

std::string StringTable::unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            // Stepping past the escaped character keeps it from being read as a new escape: two
            // backslashes and an n give one backslash and an n. A lone backslash at the end of the
            // text stays as it is.
            const char c = text[++i];
            if (c == 'n') out += '\n';
            else out += c;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool StringTable::load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot open";
        return false;
    }
    entries_.clear();
    std::set<std::string> keys;
    std::string raw;
    int number = 0;
    // Takes the line explicitly, because the check for missing languages points back to a key's
    // line after reading has ended.
    auto fail = [&](int at, const std::string& message) {
        error = path + ":" + std::to_string(at) + ": " + message;
        return false;
    };
    while (std::getline(in, raw)) {
        ++number;
        const std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        if (line.front() == '[') {
            // The minimum of 3 refuses "[]", so a key has at least one character.
            if (line.back() != ']' || line.size() < 3) return fail(number, "a key line is \"[key]\"");
            Entry e;
            e.key = line.substr(1, line.size() - 2);
            e.line = number;
            if (!keys.insert(e.key).second) return fail(number, "key \"" + e.key + "\" given twice");
            entries_.push_back(e);
            continue;
        }
        // Only the first '=' separates, so "en = a=b" yields the text "a=b".
        const size_t eq = line.find('=');
        if (entries_.empty() || eq == std::string::npos)
            return fail(number, "expected \"[key]\" or \"<language> = <text>\"");
        const std::string language = trim(line.substr(0, eq));
        // Trimming comes before unescaping, so a leading space written as backslash and space
        // survives.
        const std::string text = unescape(trim(line.substr(eq + 1)));
        if (language.empty() || text.empty()) return fail(number, "a language and a text are needed");
        if (text.find('%') != std::string::npos)
            return fail(number, "texts must not contain '%': the game formats some of them");
        if (!entries_.back().texts.emplace(language, text).second)
            return fail(number, language + " given twice for \"" + entries_.back().key + "\"");
    }
    // A language counts as required once any key uses it, so this can only be known after the last
    // line. One mistyped language name therefore makes the other keys fail.
    const std::vector<std::string> all = languages();
    for (const Entry& e : entries_)
        for (const std::string& language : all)
            if (!e.texts.count(language))
                return fail(e.line, "\"" + e.key + "\" has no " + language + " text");
    if (entries_.empty()) return fail(number, "no texts");
    return true;
}

std::vector<std::string> StringTable::languages() const {
    std::set<std::string> set;
    for (const Entry& e : entries_)
        for (const auto& kv : e.texts) set.insert(kv.first);
    // The set removes repeats and sorts the names, giving the same order on every run.
    return std::vector<std::string>(set.begin(), set.end());
}

std::string StringTable::plist(const std::string& language) const {
    engine::PlistWriter w;
    w.beginDict();
    for (const Entry& e : entries_) {
        auto it = e.texts.find(language);
        if (it == e.texts.end()) continue;
        w.key(e.key);
        w.string(it->second);
    }
    w.endDict();
    return w.finish();
}

// Stops at the first file that cannot be written; languages already written keep their new files.
bool StringTable::write(const std::string& dir, std::string& error) const {
    for (const std::string& language : languages())
        if (!engine::AtomicFile::write(dir + "/" + language + "_strings.xml", plist(language), error)) return false;
    return true;
}
