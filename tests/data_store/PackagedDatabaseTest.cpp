// PackagedDatabaseTest.cpp: the content of the packaged rallyhawk.db: enough items of every
// kind, bonuses and prices that climb with the item number, real names in both languages,
// the first-start save, and a build that gives the same bytes every time.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

#include "data_store/DataStoreFixture.h"

namespace {

using datastore::packagedPath;
using datastore::sqlInt;
using datastore::sqlRows;
using testsupport::readFile;

// One row of an equipment table. The kind is not a column: items() fills it in from the table it
// read, so that rows of different kinds can be told apart once they are mixed in one list. total()
// weighs the three bonuses equally and is used for comparing prices across kinds.
struct Item {
    int kind = 0;
    int id = 0;
    double power = 0, speed = 0, handing = 0;
    int price = 0;
    int lock = 0;
    std::string cname, ename;
    double total() const { return power + speed + handing; }
};

// Reads a whole table in ID order, so a list position can be checked against its ID. sqlRows gives
// each row as one text with '|' between the columns, which is split again here.
std::vector<Item> items(int kind) {
    std::vector<Item> out;
    for (const std::string& row : sqlRows(packagedPath(), std::string("select ID, power, speed, handing, price, lock, "
                                                                      "cname, ename from ") +
                                                              kEquipTypeName[kind] + " order by ID;")) {
        std::istringstream in(row);
        Item item;
        item.kind = kind;
        std::string field;
        std::vector<std::string> f;
        while (std::getline(in, field, '|')) f.push_back(field);
        // A name with a '|' in it would give nine fields, and an empty ename at the end only
        // seven, because getline finds nothing after the last separator. Such a row fails the test
        // and is left out, so the returned list can be shorter than the table.
        if (f.size() != 8) {
            ADD_FAILURE() << row;
            continue;
        }
        item.id = std::stoi(f[0]);
        item.power = std::stod(f[1]);
        item.speed = std::stod(f[2]);
        item.handing = std::stod(f[3]);
        item.price = std::stoi(f[4]);
        item.lock = std::stoi(f[5]);
        item.cname = f[6];
        item.ename = f[7];
        out.push_back(item);
    }
    return out;
}

// True if at least one byte lies outside ASCII, as every byte of a Chinese character in UTF-8
// does. Without the cast a signed char such as 0xE8 would compare as -24 and never reach 0x80.
bool hasNonAscii(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

TEST(PackagedDatabaseTest, EveryKindHasTheItemsTheGameDrawsAndPages) {
    // The computer wears up to item 22, the equipment screen pages 24; rackets up to 9.
    const size_t needed[] = {24, 24, 24, 24, 12};
    for (int kind = EQUIP_HAT; kind <= EQUIP_RACKET; ++kind) {
        SCOPED_TRACE(kEquipTypeName[kind]);
        const std::vector<Item> list = items(kind);
        // The kind is also the index into needed, so the table must stay in the order of the kind
        // constants, hat first and racket last. A table that is too short ends the whole test
        // here.
        ASSERT_GE(list.size(), needed[kind]);
        for (size_t n = 0; n < list.size(); ++n) {
            EXPECT_EQ(list[n].id, static_cast<int>(n) + 1) << "item n must be the row with ID n + 1";
            // Checks both directions: item 0 must have lock 0, and each later item a lock other
            // than 0.
            EXPECT_EQ(list[n].lock != 0, n != 0) << "only item 0 is owned at the start";
        }
    }
}

TEST(PackagedDatabaseTest, BonusesAndPricesClimbWithTheItemNumber) {
    std::vector<Item> all;
    for (int kind = EQUIP_HAT; kind <= EQUIP_RACKET; ++kind) {
        SCOPED_TRACE(kEquipTypeName[kind]);
        const std::vector<Item> list = items(kind);
        // Starts at 1 because each item is compared with the one before it. The comparisons are
        // strict, so two neighbours with an equal bonus or price fail as well.
        for (size_t n = 1; n < list.size(); ++n) {
            EXPECT_GT(list[n].power, list[n - 1].power) << n;
            EXPECT_GT(list[n].speed, list[n - 1].speed) << n;
            EXPECT_GT(list[n].handing, list[n - 1].handing) << n;
            EXPECT_GT(list[n].price, list[n - 1].price) << n;
        }
        all.insert(all.end(), list.begin(), list.end());
    }
    // Across kinds too: more bonus never costs less.
    for (const Item& a : all)
        for (const Item& b : all)
            if (a.total() < b.total() - 1e-9) {
                // Each ordered pair of items is compared, equal prices being allowed. A total of
                // 6.0 against 7.5 means the first may not cost more. The 1e-9 keeps two sums that
                // differ only by floating-point rounding from counting as different.
                EXPECT_LE(a.price, b.price) << kEquipTypeName[a.kind] << a.id << " vs " << kEquipTypeName[b.kind] << b.id;
            }
}

TEST(PackagedDatabaseTest, TheFirstUpgradesAreAffordableAfterAFewMatches) {
    const int gold = sqlInt(packagedPath(), "select gold from config;");
    // A match pays at least 75 gold; three matches must buy the next item of every kind.
    for (int kind = EQUIP_HAT; kind <= EQUIP_RACKET; ++kind) {
        const std::vector<Item> list = items(kind);
        ASSERT_GE(list.size(), 2u);
        // With 100 gold in the save, for example, the limit is 100 + 225 = 325 for item 1 of each
        // kind.
        EXPECT_LE(list[1].price, gold + 3 * 75) << kEquipTypeName[kind];
    }
    // And the best items are a long-term goal, not a few matches away.
    EXPECT_GE(items(EQUIP_SHOES).back().price, 30 * 99);
}

TEST(PackagedDatabaseTest, TheBestEquipmentStaysWithinTheAttributeBars) {
    double speed = 0, power = 0, handing = 0;
    for (int kind = EQUIP_HAT; kind <= EQUIP_RACKET; ++kind) {
        // The last item has the highest ID, and since the bonuses climb with the ID it is also the
        // strongest of its kind. Adding up these items therefore gives the largest totals a player
        // can wear. back() needs a list that is not empty.
        const Item best = items(kind).back();
        speed += best.speed;
        power += best.power;
        handing += best.handing;
    }
    // A speed sum of 80 gives 14.4 / 16 = 0.9 of the bar; the limit is reached just below 89.
    EXPECT_LE(speed * 0.18 / 16, 1.0);  // the speed bar's scale
    EXPECT_LE(power / 50, 1.0);
    // Strictly less, unlike the two bars above: a sum of exactly 50 would already bring the error
    // to zero.
    EXPECT_LT(handing, 50.0);  // the aim error (50 - handling) stays positive
}

TEST(PackagedDatabaseTest, EveryItemHasItsOwnRealNameInBothLanguages) {
    for (int kind = EQUIP_HAT; kind <= EQUIP_RACKET; ++kind) {
        SCOPED_TRACE(kEquipTypeName[kind]);
        // The sets are new for each kind, so a name must be unique within its table but may appear
        // again in another one.
        std::set<std::string> english, chinese;
        for (const Item& item : items(kind)) {
            // insert() reports false in second when the name is already in the set, which is how a
            // duplicate shows.
            EXPECT_TRUE(english.insert(item.ename).second) << item.ename;
            EXPECT_TRUE(chinese.insert(item.cname).second) << item.cname;
            EXPECT_FALSE(item.ename.empty());
            EXPECT_FALSE(hasNonAscii(item.ename)) << item.ename;
            // An empty name has already failed above but still gets here, since EXPECT goes on.
            // Index 0 of an empty string reads the terminating zero, which is not upper case. The
            // cast is needed because isupper is undefined for negative values.
            EXPECT_TRUE(std::isupper(static_cast<unsigned char>(item.ename[0]))) << item.ename;
            EXPECT_TRUE(hasNonAscii(item.cname)) << item.cname;
        }
    }
}

TEST(PackagedDatabaseTest, TheFirstStartSave) {
    // The gold is compared inside the query, so its amount can be changed without touching this
    // test. The zeros mean item 0 of each kind and character 0.
    EXPECT_EQ(sqlRows(packagedPath(), "select gold > 0, hat, clothes, pants, shoes, racket, hero from config;"),
              std::vector<std::string>{"1|0|0|0|0|0|0"});
    EXPECT_EQ(sqlRows(packagedPath(), "pragma quick_check;"), std::vector<std::string>{"ok"});
}

TEST(PackagedDatabaseTest, TheBuildGivesTheSameBytesEveryTime) {
    testsupport::TempDir dir;
    const std::string sql = std::string(RALLYHAWK_SOURCE_DIR) + "/content/db/";
    for (const char* name : {"first.db", "second.db"}) {
        // The output file comes first, then the scripts, with the schema before the data that
        // fills its tables. The quotes keep a path with spaces together as one argument.
        const std::string command = std::string("\"") + RALLYHAWK_MAKE_DATABASE + "\" \"" + dir.file(name) + "\" \"" +
                                    sql + "schema.sql\" \"" + sql + "data.sql\"";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    const std::string packaged = readFile(packagedPath());
    // Without this check, three files that all read as empty would compare as equal and the test
    // would pass.
    EXPECT_FALSE(packaged.empty());
    EXPECT_EQ(readFile(dir.file("first.db")), packaged);
    EXPECT_EQ(readFile(dir.file("second.db")), packaged);
}

TEST(PackagedDatabaseTest, AFailedBuildLeavesNoDatabaseBehind) {
    testsupport::TempDir dir;
    // The first statement is valid and the second names a table that does not exist, so the build
    // fails after it has already done some work.
    testsupport::writeFile(dir.file("bad.sql"), "create table hat (ID integer); insert into nowhere values (1);");
    // The error message is expected here, so it is kept out of the test output.
    const std::string command = std::string("\"") + RALLYHAWK_MAKE_DATABASE + "\" \"" + dir.file("out.db") + "\" \"" +
                                dir.file("bad.sql") + "\" 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_TRUE(readFile(dir.file("out.db")).empty());
    EXPECT_TRUE(readFile(dir.file("out.db.building")).empty());
}

}  // namespace
