// StoredSettings.cpp: ranges of the stored integer settings.
#include "data/StoredSettings.h"

#include <climits>

#include "engine/io/UserDefault.h"

// Registers the range of each integer key with the shared settings store, and adds two ints
// without wrapping.
void StoredSettings::declareRanges() {
    engine::UserDefault& store = engine::UserDefault::getInstance();
    store.setIntegerRange("unlock1", 0, 9);
    store.setIntegerRange("unlock2", 0, 9);
    store.setIntegerRange("lastScore", 0, INT_MAX);
    store.setIntegerRange("score", 0, kMaxStartScore);
}

int StoredSettings::saturatingAdd(int a, int b) {
    // Widened before adding: INT_MAX + 1 is 2147483648 here, which the next test turns into
    // INT_MAX.
    const long long sum = static_cast<long long>(a) + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}
