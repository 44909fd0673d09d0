// DatabaseCopyTest.cpp: the first-start copy of the packaged database, and what a start does
// with a writable copy that is empty, cut short, garbage or of the wrong shape.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

#include "data/DatabaseFile.h"
#include "engine/core/SaveStatus.h"
#include "data_store/DataStoreFixture.h"

namespace {

namespace fs = std::filesystem;
using datastore::packagedPath;
using datastore::sqlExec;
using datastore::sqlInt;
using testsupport::LogCapture;
using testsupport::readFile;
using testsupport::writeFile;

class DatabaseCopyTest : public datastore::DataStoreTest {
protected:
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The game works as on a first start: the packaged catalogue and starting gold.
    void expectFreshGame(PublicData* data) {
        EXPECT_EQ(data->getGold(), 100);
        EXPECT_EQ(data->equipCount(EQUIP_HAT), 24);
        EXPECT_EQ(data->equipCount(EQUIP_RACKET), 12);
        EXPECT_FALSE(data->isLock(EQUIP_SHOES, 0));
        EXPECT_TRUE(data->isLock(EQUIP_SHOES, 1));
        const EquipInfo* info = data->getEquipInfo(EQUIP_HAT, 0);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->name, "Straw Cap");
    }
};

TEST_F(DatabaseCopyTest, FirstStartCopiesThePackagedFileByteForByteAndLeavesNoTemporaryFile) {
    LogCapture log;
    PublicData* data = start();
    EXPECT_EQ(readFile(dbPath()), readFile(packagedPath()));
    EXPECT_TRUE(log.contains("PublicData  copy copy"));
    EXPECT_TRUE(log.contains("file copy: from " + packagedPath() + " to " + dbPath()));
    EXPECT_EQ(entries(), std::vector<std::string>{"rallyhawk.db"});
    expectFreshGame(data);
}

TEST_F(DatabaseCopyTest, AZeroSizeCopyCountsAsAbsentAndIsReplaced) {
    writeFile(dbPath(), "");
    LogCapture log;
    expectFreshGame(start());
    EXPECT_TRUE(log.contains("file copy: from"));
    EXPECT_EQ(readFile(dbPath()), readFile(packagedPath()));
}

TEST_F(DatabaseCopyTest, AnExistingCopyIsNeverReplacedByThePackagedOne) {
    start();
    PublicData::deleteMe();
    sqlExec(dbPath(), "update config set gold = 777; update hat set lock = 0 where ID = 3;");
    LogCapture log;
    PublicData* data = start();
    EXPECT_FALSE(log.contains("file copy: from"));
    EXPECT_EQ(data->getGold(), 777);
    EXPECT_FALSE(data->isLock(EQUIP_HAT, 2));
}

// Copies that SQLite cannot read: the bytes of an interrupted copy, or not a database at all.
TEST_F(DatabaseCopyTest, AnUnreadableCopyIsSetAsideAndReplaced) {
    const std::string packaged = readFile(packagedPath());
    ASSERT_GT(packaged.size(), 8192u);
    std::string garbage(5000, '\0');
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 7919 + 13) % 251);
    std::string zeroedHeader = packaged;
    std::fill(zeroedHeader.begin(), zeroedHeader.begin() + 100, '\0');
    const struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"one byte", packaged.substr(0, 1)},
        {"header only", packaged.substr(0, 100)},
        {"first page", packaged.substr(0, 4096)},
        {"half", packaged.substr(0, packaged.size() / 2)},
        {"all but the last byte", packaged.substr(0, packaged.size() - 1)},
        {"garbage", garbage},
        {"zeroed header", zeroedHeader},
        {"text file", "gold=100\nhat=0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PublicData::deleteMe();
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        writeFile(dbPath(), c.bytes);
        // A journal beside the broken file belongs to it and must not be played onto the new copy.
        writeFile(dbPath() + "-journal", "journal of the broken file");
        LogCapture log;
        PublicData* data = start();
        EXPECT_TRUE(log.contains("is unreadable; moved to " + dbPath() + ".corrupt"));
        EXPECT_EQ(readFile(dbPath() + ".corrupt"), c.bytes);
        EXPECT_EQ(readFile(dbPath()), packaged);
        EXPECT_FALSE(fs::exists(dbPath() + "-journal"));
        expectFreshGame(data);
    }
}

// A copy that cannot be finished leaves no part of the file behind, so the next start copies
// again instead of opening a torn database for good.
TEST_F(DatabaseCopyTest, ACopyThatFailsMidwayLeavesNoTornFile) {
    // The copy goes through a temporary file beside the target; a directory in its place
    // makes the copy fail after the source has been read.
    const std::string blocker = dbPath() + ".tmp-" + std::to_string(static_cast<long>(::getpid()));
    fs::create_directories(blocker);
    LogCapture log;
    PublicData* data = start();
    EXPECT_TRUE(log.contains("file copy to " + dbPath() + " failed"));
    EXPECT_TRUE(!fs::exists(dbPath()) || fs::file_size(dbPath()) == 0);
    // The run plays from the packaged copy, read-only, and says that nothing can be saved.
    EXPECT_EQ(data->getGold(), 100);
    EXPECT_TRUE(engine::SaveStatus::hasFailed());

    fs::remove_all(blocker);
    expectFreshGame(start());
    EXPECT_EQ(readFile(dbPath()), readFile(packagedPath()));
}

TEST_F(DatabaseCopyTest, ASecondBrokenCopyDoesNotOverwriteTheFirstOneSetAside) {
    writeFile(dbPath(), "first broken copy, long enough to be mistaken for nothing");
    start();
    PublicData::deleteMe();
    writeFile(dbPath(), "second broken copy");
    expectFreshGame(start());
    EXPECT_EQ(readFile(dbPath() + ".corrupt"), "first broken copy, long enough to be mistaken for nothing");
    EXPECT_EQ(readFile(dbPath() + ".corrupt.1"), "second broken copy");
}

// A copy left with a hot journal by a crash during an update is a sound database: SQLite rolls
// the journal back, and nothing is set aside.
TEST_F(DatabaseCopyTest, ACopyWithAHotJournalIsRolledBackNotSetAside) {
    const std::string source = dir.file("source.db");
    fs::copy_file(packagedPath(), source);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(source.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA cache_size = 1; BEGIN; update config set gold = 999; "
                               "update hat set cname = hex(randomblob(300)), ename = hex(randomblob(300));",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The state a crash leaves: database pages already overwritten, the journal still there.
    ASSERT_TRUE(fs::exists(source + "-journal"));
    fs::copy_file(source, dbPath());
    fs::copy_file(source + "-journal", dbPath() + "-journal");
    sqlite3_close(db);  // rolls the source back; the copies keep the crash state
    ASSERT_NE(readFile(dbPath()), readFile(packagedPath())) << "the update never reached the database file";

    LogCapture log;
    PublicData* data = start();
    EXPECT_FALSE(log.contains("unreadable"));
    EXPECT_FALSE(fs::exists(dbPath() + ".corrupt"));
    expectFreshGame(data);
    EXPECT_FALSE(fs::exists(dbPath() + "-journal"));
}

// A real database that lacks a table or column the game reads fails those queries for good,
// like garbage: it is kept aside, replaced by the packaged copy, and reported.
TEST_F(DatabaseCopyTest, ACopyThatOpensButLacksATableOrColumnIsSetAsideAndReplaced) {
    struct Case {
        const char* sql;
        const char* missing;
    };
    const Case cases[] = {
        {"create table config (gold integer); insert into config values (55);", "no such table: hat"},
        {"create table other (x integer);", "no such table"},
        {nullptr, "no such column: handing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        PublicData::deleteMe();
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        if (c.sql) {
            sqlExec(dbPath(), c.sql);
        } else {
            fs::copy_file(packagedPath(), dbPath());
            sqlExec(dbPath(), "alter table shoes rename column handing to handling;");
        }
        const std::string before = readFile(dbPath());
        LogCapture log;
        PublicData* data = start();
        EXPECT_TRUE(log.contains("database " + dbPath() + " is incomplete ("));
        EXPECT_TRUE(log.contains(c.missing));
        ASSERT_TRUE(fs::exists(dbPath() + ".corrupt"));
        EXPECT_EQ(readFile(dbPath() + ".corrupt"), before);
        expectFreshGame(data);
        EXPECT_FALSE(log.contains("can't open statement"));
    }
}

// Without the packaged file the copy is an empty database; it counts as absent next time.
TEST_F(DatabaseCopyTest, AMissingPackagedFileGivesAnEmptyDatabaseThatALaterStartReplaces) {
    testsupport::TempDir emptyResources;
    engine::FileUtils::getInstance().setSearchPaths({emptyResources.path()});
    PublicData* data = start();
    ASSERT_TRUE(fs::exists(dbPath()));
    EXPECT_EQ(fs::file_size(dbPath()), 0u);
    EXPECT_EQ(data->getGold(), 0);
    EXPECT_EQ(data->equipCount(EQUIP_HAT), 0);
    EXPECT_TRUE(data->isLock(EQUIP_HAT, 0));
    EXPECT_EQ(data->getEquipInfo(EQUIP_HAT, 0), nullptr);

    engine::FileUtils::getInstance().setSearchPaths({testsupport::resourcesDir()});
    expectFreshGame(start());
}

TEST_F(DatabaseCopyTest, ProbeTellsSoundDamagedAndUnknownFilesApart) {
    using State = DatabaseFile::State;
    fs::copy_file(packagedPath(), dir.file("sound.db"));
    const std::string packaged = readFile(packagedPath());
    writeFile(dir.file("cut.db"), packaged.substr(0, packaged.size() - 4096));
    writeFile(dir.file("empty.db"), "");
    EXPECT_EQ(DatabaseFile::probe(dir.file("sound.db")), State::Readable);
    EXPECT_EQ(DatabaseFile::probe(dir.file("cut.db")), State::Unreadable);
    EXPECT_EQ(DatabaseFile::probe(dir.file("empty.db")), State::Readable);
    EXPECT_EQ(DatabaseFile::probe(dir.file("missing.db")), State::Unknown);
    EXPECT_FALSE(fs::exists(dir.file("missing.db")));
}

}  // namespace
