// FrameTimeLog.cpp: the per-frame time file of a window run.
#include "hosts/desktop/FrameTimeLog.h"

#include <cerrno>
#include <cstring>

FrameTimeLog::~FrameTimeLog() { close(); }

bool FrameTimeLog::open(const std::string& path, std::string& error) {
    close();
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = "cannot write the frame times to " + path + ": " + std::strerror(errno);
        return false;
    }
    // A line at a time, so a watcher reading the file sees each frame as it ends.
    std::setvbuf(file_, nullptr, _IOLBF, 1 << 12);
    std::fputs("# frame screen frame_ms update_ms draw_ms present_ms gap_ms\n", file_);
    return true;
}

void FrameTimeLog::frame(int number, const char* screen, double frameMs, double updateMs, double drawMs,
                         double presentMs, double gapMs) {
    if (!file_) return;
    std::fprintf(file_, "%d %s %.2f %.2f %.2f %.2f %.2f\n", number, screen && *screen ? screen : "-", frameMs,
                 updateMs, drawMs, presentMs, gapMs);
}

void FrameTimeLog::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}
