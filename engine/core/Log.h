// Log.h: the engine's log and its assertion report.
//
// Every line goes to a sink, whatever its level: tests and the scene inspector read the
// game's diagnostic lines there. The default sink writes to standard error: warnings and
// errors always, the diagnostic (info) lines only when the log is verbose. Hosts may
// silence the log or send it to a file, tests capture it. An assertion report never stops the
// program: it logs "Assert failed: <message>" followed by an error-level line
// "<source> function:<function> line:<line>" and the caller carries on.
#pragma once

#include <cstdarg>
#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, const std::string& line)>;

// printf-style log line; a trailing newline in the format is not doubled.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logv(LogLevel level, const char* format, va_list args);

// The assertion report: message, then the source path, function and line.
void assertReport(const char* message, const char* source, const char* function, int line);

// Replaces the sink (an empty function restores standard error); returns the previous one.
LogSink setLogSink(LogSink sink);
// Silences or restores the default sink's output.
void setLogQuiet(bool quiet);
// Whether the default sink also prints the diagnostic (info) lines (off by default). The
// first call decides for the lines logged before it too (static start-up): they are held
// back until then and printed if the log is verbose.
void setLogVerbose(bool verbose);
bool isLogVerbose();

}  // namespace engine

// Reports a failed condition with the game's source path (a literal such as
// "Classes/Shared/Tools") and the enclosing function; evaluates to the condition.
#define ENGINE_ASSERT(cond, source, message) \
    ((cond) ? true : (::engine::assertReport((message), (source), __func__, __LINE__), false))
