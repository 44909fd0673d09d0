// ToolOptions.h: the content tool's command line, checked before anything is drawn.
#pragma once

#include <string>

class ToolOptions {
public:
    enum class Outcome { Run, Help, Error };

    std::string manifest, outDir, latinFont, cjkFont, stamp, contactSheet;
    int threads = 3;

    // Reads argv[1..]; on Error `error` says which word is wrong and why.
    Outcome parse(int argc, const char* const* argv, std::string& error);
    static std::string usage(const std::string& program);

    static constexpr int kMaxThreads = 64;
};
