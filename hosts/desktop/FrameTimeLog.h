// FrameTimeLog.h: --frame-times FILE, one line per frame of a window run, for finding the
// frames a player sees stall. Each line: the frame's number, the screen shown, the frame's
// time from its clock reading to its end (update, draw, present and finish, as the "slow
// frame" log counts it), those three parts, and the gap since the previous frame ended (how
// long the window showed the previous picture: the pacing wait, the window's events and the
// frame itself). Times in milliseconds; a '#' line names the columns.
#pragma once

#include <cstdio>
#include <string>

class FrameTimeLog {
public:
    FrameTimeLog() = default;
    ~FrameTimeLog();
    FrameTimeLog(const FrameTimeLog&) = delete;
    FrameTimeLog& operator=(const FrameTimeLog&) = delete;

    // Opens (truncates) `path` and writes the column line; false with `error` filled when
    // the file cannot be written.
    bool open(const std::string& path, std::string& error);
    bool isOpen() const { return file_ != nullptr; }
    // One frame. `gapMs` is negative for the first frame (nothing ended before it).
    void frame(int number, const char* screen, double frameMs, double updateMs, double drawMs, double presentMs,
               double gapMs);
    void close();

private:
    std::FILE* file_ = nullptr;
};
