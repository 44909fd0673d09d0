// ParamList.h: the key=value parameters of a sound layer, a patch or a score part, with typed
// reads and a check that every key given was understood (a misspelt key is an error, not a
// silently ignored setting).
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

class ParamList {
public:
    // Parses the words "key=value"; false (with a message) on a word without '=' or a key
    // given twice.
    bool parse(const std::vector<std::string>& words, std::string& error);

    bool has(const std::string& key) const { return values_.count(key) != 0; }
    double number(const std::string& key, double fallback) const;
    std::string text(const std::string& key, const std::string& fallback) const;
    // A comma-separated list of numbers.
    std::vector<double> numbers(const std::string& key, const std::vector<double>& fallback) const;

    // Keys that were given but never read; call after reading every key the kind knows.
    std::vector<std::string> unused() const;
    // A parse problem found while reading a value (an unreadable number); empty when fine.
    const std::string& readError() const { return readError_; }

private:
    std::map<std::string, std::string> values_;
    mutable std::set<std::string> used_;
    mutable std::string readError_;
};
