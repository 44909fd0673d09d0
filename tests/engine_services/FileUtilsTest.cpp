// FileUtilsTest.cpp: resource lookup order, whole-file reads, the writable directory and
// the atomic write when the rename or the temporary file cannot be made.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/io/FileUtils.h"
#include "engine/core/Log.h"
#include "engine_services/ServicesState.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::FileUtils;
using testsupport::LogCapture;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

// Lists only the directory itself, not what lies below it. The iterator gives no fixed order, so
// the names are sorted to make them comparable with a literal list.
std::vector<std::string> entriesOf(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Changes the working directory for one test and goes back afterwards.
class WorkingDirectory {
public:
    // The old directory is stored by the initialiser before the body changes it; the other way
    // round there would be nothing to go back to.
    explicit WorkingDirectory(const std::string& dir) : previous_(fs::current_path()) { fs::current_path(dir); }
    // As a local of a test body this runs before the fixture's members are destroyed, so the
    // process has left the temporary tree by then.
    ~WorkingDirectory() { fs::current_path(previous_); }

private:
    fs::path previous_;
};

class FileUtilsTest : public ::testing::Test {
protected:
    // The same name exists in both directories with different content, so the text that is read
    // tells which directory won. The file in b/sub has no counterpart in a.
    void SetUp() override {
        fs::create_directories(tmp.file("a/sub"));
        fs::create_directories(tmp.file("b/sub"));
        writeFile(tmp.file("a/both.txt"), "from a");
        writeFile(tmp.file("b/both.txt"), "from b");
        writeFile(tmp.file("b/sub/only_b.txt"), "only b");
    }
    // One object for the whole process: search paths set by one test would still be in force in
    // the next unless they are put back or replaced.
    FileUtils& fu = FileUtils::getInstance();
    servicestest::FileUtilsState restore;
    TempDir tmp;
};

TEST_F(FileUtilsTest, FirstSearchPathThatHasTheFileWins) {
    struct Case {
        std::vector<std::string> paths;
        std::string name;
        std::string expected;  // relative to the temporary directory; "" = name unchanged
    };
    const std::string a = tmp.file("a"), b = tmp.file("b");
    const std::vector<Case> cases = {
        {{a, b}, "both.txt", "a/both.txt"},
        {{b, a}, "both.txt", "b/both.txt"},
        {{a + "/", b + "/"}, "sub/only_b.txt", "b/sub/only_b.txt"},
        {{a, b}, "missing.txt", ""},
        {{a, b}, "sub", ""},  // a directory is no resource
        {{}, "both.txt", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " with " + std::to_string(c.paths.size()) + " paths");
        // Replaces the whole list, so the rows do not build on each other. The first two rows ask
        // for the same name and must get different files, so an earlier result may not be reused
        // after the paths change.
        fu.setSearchPaths(c.paths);
        const std::string full = fu.fullPathForFilename(c.name);
        // A name that is not found comes back unchanged, not as an empty string. The result alone
        // is therefore no proof that the file exists, which is why isFileExist is checked beside
        // it.
        EXPECT_EQ(full, c.expected.empty() ? c.name : tmp.file(c.expected));
        EXPECT_EQ(fu.isFileExist(c.name), !c.expected.empty());
    }
}

TEST_F(FileUtilsTest, SearchPathsAreDirectoriesAndAddedPathsKeepOrder) {
    fu.setSearchPaths({tmp.file("b")});
    fu.addSearchPath(tmp.file("a"));
    // Paths given without a slash are stored with one. That is also what lets "a/" below be
    // recognised as the "a" added here.
    EXPECT_EQ(fu.getSearchPaths(), (std::vector<std::string>{tmp.file("b/"), tmp.file("a/")}));
    EXPECT_EQ(fu.getStringFromFile("both.txt"), "from b");

    fu.addSearchPath(tmp.file("a/"), true);  // already there: moved to the front, not doubled
    EXPECT_EQ(fu.getSearchPaths(), (std::vector<std::string>{tmp.file("a/"), tmp.file("b/")}));
    EXPECT_EQ(fu.getStringFromFile("both.txt"), "from a");
}

TEST_F(FileUtilsTest, AbsolutePathsAreTakenAsTheyAre) {
    fu.setSearchPaths({tmp.file("a")});
    // The file lies in b while only a is searched, and a has a file of the same name. Reading
    // "from b" shows that the search paths were not consulted.
    const std::string abs = tmp.file("b/both.txt");
    EXPECT_EQ(fu.fullPathForFilename(abs), abs);
    EXPECT_EQ(fu.getStringFromFile(abs), "from b");
    EXPECT_FALSE(fu.isFileExist(tmp.file("a/nothing.txt")));
}

TEST_F(FileUtilsTest, EmptySearchPathIsTheCurrentDirectory) {
    WorkingDirectory cwd(tmp.file("b"));
    // The first entry has no such file, the empty one stands for b, and a comes too late although
    // it has the file as well.
    fu.setSearchPaths({tmp.file("a/sub"), "", tmp.file("a")});
    EXPECT_EQ(fu.fullPathForFilename("both.txt"), "both.txt");
    // The path "both.txt" above is also what a failed lookup would return, so only the content
    // shows that the file was really found in the current directory.
    EXPECT_EQ(fu.getStringFromFile("both.txt"), "from b");
}

TEST_F(FileUtilsTest, WholeFileReadIsBinaryAndEmptyOnFailure) {
    std::string bytes;
    // 262151 bytes, 7 more than a round 256 KiB, so a reader working in blocks meets a short last
    // one. As 131 is odd, the pattern runs through all 256 byte values, starting with 0, where a
    // read that treats the data as a C string would stop.
    for (int i = 0; i < 256 * 1024 + 7; ++i) bytes.push_back(static_cast<char>((i * 131) & 0xFF));
    writeFile(tmp.file("a/blob.bin"), bytes);
    writeFile(tmp.file("a/empty.bin"), "");
    fu.setSearchPaths({tmp.file("a")});

    const std::vector<unsigned char> data = fu.getDataFromFile("blob.bin");
    ASSERT_EQ(data.size(), bytes.size());
    // char may be signed, so a byte of 200 could read as -56 there; the cast makes both sides
    // comparable.
    EXPECT_TRUE(std::equal(data.begin(), data.end(), bytes.begin(),
                           [](unsigned char x, char y) { return x == static_cast<unsigned char>(y); }));
    EXPECT_EQ(fu.getStringFromFile("blob.bin"), bytes);
    // An empty file and a failed read give the same empty result. A caller that must tell them
    // apart cannot do it by the size.
    EXPECT_TRUE(fu.getDataFromFile("empty.bin").empty());

    LogCapture log;
    EXPECT_TRUE(fu.getDataFromFile("missing.bin").empty());
    EXPECT_TRUE(fu.getDataFromFile(tmp.file("a/sub")).empty());  // a directory
    EXPECT_TRUE(fu.getStringFromFile("").empty());
    EXPECT_TRUE(log.contains("missing.bin"));
}

TEST_F(FileUtilsTest, WritablePathEndsWithSlashAndIsCreated) {
    EXPECT_TRUE(fu.getWritablePath().empty() || fu.getWritablePath().back() == '/');
    const std::string dir = tmp.file("save/deep/er");
    fu.setWritablePath(dir);
    EXPECT_EQ(fu.getWritablePath(), dir + "/");
    // All three missing levels are created by the one call.
    EXPECT_TRUE(fs::is_directory(dir));
    fu.setWritablePath(dir + "/");
    EXPECT_EQ(fu.getWritablePath(), dir + "/");

    // Relative: anchored at the current directory, so a resource of the same relative name
    // on the search paths can never be mistaken for the player's file.
    WorkingDirectory cwd(tmp.file("b"));
    fu.setSearchPaths({tmp.file("a")});
    fu.setWritablePath("save");
    // The relative name has become a full path below the current directory, b, and not below a,
    // which is the search path.
    EXPECT_EQ(fu.getWritablePath(), tmp.file("b/save/"));
    EXPECT_TRUE(fs::is_directory(tmp.file("b/save")));
}

TEST_F(FileUtilsTest, AtomicWriteReplacesContentAndLeavesNoTemporaryFile) {
    const std::string target = tmp.file("a/settings.xml");
    // Longer than the new content on purpose: writing over it in place without truncating would
    // leave the old tail behind.
    writeFile(target, "old content that is longer than the new one");
    const std::string fresh = "new";
    ASSERT_TRUE(FileUtils::writeFileAtomically(target, fresh.data(), fresh.size()));
    EXPECT_EQ(readFile(target), "new");
    // Zero bytes is a valid write that empties the file, not an error.
    ASSERT_TRUE(FileUtils::writeFileAtomically(target, "", 0));
    EXPECT_EQ(readFile(target), "");
    EXPECT_EQ(entriesOf(tmp.file("a")), (std::vector<std::string>{"both.txt", "settings.xml", "sub"}));
}

TEST_F(FileUtilsTest, AtomicWriteFailureKeepsTheOldStateAndCleansUp) {
    // Must match the name that the writer gives its temporary file, the target plus ".tmp-" and
    // the process id; the cases below put obstacles at exactly that path.
    const std::string tempSuffix = ".tmp-" + std::to_string(static_cast<long>(::getpid()));
    const std::string payload = "payload";

    {
        SCOPED_TRACE("the target is a directory: the rename cannot happen");
        const std::string target = tmp.file("a/sub");
        writeFile(target + "/inside.txt", "kept");
        LogCapture log;
        EXPECT_FALSE(FileUtils::writeFileAtomically(target, payload.data(), payload.size()));
        EXPECT_TRUE(fs::is_directory(target));
        EXPECT_EQ(readFile(target + "/inside.txt"), "kept");
        // By the time the rename fails the temporary file may already exist, so the listing proves
        // that it was removed again.
        EXPECT_EQ(entriesOf(tmp.file("a")), (std::vector<std::string>{"both.txt", "sub"}));
        EXPECT_TRUE(log.contains(target));
    }
    {
        SCOPED_TRACE("the temporary name is taken by a directory: nothing can be written");
        const std::string target = tmp.file("b/both.txt");
        fs::create_directory(target + tempSuffix);
        LogCapture log;
        EXPECT_FALSE(FileUtils::writeFileAtomically(target, payload.data(), payload.size()));
        EXPECT_EQ(readFile(target), "from b");
        // Cleaning up after the failure must not take away a directory that the writer did not
        // create.
        EXPECT_TRUE(fs::is_directory(target + tempSuffix));
        EXPECT_EQ(log.lines().size(), 1u);
    }
    {
        SCOPED_TRACE("a stale temporary file of an earlier crash is replaced");
        const std::string target = tmp.file("a/both.txt");
        // Carries this process's own id, as happens when an id is used again after a crash. A
        // leftover file must not block the write, unlike the directory in the case above.
        writeFile(target + tempSuffix, "torn");
        EXPECT_TRUE(FileUtils::writeFileAtomically(target, payload.data(), payload.size()));
        EXPECT_EQ(readFile(target), payload);
        EXPECT_FALSE(fs::exists(target + tempSuffix));
    }
    {
        SCOPED_TRACE("the directory does not exist");
        LogCapture log;
        EXPECT_FALSE(FileUtils::writeFileAtomically(tmp.file("none/x.xml"), payload.data(), payload.size()));
        // The writer does not create missing parent directories; it fails with a single message.
        EXPECT_FALSE(fs::exists(tmp.file("none")));
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

// Writes killed mid-way leave "<name>.tmp-<pid>"; a later start removes those whose process
// is gone and keeps a live process's own.
TEST_F(FileUtilsTest, StaleTemporaryFilesAreRemovedWhenTheWritableDirectoryIsSet) {
    // A child that exits at once supplies a process id that was real and is now free.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit leaves without running exit handlers or flushing the stdio buffers copied from the
    // parent, so the child neither repeats test output nor runs on into the test.
    if (child == 0) ::_exit(0);
    int status = 0;
    // Until it is waited for, an ended child remains as a zombie whose id still counts as in use,
    // and its files would look like those of a live process.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::string dead = std::to_string(static_cast<long>(child));
    const std::string self = std::to_string(static_cast<long>(::getpid()));
    const std::string dir = tmp.file("data/");
    fs::create_directories(dir);
    // Two files of the dead process, and five that must stay: one of this process, one of process
    // 1, which exists on a running system, one whose suffix is not a number, and two plain data
    // files.
    for (const std::string& name : std::vector<std::string>{"rallyhawk.db.tmp-" + dead, "UserDefault.xml.tmp-" + dead,
                                    "UserDefault.xml.tmp-" + self, "UserDefault.xml.tmp-1", "notes.tmp-x1",
                                    "UserDefault.xml", "rallyhawk.db"})
        writeFile(dir + name, "x");
    // Has the dead process's suffix but is a directory, and the cleanup removes files only.
    fs::create_directories(dir + "folder.tmp-" + dead);
    LogCapture log;
    // Setting the directory is what triggers the cleanup, so all the names must be in place before
    // this call.
    engine::FileUtils::getInstance().setWritablePath(dir);
    EXPECT_FALSE(fs::exists(dir + "rallyhawk.db.tmp-" + dead));
    EXPECT_FALSE(fs::exists(dir + "UserDefault.xml.tmp-" + dead));
    EXPECT_TRUE(log.contains("removed " + dir + "rallyhawk.db.tmp-" + dead + ", left by an interrupted write"));
    for (const std::string& kept : std::vector<std::string>{"UserDefault.xml.tmp-" + self, "UserDefault.xml.tmp-1",
                                                            "notes.tmp-x1", "UserDefault.xml", "rallyhawk.db",
                                                            "folder.tmp-" + dead})
        EXPECT_TRUE(fs::exists(dir + kept)) << kept;
}

}  // namespace
