// GameKey.h: the game's own keys, which hosts map keyboards and gamepads onto: walk left
// and right, jump, hit, the power button and Back.
#pragma once

#include <string>

namespace engine {

enum class GameKey { Left, Right, Jump, Hit, Power, Back };

// "left", "right", "jump", "hit", "power", "back".
const char* gameKeyName(GameKey key);
// False for any other name.
bool gameKeyFromName(const std::string& name, GameKey& key);

}  // namespace engine
