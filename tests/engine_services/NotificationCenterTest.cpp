// NotificationCenterTest.cpp: posts while observers add or remove themselves and each
// other, nested posts, sender filters and removal counts.
#include <gtest/gtest.h>

#include "engine/core/NotificationCenter.h"
#include "engine/core/Ref.h"

namespace {

using engine::NotificationCenter;
using engine::Ref;

struct Item : Ref {};

class NotificationCenterTest : public ::testing::Test {
protected:
    // The center is a singleton that outlives each test, so registrations left behind would leak
    // into the next one. Everything is removed by target address, and the count must then be back
    // at the value taken when the fixture was built.
    void TearDown() override {
        for (auto& t : targets) center.removeAllObservers(&t);
        EXPECT_EQ(center.observerCount(), before);
    }
    // Registers target i for a name; its handler appends its name to the call record.
    void observe(int i, const std::string& name, std::function<void()> extra = nullptr, Ref* sender = nullptr) {
        // The address of targets[i] is the observer's identity; the int stored there is not used.
        // The handler records its call before it runs extra, so an entry made by a nested post
        // comes after the entry of the handler that caused it.
        center.addObserver(
            &targets[i], name,
            [this, i, extra](Ref*) {
                calls.push_back("t" + std::to_string(i));
                if (extra) extra();
            },
            sender);
    }
    NotificationCenter& center = NotificationCenter::getInstance();
    // Initialised after center, because members are built in declaration order. Tests compare
    // against before + n, so registrations made elsewhere in the process don't disturb them.
    size_t before = center.observerCount();
    int targets[8] = {};
    std::vector<std::string> calls;
};

TEST_F(NotificationCenterTest, DeliversSynchronouslyInOrderWithTheObject) {
    Item a, b;
    std::vector<Ref*> seen;
    center.addObserver(&targets[0], "checked", [&](Ref* o) { seen.push_back(o); });
    observe(1, "checked", nullptr, &a);  // only posts with object a
    observe(2, "pay_success");
    center.postNotification("checked", &a);
    center.postNotification("checked", &b);
    center.postNotification("checked");
    // The unfiltered observer gets all three posts, the one without an object arriving as a null
    // pointer. Target 1 is filtered on a, so it hears the first post alone.
    EXPECT_EQ(seen, (std::vector<Ref*>{&a, &b, nullptr}));
    EXPECT_EQ(calls, (std::vector<std::string>{"t1"}));
    center.postNotification("unobserved");
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(NotificationCenterTest, ObserverRemovingItselfOrOthersDuringAPost) {
    observe(0, "PLAYER1WIN");
    observe(1, "PLAYER1WIN", [this] {
        center.removeObserver(&targets[1], "PLAYER1WIN");  // itself
        center.removeObserver(&targets[0], "PLAYER1WIN");  // one already called
        center.removeObserver(&targets[3], "PLAYER1WIN");  // one not called yet
    });
    observe(2, "PLAYER1WIN");
    observe(3, "PLAYER1WIN");
    observe(4, "PLAYER1WIN");
    center.postNotification("PLAYER1WIN");
    // Target 3 is removed before its turn and must be skipped, while target 4 behind it must still
    // be reached. Removing target 0 changes nothing in this post, since it has already run.
    EXPECT_EQ(calls, (std::vector<std::string>{"t0", "t1", "t2", "t4"}));
    // Five registrations less the three removed leaves targets 2 and 4.
    EXPECT_EQ(center.observerCount(), before + 2);

    calls.clear();
    center.postNotification("PLAYER1WIN");
    EXPECT_EQ(calls, (std::vector<std::string>{"t2", "t4"}));
}

TEST_F(NotificationCenterTest, ObserverAddedDuringAPostIsCalledFromTheNextPost) {
    bool added = false;
    // A small closure, kept inside the registration itself: the registrations it adds move
    // the list while it runs, and it reads its captures afterwards.
    center.addObserver(&targets[0], "watched", [this, &added](Ref*) {
        calls.push_back("t0");
        if (added) return;
        added = true;
        // Sixty-four additions are enough to make a growing list reallocate while this closure is
        // still executing out of it.
        for (int i = 0; i < 64; ++i) center.addObserver(&targets[5], "other" + std::to_string(i), [](Ref*) {});
        observe(6, "watched");
        // Reads both captures, this and the reference to added, after the list has changed. A
        // closure that had moved or been destroyed during its own call would go wrong here.
        calls.push_back(added ? "after adding" : "lost its captures");
    });
    center.postNotification("watched");
    // Target 6 was registered for "watched" in the middle of this post and is missing from the
    // record; it first appears in the second post below.
    EXPECT_EQ(calls, (std::vector<std::string>{"t0", "after adding"}));
    calls.clear();
    center.postNotification("watched");
    EXPECT_EQ(calls, (std::vector<std::string>{"t0", "t6"}));
    // The 64 names differ, so each one is a registration of its own.
    EXPECT_EQ(center.removeAllObservers(&targets[5]), 64);
}

TEST_F(NotificationCenterTest, NestedPostsSeeRemovalsOfTheInnerPost) {
    observe(0, "outer", [this] { center.postNotification("inner"); });
    observe(1, "inner", [this] {
        center.removeObserver(&targets[2], "outer");
        center.removeObserver(&targets[1], "inner");
    });
    observe(2, "outer");
    observe(3, "outer");
    center.postNotification("outer");
    // Target 0 posts "inner", whose handler t1 removes target 2 from "outer". The outer post,
    // still under way, must notice that when it resumes, so it goes from t0 straight to t3.
    EXPECT_EQ(calls, (std::vector<std::string>{"t0", "t1", "t3"}));
    calls.clear();
    center.postNotification("outer");
    EXPECT_EQ(calls, (std::vector<std::string>{"t0", "t3"}));
}

TEST_F(NotificationCenterTest, RemovalCountsAndDuplicateRegistrations) {
    observe(0, "checked");
    observe(0, "pay_success");
    observe(0, "checked");  // already observed: the first registration stays alone
    observe(1, "checked");
    // Four calls to observe give three registrations, because the second "checked" for target 0 is
    // dropped. The post below therefore calls t0 once.
    EXPECT_EQ(center.observerCount(), before + 3);
    center.postNotification("checked");
    EXPECT_EQ(calls, (std::vector<std::string>{"t0", "t1"}));
    EXPECT_EQ(center.removeAllObservers(&targets[0]), 2);
    EXPECT_EQ(center.removeAllObservers(&targets[0]), 0);
    // Removing a name the target never observed is a no-op, and target 1 keeps its "checked"
    // registration.
    center.removeObserver(&targets[1], "not observed");
    EXPECT_EQ(center.observerCount(), before + 1);

    calls.clear();
    observe(2, "checked", [this] { calls.push_back(std::to_string(center.removeAllObservers(&targets[2]))); });
    center.postNotification("checked");
    // Target 2 removes itself from inside its own handler, and the returned count 1 is recorded
    // after its "t2" entry.
    EXPECT_EQ(calls, (std::vector<std::string>{"t1", "t2", "1"}));
    EXPECT_EQ(center.observerCount(), before + 1);
}

}  // namespace
