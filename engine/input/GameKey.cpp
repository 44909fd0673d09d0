// GameKey.cpp: names of the game keys, as scripts and logs spell them.
#include "engine/input/GameKey.h"

namespace engine {
namespace {
// Translates between game keys and their spellings by scanning one table, so both directions
// agree. A key without a row gives an empty string, never null.
struct Entry {
    GameKey key;
    const char* name;
};
const Entry kKeys[] = {{GameKey::Left, "left"}, {GameKey::Right, "right"}, {GameKey::Jump, "jump"},
                       {GameKey::Hit, "hit"},   {GameKey::Power, "power"}, {GameKey::Back, "back"},
                       {GameKey::AutoMove, "automove"},
                       {GameKey::Left2, "left2"}, {GameKey::Right2, "right2"}, {GameKey::Jump2, "jump2"},
                       {GameKey::Hit2, "hit2"}, {GameKey::Power2, "power2"}};
}  // namespace

const char* gameKeyName(GameKey key) {
    for (const Entry& e : kKeys)
        if (e.key == key) return e.name;
    return "";
}

// The match is exact, case included: "jump2" sets Jump2, while "Jump" matches no row, returns
// false and leaves `key` as the caller had it.
bool gameKeyFromName(const std::string& name, GameKey& key) {
    for (const Entry& e : kKeys)
        if (name == e.name) {
            key = e.key;
            return true;
        }
    return false;
}

}  // namespace engine
