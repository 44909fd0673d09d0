// ParamList.cpp: numbers are read strictly so that "f0=12OO" fails the build instead of
// making a silent sound.
#include "ParamList.h"

#include <cstdlib>
#include <sstream>

namespace {

// The text has to be consumed to its last character: strtod stops at the first one it can't use,
// so "0.5x" leaves end on the x and fails. Empty text is turned away first, since strtod would
// report it as 0.
bool toNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0';
}

}  // namespace

bool ParamList::parse(const std::vector<std::string>& words, std::string& error) {
    for (const std::string& word : words) {
        const size_t eq = word.find('=');
        // A word such as "=5" is refused for its empty key, but "key=" is accepted and stores an
        // empty value.
        if (eq == std::string::npos || eq == 0) {
            error = "expected key=value, found \"" + word + "\"";
            return false;
        }
        const std::string key = word.substr(0, eq);
        if (values_.count(key)) {
            error = "key \"" + key + "\" given twice";
            return false;
        }
        // The split is at the first '=', so "a=b=c" stores "b=c" under a.
        values_[key] = word.substr(eq + 1);
    }
    return true;
}

double ParamList::number(const std::string& key, double fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // The key counts as used before its value is checked, so a bad number shows up in readError()
    // and not in unused() as well.
    used_.insert(key);
    double v = 0.0;
    if (!toNumber(it->second, v)) {
        readError_ = "\"" + key + "=" + it->second + "\" is not a number";
        return fallback;
    }
    return v;
}

std::string ParamList::text(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    used_.insert(key);
    return it->second;
}

std::vector<double> ParamList::numbers(const std::string& key,
                                       const std::vector<double>& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    used_.insert(key);
    std::vector<double> out;
    std::stringstream in(it->second);
    std::string item;
    while (std::getline(in, item, ',')) {
        double v = 0.0;
        if (!toNumber(item, v)) {
            readError_ = "\"" + key + "=" + it->second + "\" is not a list of numbers";
            // One bad item discards the whole list; "1,,2" fails here because its middle item is
            // empty.
            return fallback;
        }
        out.push_back(v);
    }
    return out;
}

std::vector<std::string> ParamList::unused() const {
    std::vector<std::string> out;
    for (const auto& kv : values_)
        if (!used_.count(kv.first)) out.push_back(kv.first);
    return out;
}
