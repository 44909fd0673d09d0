// Log.cpp: the log sink and the assertion report.
#include "engine/Log.h"

#include <cstdio>
#include <vector>

#include "engine/ResourceReporter.h"

namespace engine {
namespace {

// Turns printf-style calls into finished lines and sends them through one exit, which hands each
// line to the installed sink or, without one, prints it to stderr. The quiet flag mutes only the
// stderr path, so a sink still receives everything. The sink sits in a function-local static, so
// it is constructed on first use.
LogSink& sink() {
    static LogSink s;
    return s;
}
bool g_quiet = false;

void emit(LogLevel level, std::string line) {
    while (!line.empty() && line.back() == '\n') line.pop_back();
    if (sink()) {
        sink()(level, line);
        return;
    }
    if (!g_quiet) std::fprintf(stderr, "%s%s\n", level == LogLevel::Error ? "error: " : "", line.c_str());
}

}  // namespace

void logv(LogLevel level, const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    // Measures the length only. Reading a va_list uses it up, so this pass takes a copy and leaves
    // args for the second.
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n < 0) return;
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

void logError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logv(LogLevel::Error, format, args);
    va_end(args);
}

void assertReport(const char* message, const char* source, const char* function, int line) {
    log("Assert failed: %s", message ? message : "");
    logError("%s function:%s line:%d", source ? source : "", function ? function : "", line);
    ResourceReporter::report(ResourceKind::Assertion, std::string(message ? message : "") + " (" +
                                                          (source ? source : "") + " " + (function ? function : "") + ")");
}

LogSink setLogSink(LogSink s) {
    // The previous sink goes back to the caller, who can reinstall it later.
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

void setLogQuiet(bool quiet) { g_quiet = quiet; }

}  // namespace engine
