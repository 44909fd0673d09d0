// InterNational.h: the language prefix of localised resources ("CN_" or "EN_") and the
// lookup of localised texts in "fonts/<prefix>strings.xml".
#pragma once

#include <string>
#include <utility>
#include <vector>

class InterNational {
public:
    static InterNational* getInstance();

    void setFileHead(const std::string& head) { m_fileHead = head; }
    const std::string& getFileHead() const { return m_fileHead; }
    // The prefix followed by the name: "strings.xml" becomes "EN_strings.xml".
    std::string I18N(const std::string& name) const;
    // The text under `key` in the current language's string table, read afresh each time;
    // "" when the file or the key is missing.
    std::string localizedText(const std::string& key) const;
    // The same text with each "{name}" of `fields` replaced by its value ("Round {n}" with
    // {"n", "2"} gives "Round 2"); names the text does not hold are ignored.
    using Fields = std::vector<std::pair<std::string, std::string>>;
    std::string localizedText(const std::string& key, const Fields& fields) const;

    class GC {
    public:
        ~GC();
    };

private:
    InterNational() = default;
    std::string m_fileHead;
};
