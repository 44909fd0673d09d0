// StringTable.h: the game's localised texts (content/text/strings.txt) and their output, one
// XML property-list dictionary per language ("fonts/EN_strings.xml", "fonts/CN_strings.xml").
#pragma once

#include <map>
#include <string>
#include <vector>

class StringTable {
public:
    struct Entry {
        std::string key;
        std::map<std::string, std::string> texts;  // language prefix ("EN") -> text
        int line = 0;
    };

    // False with "file:line: message" on a malformed source, a key given twice, or a key that
    // lacks a text in one of the languages.
    bool load(const std::string& path, std::string& error);
    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<std::string> languages() const;

    // The property list of one language, keys in source order.
    std::string plist(const std::string& language) const;
    // Writes "<dir>/<language>_strings.xml" for every language, each atomically.
    bool write(const std::string& dir, std::string& error) const;

    static std::string unescape(const std::string& text);

private:
    std::vector<Entry> entries_;
};
