// UserDefault.cpp: the stored settings, kept as an XML property list in the writable
// directory.
#include "engine/io/UserDefault.h"

#include <sys/stat.h>

#include <cstdio>

#include "engine/io/BackgroundFileWriter.h"
#include "engine/io/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/SaveStatus.h"

namespace engine {
namespace {

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// The damaged file is kept for a look, like the database: the first free name of path +
// ".corrupt", ".corrupt.1", ...; "" when it could not be moved.
std::string setAside(const std::string& path) {
    for (int i = 0; i < 100; ++i) {
        const std::string candidate = path + ".corrupt" + (i == 0 ? std::string() : "." + std::to_string(i));
        if (exists(candidate)) continue;
        return std::rename(path.c_str(), candidate.c_str()) == 0 ? candidate : std::string();
    }
    return std::string();
}

// A copy of a partly damaged file under the first free ".corrupt" name; "" when none could
// be written.
std::string keepCopy(const std::string& path, const std::vector<unsigned char>& bytes) {
    for (int i = 0; i < 100; ++i) {
        const std::string candidate = path + ".corrupt" + (i == 0 ? std::string() : "." + std::to_string(i));
        if (exists(candidate)) continue;
        return FileUtils::writeFileAtomically(candidate, bytes.data(), bytes.size()) ? candidate : std::string();
    }
    return std::string();
}

}  // namespace

UserDefault& UserDefault::getInstance() {
    // Never destroyed: the game flushes the settings from its own exit-time cleanup.
    static UserDefault* instance = new UserDefault();
    return *instance;
}

void UserDefault::reset() {
    UserDefault& ud = getInstance();
    ud.loaded_ = false;
    ud.dirty_ = false;
    ud.values_.clear();
}

std::string UserDefault::filePath() const {
    const std::string& dir = FileUtils::getInstance().getWritablePath();
    return dir.empty() ? std::string() : dir + "UserDefault.xml";
}

void UserDefault::load() {
    if (loaded_) return;
    // A write still under way would be read half old.
    BackgroundFileWriter::getInstance().waitUntilIdle();
    loaded_ = true;
    dirty_ = false;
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
    int faults = 0;
    // The reader has logged what is wrong with the file; the next flush replaces it.
    if (!parseDictionary(reinterpret_cast<const char*>(bytes.data()), bytes.size(), path, stored, &faults)) {
        const std::string aside = setAside(path);
        if (aside.empty())
            logError("UserDefault: %s is unreadable and could not be moved aside; using defaults", path.c_str());
        else
            logError("UserDefault: %s is unreadable; moved to %s, using defaults", path.c_str(), aside.c_str());
        return;
    }
    if (faults > 0) {
        // Readable, but some values were not (a bad <integer> reads as 0): the file as it was
        // is kept beside, since the next flush writes what was read in its place.
        const std::string copy = keepCopy(path, bytes);
        if (copy.empty())
            logError("UserDefault: %s has %d unreadable value(s) and no copy could be kept; using the rest", path.c_str(),
                     faults);
        else
            logError("UserDefault: %s has %d unreadable value(s); kept a copy as %s, using the rest", path.c_str(), faults,
                     copy.c_str());
    }
    values_ = std::move(stored);
    // The file still holds the unreadable values: the next flush writes what was read.
    if (faults > 0) dirty_ = true;
    for (const auto& range : ranges_) clampStored(range.first);
}

void UserDefault::setIntegerRange(const char* key, int minValue, int maxValue) {
    if (!key || minValue > maxValue) return;
    ranges_[key] = {minValue, maxValue};
    if (loaded_) clampStored(key);
}

bool UserDefault::clampStored(const std::string& key) {
    auto range = ranges_.find(key);
    auto it = values_.find(key);
    if (range == ranges_.end() || it == values_.end() || it->second.getType() != Value::Type::Integer) return false;
    const int stored = it->second.asInt();
    const int clamped = stored < range->second.first ? range->second.first
                        : stored > range->second.second ? range->second.second
                                                        : stored;
    if (clamped == stored) return false;
    logError("UserDefault: stored %s = %d is outside %d to %d; using %d", key.c_str(), stored, range->second.first,
             range->second.second, clamped);
    it->second = Value(clamped);
    dirty_ = true;  // the file still holds the value out of range
    return true;
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) {
    load();
    const Value& v = valueForKey(values_, key ? key : "");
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

void UserDefault::store(const char* key, Value value) {
    if (!key) return;
    load();
    Value& slot = values_[key];
    if (slot.getType() == value.getType() && slot == value) return;
    slot = std::move(value);
    dirty_ = true;
}

void UserDefault::setBoolForKey(const char* key, bool value) { store(key, Value(value)); }
void UserDefault::setIntegerForKey(const char* key, int value) { store(key, Value(value)); }
void UserDefault::setStringForKey(const char* key, const std::string& value) { store(key, Value(value)); }

const ValueMap& UserDefault::allValues() {
    load();
    return values_;
}

std::string UserDefault::flushTarget(bool& unchanged) {
    // Loading first: a flush before any read must not wipe what earlier runs stored.
    load();
    unchanged = false;
    const std::string path = filePath();
    if (path.empty()) {
        logError("UserDefault: no writable directory set; settings not written");
        SaveStatus::reportFailure("the settings", "no data directory is set");
        return path;
    }
    // Nothing changed over a file that holds it all: nothing to write, nothing to sync.
    struct stat st {};
    unchanged = !dirty_ && ::stat(path.c_str(), &st) == 0;
    return path;
}

bool UserDefault::flush() {
    // After any write still under way, which would otherwise land over this one.
    BackgroundFileWriter::getInstance().waitUntilIdle();
    bool unchanged = false;
    const std::string path = flushTarget(unchanged);
    if (path.empty()) return false;
    if (unchanged) return true;
    const std::string dir = FileUtils::getInstance().getWritablePath();
    if (FileUtils::createDirectories(dir) && writeDictionaryToFile(values_, path)) {
        dirty_ = false;
        return true;
    }
    std::string why = SaveStatus::whyNotWritable(dir);
    if (why.empty()) why = "the write failed; the disk may be full";
    SaveStatus::reportFailure(path, why);
    return false;
}

bool UserDefault::flushInBackground() {
    bool unchanged = false;
    const std::string path = flushTarget(unchanged);
    if (path.empty()) return false;
    if (unchanged) return true;
    const std::string dir = FileUtils::getInstance().getWritablePath();
    if (!FileUtils::createDirectories(dir)) {
        std::string why = SaveStatus::whyNotWritable(dir);
        SaveStatus::reportFailure(path, why.empty() ? "the directory cannot be made" : why);
        return false;
    }
    dirty_ = false;
    BackgroundFileWriter::getInstance().write(path, dictionaryToXml(values_), [path, dir](const std::string& error) {
        logError("UserDefault: %s", error.c_str());
        // Still unsaved: the next flush writes the values again.
        UserDefault::getInstance().dirty_ = true;
        std::string why = SaveStatus::whyNotWritable(dir);
        if (why.empty()) why = "the write failed; the disk may be full";
        SaveStatus::reportFailure(path, why);
    });
    return true;
}

}  // namespace engine
