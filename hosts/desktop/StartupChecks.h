// StartupChecks.h: what the desktop host makes sure of before it opens a window, and the
// strict mode that turns the engine's missing-resource reports into the end of the run.
//
// Before the game starts: the resource tree must be the game's (the directory and its key
// files), the content a match cannot run without must read (the body shape file, the match
// atlases), and a data directory that cannot be written is said once (the game plays on
// and keeps the player's choices in memory). A failed content check ends the run with a
// message naming the file and exit status kContentExit, before any window opens.
#pragma once

#include <string>

#include "engine/core/ResourceReporter.h"

struct HostOptions;

class StartupChecks {
public:
    // Exit status of a run stopped by missing or broken content (as sysexits' EX_NOINPUT).
    static constexpr int kContentExit = 66;
    // Exit status of a strict run stopped by a report (as sysexits' EX_SOFTWARE).
    static constexpr int kStrictExit = 70;

    // Runs the checks for the options' run; 0 when the game may start, else the exit status
    // (the message has been printed). The engine's search paths and writable directory
    // must be set already.
    static int beforeStart(const HostOptions& options, const std::string& resourcesDir, const std::string& dataDir);

    // Strict mode: the first report of a missing resource or an assertion is printed and
    // remembered; the host's loops end the run after the frame in which it came.
    static void enableStrict();
    static void disableStrict();
    static bool strictFailed();
    static const std::string& strictMessage();

private:
    StartupChecks() = delete;
    static void onReport(engine::ResourceKind kind, const std::string& what);
};
