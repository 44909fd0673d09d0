// FileUtils.cpp: resource lookup along the search paths, whole-file reads, the writable
// directory and atomic writes.
#include "engine/io/FileUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"

namespace engine {
namespace {

// Search paths and the writable path are directory prefixes; "" stays "" (current dir).
std::string asDirectory(const std::string& path) {
    if (path.empty() || path.back() == '/') return path;
    return path + "/";
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    // Never destroyed: the settings are flushed from other singletons' exit code, which may
    // run after function-local statics have been torn down.
    static FileUtils* instance = new FileUtils();
    return *instance;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const auto& p : paths) addSearchPath(p);
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    const std::string dir = asDirectory(path);
    for (auto it = searchPaths_.begin(); it != searchPaths_.end(); ++it) {
        if (*it != dir) continue;
        if (!front) return;
        searchPaths_.erase(it);
        break;
    }
    if (front)
        searchPaths_.insert(searchPaths_.begin(), dir);
    else
        searchPaths_.push_back(dir);
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty() || filename.front() == '/') return filename;
    // With no search path set, names are relative to the current directory.
    if (searchPaths_.empty()) return filename;
    for (const auto& dir : searchPaths_) {
        std::string candidate = dir + filename;
        if (isRegularFile(candidate)) return candidate;
    }
    return filename;
}

bool FileUtils::isFileExist(const std::string& filename) const {
    if (filename.empty()) return false;
    return isRegularFile(fullPathForFilename(filename));
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& filename) const {
    std::vector<unsigned char> data;
    const std::string path = fullPathForFilename(filename);
    if (!isRegularFile(path)) {
        log("FileUtils: %s not found", filename.c_str());
        return data;
    }
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        logError("FileUtils: cannot open %s: %s", path.c_str(), std::strerror(errno));
        return data;
    }
    struct stat st {};
    if (::fstat(fileno(f), &st) == 0 && st.st_size > 0) data.reserve(static_cast<size_t>(st.st_size));
    // Read to the end rather than trusting the size: the file may change while we read.
    unsigned char buf[64 * 1024];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.insert(data.end(), buf, buf + n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        logError("FileUtils: cannot read %s", path.c_str());
        data.clear();
        data.shrink_to_fit();
    }
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    const std::vector<unsigned char> data = getDataFromFile(filename);
    return std::string(data.begin(), data.end());
}

void FileUtils::setWritablePath(const std::string& path) {
    // Made absolute: files there are opened by exact path, never through the search paths,
    // and must not move if the working directory changes later.
    std::string dir = path;
    if (!dir.empty() && dir.front() != '/') {
        std::error_code ec;
        const std::filesystem::path abs = std::filesystem::absolute(dir, ec);
        if (!ec) dir = abs.string();
    }
    writablePath_ = asDirectory(dir);
    // Created now so that files the game opens there directly (the database copy) can be made.
    if (!writablePath_.empty() && createDirectories(writablePath_)) removeStaleTemporaries(writablePath_);
}

bool FileUtils::writeFileAtomically(const std::string& path, const void* data, size_t size) {
    std::string error;
    if (AtomicFile::write(path, data, size, error)) return true;
    logError("FileUtils: %s", error.c_str());
    return false;
}

int FileUtils::removeStaleTemporaries(const std::string& dir) {
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return 0;
    const std::string base = asDirectory(dir);
    const long self = static_cast<long>(::getpid());
    int removed = 0;
    while (const dirent* entry = ::readdir(d)) {
        const std::string name = entry->d_name;
        const size_t mark = name.rfind(".tmp-");
        if (mark == std::string::npos || mark == 0) continue;
        const std::string digits = name.substr(mark + 5);
        if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const long pid = std::strtol(digits.c_str(), nullptr, 10);
        // Our own writes are in progress or done; a live process's are its own business.
        if (pid == self || (pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM))) continue;
        const std::string path = base + name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(path.c_str()) == 0) {
            log("FileUtils: removed %s, left by an interrupted write", path.c_str());
            ++removed;
        } else {
            logError("FileUtils: cannot remove the leftover %s: %s", path.c_str(), std::strerror(errno));
        }
    }
    ::closedir(d);
    return removed;
}

bool FileUtils::createDirectories(const std::string& path) {
    if (path.empty()) {
        logError("FileUtils: cannot create a directory with an empty name");
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (std::filesystem::is_directory(path, ec)) return true;
    logError("FileUtils: cannot create directory %s", path.c_str());
    return false;
}

std::string FileUtils::temporaryDirectory() {
    const char* tmp = std::getenv("TMPDIR");
    struct stat st {};
    if (tmp && *tmp && ::stat(tmp, &st) == 0 && S_ISDIR(st.st_mode)) return tmp;
    return "/tmp";
}

}  // namespace engine
