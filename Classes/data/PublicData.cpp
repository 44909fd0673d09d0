// PublicData.cpp: the game data singleton and every query and update of the game database.
//
// Sections: lifetime - match and progress state - computer equipment and totals - the
// database operations - the first-start copy.
//
// SQL is printf-built from the fixed kind-name table (kEquipTypeName) and integers only; no
// text from outside the program ever reaches it.
#include "data/PublicData.h"

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Shared/GameRandom.h"
#include "data/DatabaseFile.h"
#include "data/StoredSettings.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/core/Language.h"
#include "engine/core/Log.h"
#include "engine/core/SaveStatus.h"
#include "engine/core/Scheduler.h"
#include "engine/io/UserDefault.h"

namespace {

const char* const kDatabaseName = "rallyhawk.db";
const char* const kSource = "Classes/data/PublicData";

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, fmt, args);
    va_end(args);
    std::string text;
    if (n > 0) {
        text.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(&text[0], text.size(), fmt, again);
        text.resize(static_cast<size_t>(n));
    }
    va_end(again);
    return text;
}

// The SQL uses item + 1; widened so that no item number can overflow.
long long rowId(int item) { return static_cast<long long>(item) + 1; }

// Columns are read as doubles; a value beyond the float range becomes an infinity rather than
// an undefined conversion (only an edited database holds such values).
float narrow(double value) {
    if (value > FLT_MAX) return HUGE_VALF;
    if (value < -FLT_MAX) return -HUGE_VALF;
    return static_cast<float>(value);
}

const char* nameColumn() {
    return engine::getCurrentLanguage() == engine::LanguageType::Chinese ? "cname" : "ename";
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Lifetime

PublicData* PublicData::instance_ = nullptr;
PublicData::GC PublicData::gc_;

PublicData::GC::~GC() {
    delete instance_;
    instance_ = nullptr;
}

PublicData* PublicData::sharedCenter() {
    if (!instance_) instance_ = new PublicData();
    return instance_;
}

void PublicData::deleteMe() {
    if (!instance_) return;
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(instance_);
    delete instance_;
    instance_ = nullptr;
}

PublicData::PublicData() {
    StoredSettings::declareRanges();
    randomEquip();
    copyFile();
    openDatabase();
    score_ = engine::UserDefault::getInstance().getIntegerForKey("score", 0);
}

PublicData::~PublicData() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void PublicData::openDatabase() {
    const std::string path = engine::FileUtils::getInstance().getWritablePath() + kDatabaseName;
    // No writable copy could be made (a read-only data directory on the first start): play
    // from the packaged one; what the player changes is then kept in memory only.
    std::FILE* copy = std::fopen(path.c_str(), "rb");
    bool present = false;
    if (copy) {
        present = std::fseek(copy, 0, SEEK_END) == 0 && std::ftell(copy) > 0;
        std::fclose(copy);
    }
    if (!present && openPackagedCopy()) return;
    db_ = DatabaseFile::open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!db_) engine::logError("can't open database %s", path.c_str());
}

bool PublicData::openPackagedCopy() {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (!files.isFileExist(kDatabaseName)) return false;
    const std::string packaged = files.fullPathForFilename(kDatabaseName);
    db_ = DatabaseFile::open(packaged, SQLITE_OPEN_READONLY);
    if (!db_) return false;
    std::string why = engine::SaveStatus::whyNotWritable(files.getWritablePath());
    engine::SaveStatus::reportFailure(files.getWritablePath() + kDatabaseName,
                                      why.empty() ? "the copy of the packaged database failed" : why);
    return true;
}

// ---------------------------------------------------------------------------------------
// Match and progress state

bool PublicData::isMan(int character) const {
    if (!ENGINE_ASSERT(character >= 0 && character < 10, kSource, "isMan: character out of range")) return false;
    return male_[character] != 0;
}

// ---------------------------------------------------------------------------------------
// Computer equipment and totals

void PublicData::randomEquip() {
    const int u = engine::UserDefault::getInstance().getIntegerForKey("unlock2", 0);
    const int t = u / 2;
    computerEquip_[EQUIP_HERO] = u;
    for (int kind = EQUIP_HAT; kind <= EQUIP_SHOES; ++kind) {
        int item = t * 5 + GameRandom::menus().next() % 5;
        if (item > 22) item = 22;
        computerEquip_[kind] = item;
    }
    computerEquip_[EQUIP_RACKET] = t * 2 + GameRandom::menus().next() % 2;
}

PublicData::PlayerProperty* PublicData::getPlayerProperty(bool isUser) {
    property_ = PlayerProperty();
    for (int kind = EQUIP_HAT; kind <= EQUIP_RACKET; ++kind) {
        const int item = isUser ? getCheckedEquip(true, kind) : computerEquip_[kind];
        engine::log("------------->%d", item);
        const EquipInfo* info = getEquipInfo(kind, item);
        if (!info) continue;
        property_.x += info->speed;
        property_.y += info->power;
        property_.z += info->handling;
    }
    // The exact product, rounded to float once: 0.18f is not 0.18, and a float product with it
    // is off by one step for about half of all sums (75 would give 13.500001, not 13.5).
    property_.x = static_cast<float>(static_cast<double>(property_.x) * 0.18);
    return &property_;
}

int32_t* PublicData::getPlayerEquipment(bool isUser) { return isUser ? userEquip_ : computerEquip_; }

// ---------------------------------------------------------------------------------------
// The database operations

bool PublicData::readInteger(sqlite3_stmt* stmt, int column, int low, int high, int& value) {
    // Read whole (64 bits) and checked: a NULL, a text or a value out of range is damage,
    // never cut to 32 bits or read as 0.
    const long long v = sqlite3_column_int64(stmt, column);
    if (sqlite3_column_type(stmt, column) != SQLITE_INTEGER || v < low || v > high) {
        const unsigned char* text = sqlite3_column_text(stmt, column);
        engine::logError("database: damaged value %s in \"%s\" (wanted an integer from %d to %d)",
                         text ? reinterpret_cast<const char*>(text) : "NULL", sqlite3_sql(stmt), low, high);
        return false;
    }
    value = static_cast<int>(v);
    return true;
}

bool PublicData::queryInt(const std::string& sql, int& value, int low, int high, bool* damaged) {
    value = 0;
    if (damaged) *damaged = false;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return false;
    }
    if (sqlite3_step(stmt) == SQLITE_ROW && !readInteger(stmt, 0, low, high, value)) {
        value = 0;
        if (damaged) *damaged = true;
    }
    sqlite3_finalize(stmt);
    return true;
}

bool PublicData::storedConfigIs(const char* column, int value) {
    sqlite3_stmt* stmt = nullptr;
    const std::string sql = format("select %s from config;", column);
    bool same = false;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        // Exactly one row holding exactly this integer: what the update would leave.
        same = sqlite3_column_type(stmt, 0) == SQLITE_INTEGER && sqlite3_column_int64(stmt, 0) == value &&
               sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_finalize(stmt);
    return same;
}

bool PublicData::execute(const std::string& sql) {
    engine::log("sql:%s", sql.c_str());
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    noteRefusedWrite();
    return false;
}

void PublicData::noteRefusedWrite() {
    if (!db_ || !refusesWrites()) return;
    writeRefused_ = true;
    const char* file = sqlite3_db_filename(db_, "main");
    engine::SaveStatus::reportFailure(file && *file ? file : kDatabaseName, sqlite3_errmsg(db_));
}

bool PublicData::refusesWrites() const {
    const int code = sqlite3_errcode(db_) & 0xff;
    // A busy or locked database (another process writing) is a passing state, not this.
    return code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_FULL || code == SQLITE_IOERR ||
           code == SQLITE_PERM;
}

int PublicData::getCheckedEquip(bool isUser, int kind) {
    if (!ENGINE_ASSERT(isEquipType(kind), kSource, "getCheckedEquip: unknown kind")) return 0;
    if (!isUser) return computerEquip_[kind];
    if (!db_) return 0;
    int item = 0;
    if (unsaved_.config(kEquipTypeName[kind], item)) return item;
    if (!queryInt(format("select %s from config;", kEquipTypeName[kind]), item, 0, kind == EQUIP_HERO ? 9 : INT_MAX - 1)) {
        engine::log("can't open statement: %s\n", sqlite3_errmsg(db_));
        return 0;
    }
    return item;
}

bool PublicData::setCheckedEquip(bool isUser, int kind, int item) {
    if (!ENGINE_ASSERT(isEquipType(kind), kSource, "setCheckedEquip: unknown kind")) return false;
    if (!isUser) {
        computerEquip_[kind] = item;
        return true;
    }
    if (!db_) return false;
    // The choice already stored (a direct match of the stored character): no write, so no
    // journal and no syncs.
    int unsavedItem = 0;
    if (!unsaved_.config(kEquipTypeName[kind], unsavedItem) && storedConfigIs(kEquipTypeName[kind], item)) return true;
    const std::string sql = format("update config set %s = %d", kEquipTypeName[kind], item);
    if (execute(sql)) {
        unsaved_.forgetConfig(kEquipTypeName[kind]);
        return sqlite3_changes(db_) == 1;
    }
    // The database takes no writes: the choice holds for this run, but it is not stored.
    if (refusesWrites()) unsaved_.setConfig(kEquipTypeName[kind], item);
    return false;
}

int PublicData::equipCount(int kind) {
    if (!ENGINE_ASSERT(isEquipType(kind), kSource, "equipCount: unknown kind")) return 0;
    if (!db_) return 0;
    int count = 0;
    queryInt(format("select count(*) from %s;", kEquipTypeName[kind]), count, 0, INT_MAX);
    return count;
}

bool PublicData::isLock(int kind, int item) {
    if (!ENGINE_ASSERT(isEquipType(kind), kSource, "isLock: unknown kind")) return true;
    if (!db_) return true;
    if (unsaved_.isUnlocked(kind, item)) return false;
    int lock = 0;
    bool damaged = false;
    if (!queryInt(format("select lock != 0 from %s where ID = %lld;", kEquipTypeName[kind], rowId(item)), lock, 0, 1,
                  &damaged)) {
        engine::log("can't open statement: %s\n", sqlite3_errmsg(db_));
        return true;
    }
    return lock != 0 || damaged;  // a lock that cannot be read is no purchase
}

void PublicData::unLock(int kind, int item) {
    if (!ENGINE_ASSERT(isEquipType(kind), kSource, "unLock: unknown kind")) return;
    if (!db_) return;
    if (execute(format("update %s set lock = 0 where ID = %lld", kEquipTypeName[kind], rowId(item))))
        unsaved_.forgetUnlocked(kind, item);
    else if (refusesWrites())
        unsaved_.setUnlocked(kind, item);
}

EquipInfo* PublicData::getEquipInfo(int kind, int item) {
    if (!ENGINE_ASSERT(isEquipType(kind), kSource, "getEquipInfo: unknown kind")) return nullptr;
    if (!db_) return nullptr;
    const std::string sql = format("select power,speed,handing,price,lock,%s from %s where ID = %lld;", nameColumn(),
                                   kEquipTypeName[kind], rowId(item));
    engine::log("sql:%s", sql.c_str());
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        engine::log("can't open statement: %s\n", sqlite3_errmsg(db_));
        sqlite3_finalize(stmt);
        sqlite3_close(db_);
        db_ = nullptr;
        return nullptr;
    }
    EquipInfo* result = nullptr;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        equipInfo_.power = narrow(sqlite3_column_double(stmt, 0));
        equipInfo_.speed = narrow(sqlite3_column_double(stmt, 1));
        equipInfo_.handling = narrow(sqlite3_column_double(stmt, 2));
        const unsigned char* name = sqlite3_column_text(stmt, 5);
        equipInfo_.name = name ? reinterpret_cast<const char*>(name) : "";
        int price = 0;
        // A price or lock that cannot be read makes no record: nothing is sold on it.
        if (readInteger(stmt, 3, 0, INT_MAX, price) && sqlite3_column_type(stmt, 4) == SQLITE_INTEGER) {
            equipInfo_.price = price;
            equipInfo_.locked = sqlite3_column_int64(stmt, 4) != 0 && !unsaved_.isUnlocked(kind, item);
            result = &equipInfo_;
        } else {
            engine::logError("getEquipInfo: %s item %d is damaged", kEquipTypeName[kind], item);
        }
    }
    sqlite3_finalize(stmt);
    return result;
}

int PublicData::getGold() {
    if (!db_) return 0;
    int gold = 0;
    if (unsaved_.config("gold", gold)) return gold;
    queryInt("select gold from config;", gold, 0, INT_MAX);
    return gold;
}

void PublicData::setGold(int gold) {
    if (!db_) return;
    if (execute(format("update config set gold = %d", gold)))
        unsaved_.forgetConfig("gold");
    else if (refusesWrites())
        unsaved_.setConfig("gold", gold);
}

bool PublicData::addGold(int amount) {
    if (amount <= 0) {
        engine::logError("addGold: nothing to pay (%d)", amount);
        return false;
    }
    if (!db_) {
        engine::logError("addGold: no database, %d gold not stored", amount);
        return false;
    }
    // The sum is worked out by SQLite on the stored value, inside the transaction.
    const bool paid = runTransaction([&] {
        // Only onto gold that is a stored amount: a NULL or a text would take the sum and lose it.
        return executeChecked(format("update config set gold = min(gold + %d, 2147483647) where typeof(gold) = 'integer' "
                                     "and gold between 0 and 2147483647",
                                     amount));
    });
    if (!paid) engine::logError("addGold: %d gold not stored", amount);
    return paid;
}

// ---------------------------------------------------------------------------------------
// The first-start copy

void PublicData::copyFile() {
    engine::log("PublicData  copy copy");
    if (!isFileExist(kDatabaseName)) {
        fileCopy(kDatabaseName);
        return;
    }
    // A copy that is there but is no database at all (garbage, or cut off by a crash during
    // an older copy) would fail every query for good. Keep it for inspection and start again
    // from the packaged file.
    // So is a file that lacks a table or column the game reads, holds objects the game did
    // not make (triggers, views: they would run in the game's connection) or values the game
    // cannot use (a NULL gold, a price beyond 32 bits).
    const std::string path = engine::FileUtils::getInstance().getWritablePath() + kDatabaseName;
    std::string why;
    const DatabaseFile::State state = DatabaseFile::examine(path, false, why);
    if (state != DatabaseFile::State::Unreadable) return;
    const std::string aside = DatabaseFile::setAside(path);
    if (aside.empty()) {
        engine::logError("database %s is %s and could not be moved aside", path.c_str(), why.c_str());
        return;
    }
    engine::logError("database %s is %s; moved to %s, copying the packaged one", path.c_str(), why.c_str(),
                     aside.c_str());
    fileCopy(kDatabaseName);
}

bool PublicData::isFileExist(const char* name) {
    const std::string path = engine::FileUtils::getInstance().getWritablePath() + name;
    engine::log("%s", path.c_str());
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    bool present = false;
    if (std::fseek(file, 0, SEEK_END) == 0) present = std::ftell(file) > 0;
    std::fclose(file);
    return present;
}

bool PublicData::fileCopy(const char* name) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string from = files.fullPathForFilename(name);
    const std::string to = files.getWritablePath() + name;
    engine::log("file copy: from %s to %s", from.c_str(), to.c_str());
    const std::vector<unsigned char> bytes = files.getDataFromFile(name);
    if (!engine::FileUtils::writeFileAtomically(to, bytes.data(), bytes.size())) {
        engine::logError("file copy to %s failed", to.c_str());
        return false;
    }
    return true;
}
