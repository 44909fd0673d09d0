// BrokenDatabaseTest.cpp: a corpus of damaged and odd database files put in place of the
// writable copy. Every start must survive every operation, and no start may leave the game
// with a copy that SQLite cannot read.
#include <climits>
#include <cmath>
#include <gtest/gtest.h>

#include "data/DatabaseFile.h"
#include "data_store/DataStoreFixture.h"

namespace {

using datastore::packagedPath;
using datastore::sqlExec;
using testsupport::readFile;
using testsupport::writeFile;

struct Sample {
    std::string what;
    std::string bytes;
};

// A deterministic generator, so a failing sample is the same on every run.
class Lcg {
public:
    explicit Lcg(uint32_t seed) : state_(seed) {}
    uint32_t next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }

private:
    uint32_t state_;
};

// A database made from SQL, read back as bytes (valid files with contents the game never ships).
std::string databaseFrom(const testsupport::TempDir& dir, const std::string& name, const std::string& sql) {
    const std::string path = dir.file(name);
    sqlExec(path, sql);
    return readFile(path);
}

std::vector<Sample> corpus(const testsupport::TempDir& scratch) {
    const std::string good = readFile(packagedPath());
    std::vector<Sample> samples;
    Lcg lcg(20240611u);
    // Cut short anywhere, as a copy interrupted by a crash would be.
    for (size_t cut : {size_t(1), size_t(15), size_t(16), size_t(99), size_t(100), size_t(101), size_t(511), size_t(512),
                       size_t(4095), size_t(4097), good.size() / 3, good.size() - 4096, good.size() - 17})
        samples.push_back({"cut at " + std::to_string(cut), good.substr(0, cut)});
    // Single flipped bytes, in the header and across the pages.
    for (int i = 0; i < 60; ++i) {
        std::string bytes = good;
        const size_t at = i < 20 ? static_cast<size_t>(i) * 5 : lcg.next() % bytes.size();
        bytes[at] = static_cast<char>(bytes[at] ^ (1 + lcg.next() % 255));
        samples.push_back({"byte flipped at " + std::to_string(at), bytes});
    }
    // Whole pages zeroed or filled with noise.
    for (size_t page = 0; page * 4096 < good.size(); ++page) {
        std::string zeroed = good, noisy = good;
        for (size_t i = page * 4096; i < (page + 1) * 4096 && i < good.size(); ++i) {
            zeroed[i] = 0;
            noisy[i] = static_cast<char>(lcg.next());
        }
        samples.push_back({"page " + std::to_string(page) + " zeroed", zeroed});
        samples.push_back({"page " + std::to_string(page) + " noise", noisy});
    }
    // A header that promises far more pages, or an impossible page size.
    std::string huge = good;
    huge[28] = huge[29] = huge[30] = huge[31] = '\x7f';
    samples.push_back({"page count huge", huge});
    std::string oddPage = good;
    oddPage[16] = '\x03';
    oddPage[17] = '\x00';
    samples.push_back({"page size 768", oddPage});
    samples.push_back({"packaged twice", good + good});
    samples.push_back({"noise", std::string(9000, '\x5a')});
    // Sound files with the wrong content: they stay, and each query does what it can.
    samples.push_back({"no tables", databaseFrom(scratch, "none.db", "create table other (x);")});
    samples.push_back({"odd values",
                       databaseFrom(scratch, "odd.db",
                                    "create table config (gold, hat, clothes, pants, shoes, racket, hero);"
                                    "insert into config values ('lots', null, x'00ff', 1e300, -1, 9999999999, 'x');"
                                    "insert into config values (1, 2, 3, 4, 5, 6, 7);"
                                    "create table hat (ID integer primary key, power, speed, handing, price, lock,"
                                    " cname, ename);"
                                    "insert into hat values (1, 'strong', null, x'0102', 1e300, 'yes', null, x'00');"
                                    "insert into hat values (2, 1e39, -1e39, 0, -5, 0, '', '');")});
    return samples;
}

// Every operation with values inside and outside the ranges the game uses.
void exerciseEverything(PublicData* data) {
    for (int kind = -1; kind <= kEquipTypeCount; ++kind) {
        for (int item : {-1, 0, 1, 23, 24, INT_MAX}) {
            data->isLock(kind, item);
            if (const EquipInfo* info = data->getEquipInfo(kind, item)) (void)info->name.size();
            data->getCheckedEquip(true, kind);
            data->getCheckedEquip(false, kind);
        }
        data->equipCount(kind);
    }
    data->getPlayerProperty(true);
    data->getPlayerProperty(false);
    data->setGold(data->getGold() + 1);
    data->unLock(EQUIP_HAT, 1);
    data->setCheckedEquip(true, EQUIP_HAT, 1);
    data->randomEquip();
}

class BrokenDatabaseTest : public datastore::DataStoreTest {};

TEST_F(BrokenDatabaseTest, EveryDamagedFileIsSurvivedAndNeverLeftUnreadable) {
    testsupport::TempDir scratch;
    const std::vector<Sample> samples = corpus(scratch);
    ASSERT_GT(samples.size(), 90u);
    size_t setAside = 0;
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.what);
        PublicData::deleteMe();
        for (const char* leftover : {"rallyhawk.db.corrupt", "rallyhawk.db-journal"}) std::remove(dir.file(leftover).c_str());
        writeFile(dbPath(), sample.bytes);
        testsupport::LogCapture log;
        PublicData* data = start();
        EXPECT_NE(DatabaseFile::probe(dbPath()), DatabaseFile::State::Unreadable);
        if (log.contains("is unreadable; moved to")) {
            ++setAside;
            EXPECT_EQ(readFile(dbPath() + ".corrupt"), sample.bytes);
            EXPECT_EQ(data->getGold(), 100);
        }
        exerciseEverything(data);
        const PublicData::PlayerProperty* totals = data->getPlayerProperty(true);
        EXPECT_FALSE(std::isnan(totals->x) || std::isnan(totals->y) || std::isnan(totals->z));
    }
    // The cuts and the broken headers at least must have been caught.
    EXPECT_GE(setAside, 13u);
}

}  // namespace
