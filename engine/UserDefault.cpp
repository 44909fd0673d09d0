// UserDefault.cpp: the stored settings, kept as an XML property list in the writable
// directory.
#include "engine/UserDefault.h"

#include <sys/stat.h>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

UserDefault& UserDefault::getInstance() {
    // Never destroyed: the game flushes the settings from its own exit-time cleanup.
    static UserDefault* instance = new UserDefault();
    return *instance;
}

void UserDefault::reset() {
    UserDefault& ud = getInstance();
    // Values not yet flushed are lost and the next access reads the file again; the registered
    // ranges stay.
    ud.loaded_ = false;
    ud.values_.clear();
}

std::string UserDefault::filePath() const {
    const std::string& dir = FileUtils::getInstance().getWritablePath();
    return dir.empty() ? std::string() : dir + "UserDefault.xml";
}

void UserDefault::load() {
    if (loaded_) return;
    loaded_ = true;
    values_.clear();
    const std::string path = filePath();
    if (path.empty()) {
        logError("UserDefault: no writable directory set; settings are not stored");
        return;
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return;  // first start: nothing stored yet
    const std::vector<unsigned char> bytes = FileUtils::getInstance().getDataFromFile(path);
    ValueMap stored;
    // The reader has logged what is wrong with the file; the next flush replaces it.
    if (!parseDictionary(reinterpret_cast<const char*>(bytes.data()), bytes.size(), path, stored)) {
        logError("UserDefault: %s is unreadable, using defaults", path.c_str());
        return;
    }
    values_ = std::move(stored);
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) {
    load();
    const Value& v = valueForKey(values_, key ? key : "");
    // The type must match exactly: an integer 1 stored under the key yields the default here, not
    // true.
    return v.getType() == Value::Type::Bool ? v.asBool() : defaultValue;
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) {
    load();
    const Value& v = valueForKey(values_, key ? key : "");
    return v.getType() == Value::Type::Integer ? v.asInt() : defaultValue;
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) {
    load();
    const Value& v = valueForKey(values_, key ? key : "");
    return v.getType() == Value::Type::String ? v.asString() : defaultValue;
}

void UserDefault::setBoolForKey(const char* key, bool value) {
    if (!key) return;
    // Without loading first, the first later read would run load, which clears values_ and would
    // drop this new value.
    load();
    values_[key] = Value(value);
}

void UserDefault::setIntegerForKey(const char* key, int value) {
    if (!key) return;
    load();
    values_[key] = Value(value);
}

void UserDefault::setStringForKey(const char* key, const std::string& value) {
    if (!key) return;
    load();
    values_[key] = Value(value);
}

// Hands out the live map, not a copy, so later setters and a reset show through the reference.
const ValueMap& UserDefault::allValues() {
    load();
    return values_;
}

bool UserDefault::flush() {
    // Loading first: a flush before any read must not wipe what earlier runs stored.
    load();
    const std::string path = filePath();
    if (path.empty()) {
        logError("UserDefault: no writable directory set; settings not written");
        return false;
    }
    if (!FileUtils::createDirectories(FileUtils::getInstance().getWritablePath())) return false;
    return writeDictionaryToFile(values_, path);
}

}  // namespace engine
