// DataDirectoryLock.cpp: the advisory lock on the data directory.
#include "hosts/desktop/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

DataDirectoryLock::~DataDirectoryLock() { release(); }

void DataDirectoryLock::release() {
    if (fd_ >= 0) ::close(fd_);  // closing the only descriptor drops the lock
    fd_ = -1;
}

DataDirectoryLock::Result DataDirectoryLock::acquire(const std::string& dir) {
    release();
    holder_ = 0;
    std::string path = dir;
    if (!path.empty() && path.back() != '/') path += '/';
    path += fileName();
    // Never through a link planted in the directory, never inherited by a child process.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return Result::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool busy = errno == EWOULDBLOCK;
        char text[32] = {};
        const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
        if (n > 0) holder_ = std::atoi(text);
        ::close(fd);
        return busy ? Result::Busy : Result::Unavailable;
    }
    // Ours: say who holds it (the old owner's id, if any, is stale).
    const std::string pid = std::to_string(static_cast<long>(::getpid())) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
        (void)written;  // the id is only for the message; the lock is what counts
    }
    fd_ = fd;
    return Result::Owned;
}
