// PublicDataPurchase.cpp: buying and equipping, each one SQLite transaction.
//
// A purchase is two changes (the item's lock and the gold) that must happen together: both
// run inside one "begin immediate" transaction, each is checked to have changed exactly its
// one row, and anything short of a successful commit is rolled back. The price is read from
// the item's row inside the transaction and the gold is only taken where it covers the price
// ("where gold >= price"), so no caller's idea of the price or the gold can spend more than
// there is, and an item already owned is never paid for twice.
//
// When the database takes no writes (a read-only data directory, a full disk), a purchase or
// an equipping is made in memory for the rest of the run by the same rules, and the failure is
// said once: the player keeps what they bought until the game ends.
//
// SQL is built from the fixed kind-name table and integers only.
#include "data/PublicData.h"

#include <sqlite3.h>

#include <climits>
#include <string>

#include "engine/core/Log.h"

namespace {

const char* const kSource = "Classes/data/PublicData";

std::string rowOf(int item) { return std::to_string(static_cast<long long>(item) + 1); }

bool isItemKind(int kind) { return kind >= EQUIP_HAT && kind <= EQUIP_RACKET; }

}  // namespace

bool PublicData::runTransaction(const std::function<bool()>& work) {
    if (!db_) return false;
    if (!ENGINE_ASSERT(!inTransaction_, kSource, "runTransaction: already inside a transaction")) return false;
    engine::log("sql:%s", "begin immediate");
    if (sqlite3_exec(db_, "begin immediate", nullptr, nullptr, nullptr) != SQLITE_OK) {
        engine::logError("sql: cannot begin a transaction: %s", sqlite3_errmsg(db_));
        noteRefusedWrite();
        return false;
    }
    inTransaction_ = true;
    bool ok = work();
    if (ok) {
        engine::log("sql:%s", "commit");
        ok = sqlite3_exec(db_, "commit", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!ok) {
            engine::logError("sql: commit failed: %s", sqlite3_errmsg(db_));
            noteRefusedWrite();
        }
    }
    // A failed step or commit leaves the transaction open (or SQLite has already ended it):
    // roll back whatever is still pending.
    if (!ok && !sqlite3_get_autocommit(db_)) {
        engine::log("sql:%s", "rollback");
        sqlite3_exec(db_, "rollback", nullptr, nullptr, nullptr);
    }
    inTransaction_ = false;
    return ok;
}

bool PublicData::executeChecked(const std::string& sql, int expectedRows) {
    if (!db_) return false;
    engine::log("sql:%s", sql.c_str());
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        engine::logError("sql: %s failed: %s", sql.c_str(), sqlite3_errmsg(db_));
        noteRefusedWrite();
        return false;
    }
    const int changed = sqlite3_changes(db_);
    if (expectedRows >= 0 && changed != expectedRows) {
        engine::logError("sql: %s changed %d rows, not %d", sql.c_str(), changed, expectedRows);
        return false;
    }
    return true;
}

bool PublicData::queryRow(const std::string& sql, int& value, int low, int high) {
    value = 0;
    if (!db_) return false;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        engine::logError("sql: %s cannot be prepared: %s", sql.c_str(), sqlite3_errmsg(db_));
        sqlite3_finalize(stmt);
        return false;
    }
    const int rc = sqlite3_step(stmt);
    bool sound = false;
    if (rc == SQLITE_ROW) sound = readInteger(stmt, 0, low, high, value);
    else if (rc != SQLITE_DONE) engine::logError("sql: %s failed: %s", sql.c_str(), sqlite3_errmsg(db_));
    sqlite3_finalize(stmt);
    if (!sound) value = 0;
    return sound;
}

PublicData::BuyResult PublicData::buyEquip(int kind, int item, int* goldAfter) {
    BuyResult result = BuyResult::Failed;
    // Once the player's state lives partly in memory, the database's gold and locks are out
    // of date: the purchase is made on what the player sees, in memory.
    if (db_ && !unsaved_.empty() && isItemKind(kind)) {
        result = buyInMemory(kind, item);
        if (goldAfter) *goldAfter = getGold();
        return result;
    }
    writeRefused_ = false;
    if (ENGINE_ASSERT(isItemKind(kind), kSource, "buyEquip: not an item kind") && db_) {
        const char* table = kEquipTypeName[kind];
        const bool committed = runTransaction([&] {
            int lock = 0, price = 0, gold = 0;
            const std::string where = std::string(" from ") + table + " where ID = " + rowOf(item) + ";";
            if (!queryRow("select lock <> 0" + where, lock, 0, 1) || !queryRow("select price" + where, price, 0, INT_MAX)) {
                result = BuyResult::NoSuchItem;
                return false;
            }
            if (lock == 0) {
                result = BuyResult::AlreadyOwned;
                return false;
            }
            if (price < 0) {  // an edited record: buying it would hand out gold
                engine::logError("buyEquip: %s item %d has the price %d", table, item, price);
                result = BuyResult::NoSuchItem;
                return false;
            }
            if (!queryRow("select gold from config;", gold, 0, INT_MAX)) return false;
            if (gold < price) {
                result = BuyResult::NotEnoughGold;
                return false;
            }
            const std::string cost = std::to_string(price);
            return executeChecked(std::string("update ") + table + " set lock = 0 where ID = " + rowOf(item) +
                                  " and lock <> 0") &&
                   executeChecked("update config set gold = gold - " + cost + " where gold >= " + cost);
        });
        if (committed) result = BuyResult::Bought;
        else if (result == BuyResult::Failed && writeRefused_) result = buyInMemory(kind, item);
    }
    if (goldAfter) *goldAfter = getGold();
    return result;
}

PublicData::BuyResult PublicData::buyInMemory(int kind, int item) {
    const EquipInfo* info = getEquipInfo(kind, item);
    if (!info || info->price < 0) return BuyResult::NoSuchItem;
    if (!info->locked) return BuyResult::AlreadyOwned;
    const int price = info->price;
    const int gold = getGold();
    if (gold < price) return BuyResult::NotEnoughGold;
    unsaved_.setUnlocked(kind, item);
    unsaved_.setConfig("gold", gold - price);
    engine::log("buyEquip: %s item %d bought for this run only, not stored", kEquipTypeName[kind], item);
    return BuyResult::Bought;
}

bool PublicData::equipInMemory(int kind, int item) {
    if (isLock(kind, item)) {
        engine::log("equipItem: %s item %d is not owned", kEquipTypeName[kind], item);
        return false;
    }
    unsaved_.setConfig(kEquipTypeName[kind], item);
    return true;
}

bool PublicData::equipItem(int kind, int item) {
    if (!ENGINE_ASSERT(isItemKind(kind), kSource, "equipItem: not an item kind")) return false;
    const char* column = kEquipTypeName[kind];
    if (db_ && !unsaved_.empty()) return equipInMemory(kind, item);
    writeRefused_ = false;
    const bool equipped = runTransaction([&] {
        int lock = 0;
        if (!queryRow(std::string("select lock <> 0 from ") + column + " where ID = " + rowOf(item) + ";", lock, 0, 1) ||
            lock != 0) {
            engine::log("equipItem: %s item %d is not owned", column, item);
            return false;
        }
        return executeChecked(std::string("update config set ") + column + " = " + std::to_string(item));
    });
    if (!equipped && writeRefused_) return equipInMemory(kind, item);
    return equipped;
}
