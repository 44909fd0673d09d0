// GameKeyDispatcherTest.cpp: newest listener first, handled keys stop, changes during a
// dispatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/GameKeyDispatcher.h"

using namespace engine;

namespace {

// Logging lambdas registered with the one shared dispatcher show who is asked about a key, in what
// order, and what dispatch returns. Each listener is keyed by the address of a local int, so a and
// b serve only as identities. The dispatcher outlives a test, so the first test empties it before
// adding and leaves it with no listeners. The second test converts key names in both directions.
TEST(GameKeyDispatcherTest, NewestListenerFirstAndHandledKeysStop) {
    GameKeyDispatcher& d = GameKeyDispatcher::getInstance();
    d.removeAllListeners();
    std::vector<std::string> log;
    int a = 0, b = 0;
    d.addListener(&a, [&](GameKey k, bool down) {
        log.push_back(std::string("a:") + gameKeyName(k) + (down ? "+" : "-"));
        return true;
    });
    d.addListener(&b, [&](GameKey k, bool) {
        log.push_back(std::string("b:") + gameKeyName(k));
        return k == GameKey::Jump;  // b only takes jumps
    });
    EXPECT_TRUE(d.dispatch(GameKey::Jump, true));
    EXPECT_TRUE(d.dispatch(GameKey::Left, false));
    EXPECT_EQ(log, (std::vector<std::string>{"b:jump", "b:left", "a:left-"}));

    // b removes itself and a during a dispatch: a is not asked any more.
    log.clear();
    d.removeListener(&b);
    // Added again after a, b is still the newest listener, so it is asked first and can remove a
    // before a's turn.
    d.addListener(&b, [&](GameKey, bool) {
        GameKeyDispatcher::getInstance().removeListener(&b);
        GameKeyDispatcher::getInstance().removeListener(&a);
        return false;
    });
    EXPECT_FALSE(d.dispatch(GameKey::Hit, true));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(d.listenerCount(), 0u);
}

TEST(GameKeyDispatcherTest, NamesRoundTrip) {
    for (GameKey k : {GameKey::Left, GameKey::Right, GameKey::Jump, GameKey::Hit, GameKey::Power, GameKey::Back}) {
        GameKey back = GameKey::Left;
        ASSERT_TRUE(gameKeyFromName(gameKeyName(k), back));
        EXPECT_EQ(back, k);
    }
    GameKey unused;
    EXPECT_FALSE(gameKeyFromName("select", unused));
}

}  // namespace
