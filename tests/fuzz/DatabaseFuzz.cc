// DatabaseFuzz.cc: libFuzzer target for the game's start on a damaged writable database.
//
// The input becomes the writable "rallyhawk.db"; then the game data starts, runs every query
// and update, and is deleted again. Nothing may crash, and a start must never leave a copy
// that SQLite cannot read (an unreadable one is set aside and replaced by the packaged file).
//
// Raw bytes almost never look like a database, so the first input byte picks what to build:
//   'T' hi lo ...  the packaged file cut to ((hi << 8 | lo) * 7) % size bytes, then patched
//   'P' ...        the packaged file, patched
//   anything else  the remaining bytes as they are
// A patch is a run of three-byte groups (hi, lo, value): the byte at ((hi << 8 | lo) * 7) % size
// becomes value. The "packaged" file is a small database of the game's shape built at start-up.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "data/DatabaseFile.h"
#include "data/PublicData.h"
#include "engine/io/FileUtils.h"
#include "engine/core/Log.h"

namespace {

const char* const kSchema =
    "create table config (gold integer, hat integer, clothes integer, pants integer, shoes integer,"
    " racket integer, hero integer);"
    "insert into config values (100, 0, 1, 2, 3, 1, 4);";
const char* const kItemTable =
    "create table %s (ID integer primary key, power real, speed real, handing real, price integer,"
    " lock integer, cname text, ename text);"
    "insert into %s values (1, 0.5, 1.0, 0.2, 20, 0, '草帽', 'Straw Cap');"
    "insert into %s values (2, 1.5, 2.0, 1.2, 200, 1, '棉布帽', 'Cotton Cap');"
    "insert into %s values (3, 2.5, 3.0, 2.2, 900, 1, '鸭舌帽', 'Flat Cap');";

struct Setup {
    std::string writable;
    std::string package;
    std::string base;
};

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const Setup& setup() {
    static const Setup s = [] {
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
        namespace fs = std::filesystem;
        const fs::path root = fs::temp_directory_path() / ("rallyhawk-dbfuzz-" + std::to_string(::getpid()));
        Setup out;
        out.writable = (root / "writable").string() + "/";
        out.package = (root / "package").string() + "/";
        fs::create_directories(out.writable);
        fs::create_directories(out.package);
        const std::string packaged = out.package + "rallyhawk.db";
        std::remove(packaged.c_str());
        sqlite3* db = nullptr;
        std::string sql = kSchema;
        for (const char* kind : {"hat", "clothes", "pants", "shoes", "racket"}) {
            char buffer[1024];
            std::snprintf(buffer, sizeof buffer, kItemTable, kind, kind, kind, kind);
            sql += buffer;
        }
        if (sqlite3_open(packaged.c_str(), &db) != SQLITE_OK ||
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            std::abort();
        sqlite3_close(db);
        out.base = readAll(packaged);
        engine::FileUtils::getInstance().setSearchPaths({out.package});
        engine::FileUtils::getInstance().setWritablePath(out.writable);
        static std::string cleanupRoot = root.string();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(cleanupRoot, ec);
        });
        return out;
    }();
    return s;
}

size_t offsetOf(uint8_t hi, uint8_t lo, size_t size) { return ((static_cast<size_t>(hi) << 8 | lo) * 7) % size; }

std::string buildInput(const uint8_t* data, size_t size, const std::string& base) {
    if (size == 0) return std::string();
    const uint8_t mode = data[0];
    if (mode != 'T' && mode != 'P') return std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string bytes = base;
    size_t at = 1;
    if (mode == 'T' && size >= 3) {
        bytes.resize(offsetOf(data[1], data[2], base.size()));
        at = 3;
    }
    for (; at + 3 <= size && !bytes.empty(); at += 3) bytes[offsetOf(data[at], data[at + 1], bytes.size())] = static_cast<char>(data[at + 2]);
    return bytes;
}

void exercise(PublicData* data) {
    for (int kind = -1; kind <= kEquipTypeCount; ++kind) {
        for (int item : {0, 3}) {
            data->isLock(kind, item);
            if (const EquipInfo* info = data->getEquipInfo(kind, item)) (void)info->name.size();
            data->getCheckedEquip(true, kind);
        }
        data->equipCount(kind);
    }
    data->getPlayerProperty(true);
    data->getPlayerProperty(false);
    data->setGold(data->getGold() + 1);
    data->unLock(EQUIP_HAT, 1);
    data->setCheckedEquip(true, EQUIP_RACKET, 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Setup& s = setup();
    const std::string db = s.writable + "rallyhawk.db";
    for (const std::string& leftover : {db, db + "-journal", db + ".corrupt", db + ".corrupt-journal"})
        std::remove(leftover.c_str());
    {
        const std::string bytes = buildInput(data, size, s.base);
        std::ofstream out(db, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    PublicData* game = PublicData::sharedCenter();
    if (DatabaseFile::probe(db) == DatabaseFile::State::Unreadable) std::abort();
    exercise(game);
    PublicData::deleteMe();
    return 0;
}
