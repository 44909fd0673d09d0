// UserDefault.h: the stored settings, a small key/value store in the writable directory.
//
// Values are kept in memory and written on flush() to "UserDefault.xml" in the writable
// directory, atomically, as an XML property list (<true/>/<false/>, <integer>, <string>).
// The file is read on first access. A file that cannot be read is moved aside to
// "UserDefault.xml.corrupt" (".corrupt.1", ... when that name is taken), reported, and the
// defaults are used; the next flush writes a new file. Without a writable directory, or when
// the file cannot be written, values live in memory only, flush() fails and SaveStatus
// says once that progress cannot be saved.
//
// flushInBackground() is the flush for saves made while the game plays: the values are
// serialised at once and the file is written on the background file writer's thread, so a
// frame never waits for the disk; a failure is reported on the game thread as flush()
// reports it, and leaves the values unsaved so the next flush writes them again. flush()
// and a new read of the file wait for writes still under way.
//
// Integer keys may be given a range: a stored value outside it is clamped to it when read,
// reported once, and the clamped value is what the next flush stores.
#pragma once

#include <map>
#include <string>

#include "engine/core/Value.h"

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

    // The stored value of `key` is clamped into [minValue, maxValue] when read (a default
    // passed to getIntegerForKey is not). Setting a range again replaces it.
    void setIntegerRange(const char* key, int minValue, int maxValue);

    // Every stored value (loads the file first); the automation dump shows them.
    const ValueMap& allValues();

    bool flush();
    // Queues the write (see above); false at once when there is no writable directory, true
    // when the values are on their way (or nothing changed).
    bool flushInBackground();
    // "<writable path>UserDefault.xml"; "" without a writable directory.
    std::string filePath() const;

private:
    // The settings file a flush writes (after load()); empty, with the failure reported, when
    // there is none. `unchanged` is set when that file already holds every value.
    std::string flushTarget(bool& unchanged);
    UserDefault() = default;
    void load();
    // Clamps a loaded value of a ranged key; true when it was changed.
    bool clampStored(const std::string& key);
    // Stores `value` under `key`, noting whether anything changed.
    void store(const char* key, Value value);
    bool loaded_ = false;
    // Whether values_ differs from what the file holds: a flush of unchanged settings over
    // an existing file writes (and syncs) nothing.
    bool dirty_ = false;
    ValueMap values_;
    std::map<std::string, std::pair<int, int>> ranges_;
};

}  // namespace engine
