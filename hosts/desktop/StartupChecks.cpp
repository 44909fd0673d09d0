// StartupChecks.cpp: resource tree and content checks before the window, the unwritable
// data notice, and strict mode.
#include "hosts/desktop/StartupChecks.h"

#include <cstdio>

#include "app/ContentCheck.h"
#include "engine/core/SaveStatus.h"
#include "hosts/desktop/HostOptions.h"

namespace {

// Checks content before the game starts and, in strict mode, records the first problem the engine
// reports. That record is a single string shared by the strict-mode methods, where empty means
// nothing has been reported. The report handler only stores and prints; the host has to poll
// strictFailed to end the run.
std::string& firstReport() {
    static std::string message;
    return message;
}

}  // namespace

int StartupChecks::beforeStart(const HostOptions& options, const std::string& resourcesDir,
                               const std::string& dataDir) {
    std::string problem;
    // The tree is checked first, so a wrong directory is reported as such and not as a missing
    // match file.
    if (!ContentCheck::checkResourceTree(resourcesDir, problem)) {
        std::fprintf(stderr, "rallyhawk: %s\n(--resources names the folder with the game's generated content)\n",
                     problem.c_str());
        return kContentExit;
    }
    // The renderer's test scene plays no match; everything else does (or shows the court).
    if (!options.testScene && !ContentCheck::checkMatchContent(problem)) {
        std::fprintf(stderr, "rallyhawk: %s; the game cannot be played without it\n", problem.c_str());
        return kContentExit;
    }
    // An unwritable data directory is reported but does not change the result, so the game still
    // starts.
    if (const std::string why = engine::SaveStatus::whyNotWritable(dataDir); !why.empty())
        engine::SaveStatus::reportFailure("the data directory " + dataDir, why);
    return 0;
}

void StartupChecks::enableStrict() {
    // Cleared before the handler is set, so a report from an earlier run in this process does not
    // fail the new one.
    firstReport().clear();
    engine::ResourceReporter::setHandler(&StartupChecks::onReport);
}

// The recorded message stays readable after this; only enableStrict clears it.
void StartupChecks::disableStrict() { engine::ResourceReporter::setHandler(nullptr); }

bool StartupChecks::strictFailed() { return !firstReport().empty(); }

const std::string& StartupChecks::strictMessage() { return firstReport(); }

void StartupChecks::onReport(engine::ResourceKind kind, const std::string& what) {
    // Later reports are dropped, so the message names the first cause and is printed once.
    if (!firstReport().empty()) return;
    const char* noun = engine::ResourceReporter::kindName(kind);
    if (kind == engine::ResourceKind::Assertion)
        firstReport() = std::string("an assertion failed: ") + what;
    else if (kind == engine::ResourceKind::TextureSize)
        firstReport() = std::string("a picture is over the texture size limit: ") + what;
    else
        firstReport() = std::string("missing ") + noun + " \"" + what + "\"";
    std::fprintf(stderr, "rallyhawk: strict mode: %s; stopping\n", firstReport().c_str());
}
