// TestSupport.h: small fixtures shared by the test programs: a captured log, a temporary
// directory that cleans up after itself, and paths to the generated resources.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace testsupport {

// Captures every log line while alive; restores the previous sink afterwards.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // True when some captured line contains the text.
    bool contains(const std::string& text) const;
    size_t count(const std::string& text) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    engine::LogSink previous_;
};

// A fresh directory under the system's temporary directory, removed with its contents.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // Ends with '/'.
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

std::string resourcesDir();
std::string testDataDir();
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& content);

}  // namespace testsupport
