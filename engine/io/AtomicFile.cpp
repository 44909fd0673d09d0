// AtomicFile.cpp: exclusive create, write, fsync, rename, directory fsync.
#include "engine/io/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

// Makes the rename itself durable; a failure here does not undo a completed rename.
void syncDirectoryOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// write(2) until everything is out; EINTR is retried.
bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool AtomicFile::write(const std::string& path, const void* data, size_t size, std::string& error) {
    if (path.empty() || (!data && size > 0)) {
        error = "nothing to write to \"" + path + "\"";
        return false;
    }
    // Beside the target, so the rename stays within one file system; the pid keeps two
    // processes sharing a directory from writing the same temporary file.
    const std::string tmp = path + ".tmp-" + std::to_string(static_cast<long>(::getpid()));

    // A temporary file left by an earlier crash of a process with the same id is ours to
    // replace; anything else at that name (a directory) is not, and stops the write.
    struct stat st {};
    if (::lstat(tmp.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(tmp.c_str());
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + tmp + ": " + std::strerror(errno);
        return false;
    }

    const char* step = "write";
    bool ok = writeAll(fd, static_cast<const char*>(data), size);
    if (ok) {
        step = "sync";
        ok = ::fsync(fd) == 0;
    }
    int savedErrno = errno;
    if (::close(fd) != 0 && ok) {
        step = "close";
        ok = false;
        savedErrno = errno;
    }
    if (ok) {
        step = "rename";
        ok = std::rename(tmp.c_str(), path.c_str()) == 0;
        savedErrno = errno;
    }
    if (!ok) {
        error = "atomic write of " + path + " failed at " + step + ": " + std::strerror(savedErrno);
        ::unlink(tmp.c_str());
        return false;
    }
    syncDirectoryOf(path);
    return true;
}

}  // namespace engine
