// SceneDump.h: the automation dump: one JSON document with the frame number, the running
// scene's class, its node tree, the stored settings, the sounds started so far and the
// platform calls so far:
//   {"frame": N, "scene": CLASS, "root": NODE, "settings": {...}, "sounds": [...],
//    "platform": [...]}
#pragma once

#include <string>
#include <vector>

class SceneDump {
public:
    static std::string build(unsigned frame, const std::vector<std::string>& platformCalls);
    // Writes atomically; false (with a log line) when the file cannot be written.
    static bool write(const std::string& path, unsigned frame, const std::vector<std::string>& platformCalls);
};
