// UserDefault.h: the stored settings, a small key/value store in the writable directory.
//
// Values are kept in memory and written on flush() to "UserDefault.xml" in the writable
// directory, atomically, as an XML property list (<true/>/<false/>, <integer>, <string>).
// The file is read on first access. A file that cannot be read gives the defaults and a log
// line, and the next flush replaces it. Without a writable directory values live in memory
// only and flush() fails.
#pragma once

#include <map>
#include <string>

#include "engine/Value.h"

namespace engine {

class UserDefault {
public:
    static UserDefault& getInstance();
    // Forgets the loaded values so the next access reads the file again (a new start).
    static void reset();

    // A missing key, or a value stored with another type, gives the default.
    bool getBoolForKey(const char* key, bool defaultValue = false);
    int getIntegerForKey(const char* key, int defaultValue = 0);
    std::string getStringForKey(const char* key, const std::string& defaultValue = "");
    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setStringForKey(const char* key, const std::string& value);

    // Every stored value (loads the file first); the automation dump shows them.
    const ValueMap& allValues();

    bool flush();
    // "<writable path>UserDefault.xml"; "" without a writable directory.
    std::string filePath() const;

private:
    UserDefault() = default;
    void load();
    bool loaded_ = false;
    ValueMap values_;
};

}  // namespace engine
