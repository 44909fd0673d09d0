// PurchaseTransactionTest.cpp: buying and equipping as single database transactions: the
// price read from the item's row, the gold never below zero, a purchase never paid twice, a
// failed step rolled back whole, and a process killed anywhere inside a purchase's commit
// leaving either the old or the new state, never a mix.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <set>

#include <gtest/gtest.h>

#include "data_store/DataStoreFixture.h"

namespace {

using datastore::sqlExec;
using datastore::sqlInt;
using Result = PublicData::BuyResult;

class PurchaseTransactionTest : public datastore::DataStoreTest {
protected:
    int gold() { return sqlInt(dbPath(), "select gold from config;"); }
    int lock(const char* table, int item) {
        return sqlInt(dbPath(), std::string("select lock from ") + table + " where ID = " + std::to_string(item + 1) + ";");
    }
    int price(const char* table, int item) {
        return sqlInt(dbPath(), std::string("select price from ") + table + " where ID = " + std::to_string(item + 1) + ";");
    }
};

TEST_F(PurchaseTransactionTest, BuyingTakesThePriceFromTheRowAndNeverGoesBelowZero) {
    PublicData* data = start();
    const int p = price("hat", 1);
    ASSERT_GT(p, 0);
    const struct Case {
        const char* what;
        int goldBefore;
        Result result;
        int goldAfter;
        bool owned;
    } cases[] = {
        {"one gold short", p - 1, Result::NotEnoughGold, p - 1, false},
        {"no gold", 0, Result::NotEnoughGold, 0, false},
        {"exactly the price", p, Result::Bought, 0, true},
        {"more than enough", p + 1000, Result::Bought, 1000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sqlExec(dbPath(), "update hat set lock = 1 where ID = 2; update config set gold = " + std::to_string(c.goldBefore));
        int after = -1;
        EXPECT_EQ(data->buyEquip(EQUIP_HAT, 1, &after), c.result);
        EXPECT_EQ(after, c.goldAfter);
        EXPECT_EQ(gold(), c.goldAfter);
        EXPECT_EQ(lock("hat", 1) == 0, c.owned);
        EXPECT_FALSE(data->isLock(EQUIP_HAT, 1) != !c.owned);
    }
}

TEST_F(PurchaseTransactionTest, ASecondPurchaseOfTheSameItemPaysNothing) {
    PublicData* data = start();
    const int p = price("racket", 3);
    data->setGold(3 * p);
    EXPECT_EQ(data->buyEquip(EQUIP_RACKET, 3), Result::Bought);
    int after = -1;
    EXPECT_EQ(data->buyEquip(EQUIP_RACKET, 3, &after), Result::AlreadyOwned);
    EXPECT_EQ(after, 2 * p);
    EXPECT_EQ(gold(), 2 * p);
    // Item 0 ships owned: nothing to pay for either.
    EXPECT_EQ(data->buyEquip(EQUIP_HAT, 0), Result::AlreadyOwned);
    EXPECT_EQ(gold(), 2 * p);
}

TEST_F(PurchaseTransactionTest, MissingItemsAndBrokenRecordsAreNotSold) {
    PublicData* data = start();
    data->setGold(100000);
    EXPECT_EQ(data->buyEquip(EQUIP_HAT, 24), Result::NoSuchItem);
    EXPECT_EQ(data->buyEquip(EQUIP_HAT, -1), Result::NoSuchItem);
    // A negative price would hand out gold.
    sqlExec(dbPath(), "update shoes set price = -500 where ID = 3;");
    EXPECT_EQ(data->buyEquip(EQUIP_SHOES, 2), Result::NoSuchItem);
    EXPECT_EQ(gold(), 100000);
    EXPECT_EQ(lock("shoes", 2), 1);
}

// The gold update fails after the lock update went through: the whole purchase is undone.
TEST_F(PurchaseTransactionTest, AStepThatFailsRollsTheWholePurchaseBack) {
    PublicData* data = start();
    data->setGold(5000);
    sqlExec(dbPath(), "create trigger no_pay before update of gold on config begin select raise(abort, 'disk says no'); end;");
    testsupport::LogCapture log;
    int after = -1;
    EXPECT_EQ(data->buyEquip(EQUIP_CLOTHES, 4, &after), Result::Failed);
    EXPECT_EQ(after, 5000);
    EXPECT_EQ(lock("clothes", 4), 1);
    EXPECT_TRUE(data->isLock(EQUIP_CLOTHES, 4));
    EXPECT_TRUE(log.contains("sql:rollback"));
    // The connection is usable afterwards: a purchase goes through once the fault is gone.
    sqlExec(dbPath(), "drop trigger no_pay;");
    EXPECT_EQ(data->buyEquip(EQUIP_CLOTHES, 4), Result::Bought);
}

// Another connection holds the database: the purchase cannot begin and says so.
TEST_F(PurchaseTransactionTest, ABusyDatabaseFailsThePurchaseAndChangesNothing) {
    PublicData* data = start();
    data->setGold(5000);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(data->buyEquip(EQUIP_PANTS, 1), Result::Failed);
    EXPECT_FALSE(data->equipItem(EQUIP_PANTS, 0));
    sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(gold(), 5000);
    EXPECT_EQ(lock("pants", 1), 1);
}

TEST_F(PurchaseTransactionTest, EquippingTakesOnlyOwnedItems) {
    PublicData* data = start();
    sqlExec(dbPath(), "update racket set lock = 0 where ID = 4;");
    EXPECT_TRUE(data->equipItem(EQUIP_RACKET, 3));
    EXPECT_EQ(data->getCheckedEquip(true, EQUIP_RACKET), 3);
    EXPECT_FALSE(data->equipItem(EQUIP_RACKET, 4));   // locked
    EXPECT_FALSE(data->equipItem(EQUIP_RACKET, 40));  // no such item
    EXPECT_EQ(sqlInt(dbPath(), "select racket from config;"), 3);
    // Without a database nothing claims success.
    PublicData::deleteMe();
    std::remove(dbPath().c_str());
    engine::FileUtils::getInstance().setSearchPaths({dir.path() + "nowhere/"});
    PublicData* empty = start();
    EXPECT_FALSE(empty->equipItem(EQUIP_RACKET, 0));
    EXPECT_EQ(empty->buyEquip(EQUIP_RACKET, 1), Result::NoSuchItem);
    EXPECT_FALSE(empty->setCheckedEquip(true, EQUIP_HERO, 2));
}

TEST_F(PurchaseTransactionTest, ATransactionWhoseWorkFailsLeavesNothingBehind) {
    PublicData* data = start();
    data->setGold(10);
    EXPECT_FALSE(data->runTransaction([&] {
        return data->executeChecked("update config set gold = 999") && data->executeChecked("update hat set lock = 0 where ID = 99");
    }));
    EXPECT_EQ(gold(), 10);
    EXPECT_TRUE(data->runTransaction([&] { return data->executeChecked("update config set gold = gold + 5"); }));
    EXPECT_EQ(gold(), 15);
}

// ---------------------------------------------------------------------------------------
// A process killed inside a purchase.
//
// The child runs the purchase over a file layer that kills the process with SIGKILL at its
// n-th file operation (each write, sync, truncate and delete counts once before and once after
// it runs), for n = 1, 2, ... until the purchase completes. The parent then starts the game
// afresh on the same file (a left-over journal is rolled back then) and finds either the old
// or the new state.

sqlite3_vfs* g_realVfs = nullptr;
int g_countdown = 0;  // 0: not armed

void tick() {
    if (g_countdown > 0 && --g_countdown == 0) raise(SIGKILL);
}

struct KillFile {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<KillFile*>(f)->real; }

int killClose(sqlite3_file* f) {
    sqlite3_file* r = real(f);
    return r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
}
int killRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) { return real(f)->pMethods->xRead(real(f), buf, n, off); }
int killWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
    tick();
    const int rc = real(f)->pMethods->xWrite(real(f), buf, n, off);
    tick();
    return rc;
}
int killTruncate(sqlite3_file* f, sqlite3_int64 size) {
    tick();
    const int rc = real(f)->pMethods->xTruncate(real(f), size);
    tick();
    return rc;
}
int killSync(sqlite3_file* f, int flags) {
    tick();
    const int rc = real(f)->pMethods->xSync(real(f), flags);
    tick();
    return rc;
}
int killFileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int killLock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
int killUnlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
int killReserved(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int killControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int killSector(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int killDevice(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }

const sqlite3_io_methods kKillMethods = {1,          killClose,   killRead,     killWrite,    killTruncate,
                                         killSync,   killFileSize, killLock,    killUnlock,   killReserved,
                                         killControl, killSector,  killDevice,  nullptr,      nullptr,
                                         nullptr,    nullptr,     nullptr,      nullptr};

int killOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* k = reinterpret_cast<KillFile*>(f);
    k->real = reinterpret_cast<sqlite3_file*>(k + 1);
    k->base.pMethods = nullptr;
    const int rc = g_realVfs->xOpen(g_realVfs, name, k->real, flags, outFlags);
    if (k->real->pMethods) k->base.pMethods = &kKillMethods;
    return rc;
}
int killDelete(sqlite3_vfs*, const char* name, int syncDir) {
    tick();
    const int rc = g_realVfs->xDelete(g_realVfs, name, syncDir);
    tick();
    return rc;
}
int killAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return g_realVfs->xAccess(g_realVfs, name, flags, out); }
int killFullPath(sqlite3_vfs*, const char* name, int n, char* out) { return g_realVfs->xFullPathname(g_realVfs, name, n, out); }
int killRandom(sqlite3_vfs*, int n, char* out) { return g_realVfs->xRandomness(g_realVfs, n, out); }
int killSleep(sqlite3_vfs*, int us) { return g_realVfs->xSleep(g_realVfs, us); }
int killTime(sqlite3_vfs*, double* out) { return g_realVfs->xCurrentTime(g_realVfs, out); }
int killError(sqlite3_vfs*, int n, char* out) { return g_realVfs->xGetLastError ? g_realVfs->xGetLastError(g_realVfs, n, out) : 0; }

sqlite3_vfs g_killVfs;

void installKillVfs() {
    g_realVfs = sqlite3_vfs_find(nullptr);
    std::memset(&g_killVfs, 0, sizeof g_killVfs);
    g_killVfs.iVersion = 1;
    g_killVfs.szOsFile = static_cast<int>(sizeof(KillFile)) + g_realVfs->szOsFile;
    g_killVfs.mxPathname = g_realVfs->mxPathname;
    g_killVfs.zName = "kill-at-n";
    g_killVfs.xOpen = killOpen;
    g_killVfs.xDelete = killDelete;
    g_killVfs.xAccess = killAccess;
    g_killVfs.xFullPathname = killFullPath;
    g_killVfs.xRandomness = killRandom;
    g_killVfs.xSleep = killSleep;
    g_killVfs.xCurrentTime = killTime;
    g_killVfs.xGetLastError = killError;
    sqlite3_vfs_register(&g_killVfs, 1);
}

TEST_F(PurchaseTransactionTest, AKillAnywhereInAPurchaseLeavesTheOldOrTheNewStateNeverAMix) {
    const int startGold = 5000;
    start()->setGold(startGold);
    const int p = price("racket", 5);
    ASSERT_LE(p, startGold);
    PublicData::deleteMe();

    std::set<std::string> outcomes;
    bool completed = false;
    for (int n = 1; n <= 200 && !completed; ++n) {
        SCOPED_TRACE(n);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            installKillVfs();
            PublicData* data = PublicData::sharedCenter();
            g_countdown = n;
            const Result r = data->buyEquip(EQUIP_RACKET, 5);
            g_countdown = 0;
            _exit(r == Result::Bought ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (!killed) {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0) << "the purchase did not go through";
            completed = true;
        }
        // The game's own start: a journal left by the kill is played back here.
        PublicData* data = start();
        const int g = data->getGold();
        const bool owned = !data->isLock(EQUIP_RACKET, 5);
        PublicData::deleteMe();
        EXPECT_EQ(datastore::sqlRows(dbPath(), "pragma integrity_check;"), std::vector<std::string>{"ok"});
        const bool oldState = g == startGold && !owned;
        const bool newState = g == startGold - p && owned;
        EXPECT_TRUE(oldState || newState) << "gold " << g << ", owned " << owned << (killed ? " after a kill" : "");
        if (killed) outcomes.insert(oldState ? "old" : "new");
        else
            EXPECT_TRUE(newState);
        // Back to the old state for the next kill point.
        sqlExec(dbPath(), "update config set gold = " + std::to_string(startGold) + "; update racket set lock = 1 where ID = 6;");
    }
    EXPECT_TRUE(completed);
    // The kill points spanned the commit: some left the old state, some the new one.
    EXPECT_EQ(outcomes.count("old"), 1u);
    EXPECT_EQ(outcomes.count("new"), 1u);
}

}  // namespace
