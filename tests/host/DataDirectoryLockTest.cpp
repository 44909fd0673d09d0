// DataDirectoryLockTest.cpp: the data directory's lock: the first holder owns it until it
// lets go, a second one is told who holds it.
#include <gtest/gtest.h>

#include <unistd.h>

#include "hosts/desktop/DataDirectoryLock.h"
#include "support/TestSupport.h"

namespace {

TEST(DataDirectoryLockTest, TheFirstHolderOwnsTheDirectoryUntilItLetsGo) {
    testsupport::TempDir dir;
    DataDirectoryLock first, second;
    ASSERT_EQ(first.acquire(dir.path()), DataDirectoryLock::Result::Owned);
    EXPECT_EQ(testsupport::readFile(dir.file("rallyhawk.lock")), std::to_string(::getpid()) + "\n");
    EXPECT_EQ(second.acquire(dir.path()), DataDirectoryLock::Result::Busy);
    EXPECT_EQ(second.holderPid(), ::getpid());
    first.release();
    EXPECT_EQ(second.acquire(dir.path()), DataDirectoryLock::Result::Owned);
    // A directory that does not exist has no lock to take: the game saves nothing there.
    DataDirectoryLock third;
    EXPECT_EQ(third.acquire(dir.file("missing")), DataDirectoryLock::Result::Unavailable);
}

}  // namespace
