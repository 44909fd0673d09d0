// GameKey.h: the game's own keys, which hosts map keyboards and gamepads onto: walk left
// and right, jump, hit, the power button, Back and the automatic-moving switch, and the
// same five playing keys of a second player at the same screen.
#pragma once

#include <string>

namespace engine {

enum class GameKey { Left, Right, Jump, Hit, Power, Back, AutoMove, Left2, Right2, Jump2, Hit2, Power2 };

// "left", "right", "jump", "hit", "power", "back", "automove"; the second player's "left2", "right2",
// "jump2", "hit2", "power2".
const char* gameKeyName(GameKey key);
// False for any other name.
bool gameKeyFromName(const std::string& name, GameKey& key);

}  // namespace engine
