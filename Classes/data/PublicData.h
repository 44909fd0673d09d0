// PublicData.h: the game data singleton: the equipment database, the player's progress and
// the state that the match's parts share during a rally.
//
// The database is the writable copy of the packaged "rallyhawk.db". It is copied there on
// the first start, opened when the singleton is created and stays open until deleteMe().
// Every change of gold, lock state or the player's equipment is written at once; nothing is
// cached except the last item record and the computer opponent's equipment, which lives in
// memory only. Main thread only.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "data/EquipInfo.h"
#include "data/EquipType.h"
#include "data/UnsavedChanges.h"

struct sqlite3;
struct sqlite3_stmt;

class PublicData : public engine::Ref {
public:
    // The totals of one side's equipment: x is the speed sum times 0.18 (points per frame
    // added to stepping), y the power sum, z the handling sum.
    struct PlayerProperty {
        float x = 0.f;
        float y = 0.f;
        float z = 0.f;
    };

    // The instance, created (and the database opened) on the first call.
    static PublicData* sharedCenter();
    // Unschedules and deletes the instance (closing the database); safe without one.
    static void deleteMe();

    // Set when the shuttlecock's floor contact has decided the point; hits and further
    // contacts are ignored until the next serve clears it.
    bool pointDecided = false;
    // Set from an accepted hit until it has been carried out.
    bool hitInProgress = false;
    // Character numbers whose "skill%d" atlases are loaded for the user and the computer;
    // -1 until a loading screen sets them.
    int32_t loadedSkill1 = -1;
    int32_t loadedSkill2 = -1;

    int getScore() const { return score_; }
    void setScore(int score) { score_ = score; }
    int getBackGroundIndex() const { return backGroundIndex_; }
    void setBackGroundIndex(int index) { backGroundIndex_ = index; }

    // Whether character 0 to 9 is male (picks the voice effects); false outside 0 to 9.
    bool isMan(int character) const;

    // Draws the computer opponent's equipment from the ladder progress "unlock2": five rand()
    // draws, hat, clothes, pants, shoes, racket in this order.
    void randomEquip();
    // Recomputes one side's totals over kinds 0 to 4 and returns them; the same address every
    // call, valid until the next one.
    PlayerProperty* getPlayerProperty(bool isUser);
    // That side's six items by EquipType (entry 5 is the character). The user's array is not
    // filled here: the user's equipment lives in the database.
    int32_t* getPlayerEquipment(bool isUser);

    // The user's side reads and writes the config row; the computer's side its in-memory entry.
    int getCheckedEquip(bool isUser, int kind);
    // False when the user's choice could not be stored (no database, a failed write).
    bool setCheckedEquip(bool isUser, int kind, int item);

    // Item tables, kinds 0 to 4; item is the game's 0-based number.
    int equipCount(int kind);
    // True while locked; also true when there is no database or the query fails.
    bool isLock(int kind, int item);
    void unLock(int kind, int item);
    // The shared record, overwritten by every call, or null when the item cannot be read. A
    // query that cannot be prepared closes the database for the rest of the run.
    EquipInfo* getEquipInfo(int kind, int item);

    int getGold();
    void setGold(int gold);
    // Pays `amount` gold (at least 1) into the stored gold in one transaction (runTransaction
    // below): SQLite adds it to the stored value, the sum stops at INT32_MAX. False, with a
    // log line, when there is no database or the update did not change the one config row:
    // nothing was paid then.
    bool addGold(int amount);

    // ---- Buying and equipping: one SQLite transaction each, every result checked ----------
    enum class BuyResult {
        Bought,         // the item's lock and the gold changed together
        NotEnoughGold,  // nothing changed
        AlreadyOwned,   // nothing changed (a second tap on a purchase already made)
        NoSuchItem,     // no row for the item, or a record no purchase can be made of
        Failed,         // SQLite refused a step: rolled back, nothing changed
    };
    // Buys item `item` of kind 0 to 4: its price is read from the database and taken from the
    // gold in the same transaction that clears its lock, so a crash leaves the old or the new
    // state, and the gold never goes below zero. `goldAfter` (optional) gets the stored gold
    // once the attempt is over.
    BuyResult buyEquip(int kind, int item, int* goldAfter = nullptr);
    // Equips an owned item of kind 0 to 4 for the user. False, with nothing changed, for a
    // locked or missing item or a write SQLite refused.
    bool equipItem(int kind, int item);
    // Runs `work` inside one write transaction ("begin immediate" ... "commit"). `work` returns
    // false to roll everything back. True only when `work` succeeded and the commit went
    // through; on any failure the database is as before. Not reentrant.
    bool runTransaction(const std::function<bool()>& work);
    // An update for use inside runTransaction: true when SQLite ran it and it changed exactly
    // `expectedRows` rows (any number when negative). Logs "sql:%s" first, and the error.
    bool executeChecked(const std::string& sql, int expectedRows = 1);
    // A one-row integer query for use inside runTransaction: false when it could not be run,
    // gave no row, or gave anything but an integer from `low` to `high` (read as 64 bits).
    bool queryRow(const std::string& sql, int& value, int low = INT_MIN, int high = INT_MAX);

    // First start: copies the packaged database to the writable directory unless a usable
    // copy is there. A copy SQLite cannot read as a database is moved aside and replaced.
    void copyFile();
    // Whether writable directory + name opens for reading and is not empty.
    bool isFileExist(const char* name);
    // Copies the packaged file to writable directory + name; the destination is replaced in
    // one rename, so a crash leaves either no copy or a whole one.
    bool fileCopy(const char* name);

private:
    PublicData();
    ~PublicData() override;

    // Deletes the instance at process exit if deleteMe() was never called.
    class GC {
    public:
        ~GC();
    };
    static GC gc_;
    static PublicData* instance_;

    void openDatabase();
    // Runs a one-row integer query; false when the statement could not be prepared (the
    // message is in SQLite's error). A query without a row gives 0, and so does a value that
    // is not an integer from `low` to `high` (logged as damage; `damaged` set when given).
    bool queryInt(const std::string& sql, int& value, int low, int high, bool* damaged = nullptr);
    // Column `column` of the current row as a whole 64-bit integer within [low, high]; false,
    // logged as damage, for a NULL, a text, a real or a value out of range.
    static bool readInteger(sqlite3_stmt* stmt, int column, int low, int high, int& value);
    // Runs an update at once; true when SQLite ran it. When the database refused it (a
    // read-only data directory, a full disk) that is reported once as progress that cannot
    // be saved, and the caller keeps the change in unsaved_ instead.
    bool execute(const std::string& sql);
    // Whether the config row holds exactly `value` in `column` already.
    bool storedConfigIs(const char* column, int value);
    // Whether the last statement failed because the database takes no writes.
    bool refusesWrites() const;
    // After a failed statement: when the database refused the write, remembers it for the
    // purchase code (writeRefused_) and says once that progress cannot be saved.
    void noteRefusedWrite();
    // A purchase or equipping done in memory only, while the database takes no writes (or
    // holds values the player has since changed in memory): the same rules as the
    // transaction, on what the player sees.
    BuyResult buyInMemory(int kind, int item);
    bool equipInMemory(int kind, int item);
    // Opens the packaged copy read-only when the writable one cannot be made.
    bool openPackagedCopy();

    int32_t backGroundIndex_ = 0;
    EquipInfo equipInfo_;
    int32_t userEquip_[kEquipTypeCount] = {};
    int32_t computerEquip_[kEquipTypeCount] = {};
    PlayerProperty property_;
    uint8_t male_[10] = {1, 0, 1, 1, 1, 1, 1, 0, 0, 0};
    int32_t score_ = 0;
    sqlite3* db_ = nullptr;
    bool inTransaction_ = false;
    // The player's changes that could not be written, read before the database.
    UnsavedChanges unsaved_;
    bool writeRefused_ = false;
};
