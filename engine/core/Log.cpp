// Log.cpp: the log sink and the assertion report.
#include "engine/core/Log.h"

#include <cstdio>
#include <vector>

#include "engine/core/ResourceReporter.h"

namespace engine {
namespace {

// Formats each message into one string and passes it to an installed sink or, without one, to
// standard error under the quiet and verbose switches. The state is shared by the whole process
// and takes no lock. The sink and the held lines live in function-local statics, so they are built
// on first use and static start-up code can already log. Info lines logged before the verbosity is
// decided are held, then printed or dropped by the first decision.
LogSink& sink() {
    static LogSink s;
    return s;
}
bool g_quiet = false;
bool g_verbose = false;
// Until the host says whether the log is verbose (it decides from its command line, after
// the static registrations have logged), diagnostic lines wait here.
bool g_verboseDecided = false;
std::vector<std::string>& early() {
    static std::vector<std::string> lines;
    return lines;
}
// Limits what start-up can hold back: with 256 lines waiting, further info lines are dropped, so
// the earliest ones are kept.
constexpr size_t kEarlyLines = 256;

void emit(LogLevel level, std::string line) {
    while (!line.empty() && line.back() == '\n') line.pop_back();
    // Tested before the quiet and verbose switches, so an installed sink receives every level
    // whatever those say.
    if (sink()) {
        sink()(level, line);
        return;
    }
    if (g_quiet) return;
    if (level == LogLevel::Info && !g_verbose) {
        if (!g_verboseDecided && early().size() < kEarlyLines) early().push_back(line);
        return;
    }
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
}

}  // namespace

void logv(LogLevel level, const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    // This pass only measures the text. It consumes a va_list, hence the copy: args must still be
    // unread for the second pass below.
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n < 0) return;
    // One more than n for the terminating zero that vsnprintf writes; the string built below
    // leaves it out.
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), format, args);
    emit(level, std::string(buf.data(), static_cast<size_t>(n)));
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logv(LogLevel::Info, format, args);
    va_end(args);
}

void logWarning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logv(LogLevel::Warning, format, args);
    va_end(args);
}

void logError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logv(LogLevel::Error, format, args);
    va_end(args);
}

void assertReport(const char* message, const char* source, const char* function, int line) {
    logWarning("Assert failed: %s", message ? message : "");
    logError("%s function:%s line:%d", source ? source : "", function ? function : "", line);
    ResourceReporter::report(ResourceKind::Assertion, std::string(message ? message : "") + " (" +
                                                          (source ? source : "") + " " + (function ? function : "") + ")");
}

LogSink setLogSink(LogSink s) {
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

void setLogQuiet(bool quiet) { g_quiet = quiet; }
void setLogVerbose(bool verbose) {
    g_verbose = verbose;
    // Held lines are printed only on the first decision, and only if standard error would have
    // shown them; otherwise they are discarded below.
    if (!g_verboseDecided && verbose && !g_quiet && !sink())
        for (const std::string& line : early()) std::fprintf(stderr, "%s\n", line.c_str());
    g_verboseDecided = true;
    early().clear();
    early().shrink_to_fit();
}
bool isLogVerbose() { return g_verbose; }

}  // namespace engine
