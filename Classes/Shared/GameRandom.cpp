// GameRandom.cpp: the game's two streams and its source of fresh seeds.
#include "Shared/GameRandom.h"

namespace {
// Made on first use and never destroyed, so a draw during process exit still works.
std::function<unsigned()>& seedSource() {
    static auto* source = new std::function<unsigned()>();
    return *source;
}
}  // namespace

engine::RandomStream& GameRandom::match() {
    static auto* stream = new engine::RandomStream();
    return *stream;
}

engine::RandomStream& GameRandom::menus() {
    static auto* stream = new engine::RandomStream();
    return *stream;
}

void GameRandom::seedAll(unsigned seed) {
    match().seed(seed);
    menus().seed(seed);
}

unsigned GameRandom::freshSeed() {
    const std::function<unsigned()>& source = seedSource();
    return source ? source() : 1u;
}

void GameRandom::setSeedSource(std::function<unsigned()> source) { seedSource() = std::move(source); }
