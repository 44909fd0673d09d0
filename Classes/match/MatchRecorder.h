// MatchRecorder.h: records a match's input frame by frame, or plays a recording back into the
// match, and checks along the way that the match runs as it did.
//
// The host configures it once (configure) before any match is built. Each match then takes
// part in three places: its construction calls matchStarting() first (which seeds the random
// generator and, when replaying, puts back the stored values and the equipment of both
// sides), its initialisation adds the recorder node as its last child (so its per-frame
// step runs just before the built-in bot's), and its input entry points note what they
// receive (note). The host calls beforeFrame() at the top of each frame, before it delivers
// the frame's input, and frameStarts() just before the frame's update.
//
// A recording covers one match: the first match of the run when replaying; every match of
// the run when recording (each one is handed to the host when it ends, or when it is left
// unfinished).
//
// Replaying, the recorder presses what the recording says at the same point of the same
// frame, compares a digest of the match's state every kCheckEvery frames and the result at
// the end, and reports the first frame at which the match went another way.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/nodes/Node.h"
#include "match/MatchRecording.h"

class GameScene;

class MatchRecorder : public engine::Node {
public:
    enum class Mode { Off, Record, Replay };
    static constexpr int kCheckEvery = 10;

    struct Setup {
        Mode mode = Mode::Off;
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
    struct Outcome {
        bool started = false;
        bool ended = false;     // the match ended, or the recording's frames ran out
        bool diverged = false;  // the match went another way than recorded
        int frame = -1;         // the first frame that differed
        std::string message;    // one line saying so, or what the match ended with
    };

    static void configure(Setup setup);
    static const Setup& setup();
    static bool isRecording();
    static bool isReplaying();
    static const Outcome& outcome();
    // Replay: the player left before the end (the window closed, the Back key): the replay
    // ends there without a verdict on the rest of the recording. Nothing once it has ended.
    static void stopReplay();

    // The first step of a match's construction (see above).
    static void matchStarting();
    // The recorder of `match`, null when recording and replaying are off.
    static MatchRecorder* create(GameScene* match);
    // The recorder of the match on the stage, null if none.
    static MatchRecorder* current();

    // The host's two calls per frame.
    static void beforeFrame();
    static void frameStarts();

    // An input the match received; ignored unless recording.
    static void note(MatchRecording::Kind kind, int button = 0, bool down = true);

    // A digest of the state a replay must repeat: points, rounds, scores, serve state, power
    // meters and the bodies of both figures and of the shuttlecock.
    static uint32_t digest(GameScene* match);

    const char* className() const override { return "MatchRecorder"; }
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    int getFrame() const { return frame_; }
    // The newest state check taken while recording (frame 0 before the first): the one
    // the replay file keeps, so other checks of the same match (online play) can be
    // compared with it.
    MatchRecording::Check latestCheck() const {
        return recording_.checks.empty() ? MatchRecording::Check() : recording_.checks.back();
    }

private:
    MatchRecorder() = default;
    ~MatchRecorder() override;
    // Replay: applies the events of the cursor that belong to this phase and frame.
    void applyEvents(MatchRecording::Phase phase);
    void apply(const MatchRecording::Event& event);
    void divergeAt(int frame, const std::string& message);
    void finishRecording();
    void endReplay();
    // Made under an earlier configuration (configure was called since).
    bool isStale() const;

    GameScene* match_ = nullptr;
    int frame_ = 0;
    MatchRecording recording_;  // Record: what is being written
    size_t eventCursor_ = 0;    // Replay: the next event and check
    size_t checkCursor_ = 0;
    bool handedOver_ = false;
    unsigned generation_ = 0;
};
