// MatchRecording.h: everything needed to play one match again exactly: how it was started
// (seeds, characters, equipment, the stored values the match reads, the window size), the
// input it received, frame by frame, and checks of its state along the way and at its end.
// The match's recorder fills it (MatchRecorder); the desktop host writes and reads it as a
// replay file (docs/replay.md).
//
// Frames are the match's own: the recorder's per-frame steps since the match entered the
// stage. A frame's events come in two phases: `Pre`, what the host delivered before the frame
// (keys, touches, clicks), and `Tick`, what arrived during the frame's update (the built-in
// bot's presses).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct MatchRecording {
    enum class Phase { Pre, Tick };
    enum class Kind {
        Pad,      // player 1's pad button `button` (BUTTONTYPE) pressed (down) or released
        Power1,   // player 1's power button pressed
        Toggle,   // the control-mode toggle pressed
        Key2,     // player 2's key `button` (0 left, 1 right, 2 jump, 3 hit, 4 power) down or up
        Restart,  // the match started again (the pause screen's replay)
    };
    struct Event {
        int frame = 0;
        Phase phase = Phase::Pre;
        Kind kind = Kind::Pad;
        int button = 0;
        bool down = false;
        bool operator==(const Event& o) const {
            return frame == o.frame && phase == o.phase && kind == o.kind && button == o.button && down == o.down;
        }
    };
    // A digest of the match's state at a frame (MatchRecorder::digest).
    struct Check {
        int frame = 0;
        uint32_t digest = 0;
    };
    struct Result {
        int frame = 0;  // the frame in which the match ended
        int points1 = 0, points2 = 0;
        int rounds1 = 0, rounds2 = 0;
        int score1 = 0, score2 = 0;
        bool operator==(const Result& o) const {
            return frame == o.frame && points1 == o.points1 && points2 == o.points2 && rounds1 == o.rounds1 &&
                   rounds2 == o.rounds2 && score1 == o.score1 && score2 == o.score2;
        }
    };

    // How the random generator was seeded for the match: with `seed` at the start of the run
    // (a seeded run that started this match at once), or with `seed` as the match began.
    unsigned seed = 0;
    bool seededAtMatchStart = false;
    int user = 0, opponent = 0;            // the characters, 0 to 9
    int userEquip[6] = {0, 0, 0, 0, 0, 0};  // by EquipType; entry 5 is the character
    int computerEquip[6] = {0, 0, 0, 0, 0, 0};
    // The stored values the match reads or writes: "tutorial", "first_play", the game data's
    // score, "lastScore", "unlock1", "unlock2".
    bool tutorial = false;
    bool firstPlay = false;
    int score = 0, lastScore = 0, unlock1 = 0, unlock2 = 0;
    bool autoplay = false;
    unsigned botSeed = 1;
    bool versus = false;
    int width = 1136, height = 640;  // the window's frame in pixels

    std::vector<Event> events;
    std::vector<Check> checks;
    int frames = 0;         // frames the recording covers
    bool finished = false;  // the match ended within them; `result` holds how
    Result result;
};
