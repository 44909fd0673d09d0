// UnsavedChanges.h: what the player changed that the database refused to store.
//
// When the writable directory or the database file cannot be written (a read-only data
// directory, a full disk), the player's choices still hold for the rest of the run: the
// config row's values (gold, the equipped items, the character) and the items bought are
// kept here, and the game data reads them before the database. Nothing here is ever
// written anywhere; a write that succeeds later drops the entry it replaces.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>

class UnsavedChanges {
public:
    // A config column ("gold", "hat", ..., "hero") and its value.
    void setConfig(const std::string& column, int value) { config_[column] = value; }
    void forgetConfig(const std::string& column) { config_.erase(column); }
    // True and `value` set when the column has a value kept here.
    bool config(const std::string& column, int& value) const;

    // An item bought (unlocked) whose lock column could not be cleared.
    void setUnlocked(int kind, int item) { unlocked_.insert({kind, item}); }
    void forgetUnlocked(int kind, int item) { unlocked_.erase({kind, item}); }
    bool isUnlocked(int kind, int item) const { return unlocked_.count({kind, item}) != 0; }

    bool empty() const { return config_.empty() && unlocked_.empty(); }

private:
    std::map<std::string, int> config_;
    std::set<std::pair<int, int>> unlocked_;
};
