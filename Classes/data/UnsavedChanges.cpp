// UnsavedChanges.cpp: the player's changes held in memory when they cannot be stored.
#include "data/UnsavedChanges.h"

bool UnsavedChanges::config(const std::string& column, int& value) const {
    auto it = config_.find(column);
    if (it == config_.end()) return false;
    value = it->second;
    return true;
}
