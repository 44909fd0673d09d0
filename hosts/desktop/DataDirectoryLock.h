// DataDirectoryLock.h: one game at a time on a data directory.
//
// Two games sharing a data directory would each rewrite the settings from their own memory
// and play with each other's stored choices, so progress went back silently. The game that
// starts first takes an advisory lock (flock) on "rallyhawk.lock" in the directory and holds
// it for the life of its process; the system lets it go when the process ends however it
// ends, so a crash never leaves a stale lock. The file holds the owner's process id, for the
// message a second start gives.
#pragma once

#include <string>

class DataDirectoryLock {
public:
    enum class Result {
        Owned,        // this process holds the directory
        Busy,         // another process holds it
        Unavailable,  // no lock file can be made (a read-only directory): nothing is saved there
    };

    DataDirectoryLock() = default;
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

    static const char* fileName() { return "rallyhawk.lock"; }

    // Tries once, without waiting. On Busy, holderPid() is the owner's id as its file says
    // (0 when unknown).
    Result acquire(const std::string& dir);
    int holderPid() const { return holder_; }
    // Lets go of the directory (also done by the destructor and by the process's end).
    void release();

private:
    int fd_ = -1;
    int holder_ = 0;
};
