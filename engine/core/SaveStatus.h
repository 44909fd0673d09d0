// SaveStatus.h: whether what the player does can be kept, said once and plainly.
//
// The stored settings and the game's own saved data report here when a write fails (a
// read-only or full data directory). The first report logs one error line that says what
// could not be saved and why, and that the game plays on with what the player chose kept in
// memory until it ends; later reports are logged quietly. Hosts may read the state to show
// it; tests reset it.
#pragma once

#include <string>

namespace engine {

class SaveStatus {
public:
    // `what` is the file or directory that could not be written, `why` the cause.
    static void reportFailure(const std::string& what, const std::string& why);
    static bool hasFailed();
    // The one line that was shown ("" before any failure).
    static const std::string& message();
    // Forgets the failure (a new start).
    static void reset();

    // Why `dir` cannot take new files: "" when it can, else the system's reason.
    static std::string whyNotWritable(const std::string& dir);

private:
    SaveStatus() = delete;
};

}  // namespace engine
