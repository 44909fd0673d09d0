// TestSupport.cpp: the shared test fixtures.
#include "support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testsupport {

// Gives tests a log recorder, a scratch directory and whole-file access. The recorder and the
// directory are bound to object lifetime: construction installs or creates, destruction restores
// or removes.
LogCapture::LogCapture() {
    // The sink holds `this`, so nested captures must end in reverse order.
    previous_ = engine::setLogSink([this](engine::LogLevel, const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { engine::setLogSink(std::move(previous_)); }

bool LogCapture::contains(const std::string& text) const { return count(text) > 0; }

size_t LogCapture::count(const std::string& text) const {
    size_t n = 0;
    // Counts matching lines, not occurrences: a line holding the text twice adds one.
    for (const auto& l : lines_)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "rallyhawk-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer.
    char* made = mkdtemp(tmpl.data());
    path_ = std::string(made ? made : tmpl.c_str()) + "/";
}

TempDir::~TempDir() {
    // With an error code, a failed removal doesn't throw from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string resourcesDir() { return std::string(RALLYHAWK_RESOURCES_DIR) + "/"; }
std::string testDataDir() { return std::string(RALLYHAWK_TEST_DATA_DIR) + "/"; }

// A file that can't be opened reads as an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

}  // namespace testsupport
