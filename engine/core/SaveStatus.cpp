// SaveStatus.cpp: the one report that progress cannot be saved.
#include "engine/core/SaveStatus.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Keeps a single failure line that is also the failure flag: empty means nothing has failed. The
// first report fills and logs it as an error, later ones only add an info line, and a reset
// re-arms the error.
std::string& shown() {
    static std::string line;
    return line;
}

}  // namespace

void SaveStatus::reportFailure(const std::string& what, const std::string& why) {
    if (!shown().empty()) {
        log("SaveStatus: %s not written either (%s)", what.c_str(), why.c_str());
        return;
    }
    shown() = "progress cannot be saved: " + what + " cannot be written (" + why +
              "). The game plays on; what you choose and win now is kept only until it ends.";
    logError("%s", shown().c_str());
}

bool SaveStatus::hasFailed() { return !shown().empty(); }

// Refers to the shared line itself, so a reset also empties what a caller still holds by
// reference.
const std::string& SaveStatus::message() { return shown(); }

void SaveStatus::reset() { shown().clear(); }

std::string SaveStatus::whyNotWritable(const std::string& dir) {
    if (dir.empty()) return "no data directory is set";
    // Creating a file in a directory takes both write and search permission on it.
    if (::access(dir.c_str(), W_OK | X_OK) == 0) return std::string();
    return std::strerror(errno);
}

}  // namespace engine
