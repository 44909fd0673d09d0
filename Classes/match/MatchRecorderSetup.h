// MatchRecorderSetup.h: how a run records or replays its matches, and what a replay came to:
// the plain data a host hands the match's recorder (through GameLaunch) and reads back.
#pragma once

#include <functional>
#include <string>

#include "match/MatchRecording.h"

enum class RecorderMode { Off, Record, Replay };

struct RecorderSetup {
    RecorderMode mode = RecorderMode::Off;
    // Record: how the run was seeded, and whether its first match starts at once (no
    // menus between the seeding and the match, so the run's seed is the match's).
    bool runSeeded = false;
    unsigned runSeed = 0;
    bool directStart = false;
    bool autoplay = false;
    unsigned botSeed = 1;
    bool versus = false;
    // Replay: the recording to play.
    MatchRecording replay;
    // Record: called with each match's recording when it ends or is left.
    std::function<void(const MatchRecording&)> onRecorded;
};

// What a replay came to.
struct ReplayOutcome {
    bool started = false;
    bool ended = false;     // the match ended, or the recording's frames ran out
    bool diverged = false;  // the match went another way than recorded
    int frame = -1;         // the first frame that differed
    std::string message;    // one line saying so, or what the match ended with
};
