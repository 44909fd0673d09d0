// GameLaunch.h: the one way into the game for every host. A host sets up its services (files,
// language, platform activity, renderer, sound), makes the GameApp, and then starts what its
// player asked for through these calls: the menus (GameApp's own first scene), a match of two
// characters (against the computer, played by the bot, or by two people), the court without
// rules, the skill showcase of the contact sheet, and the recording or replay of matches.
// Hosts include nothing of the game's screens or match; what they need of them is here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "match/MatchRecorderSetup.h"
#include "match/MatchRecording.h"

class GameLaunch {
public:
    // --- the run's random numbers (GameRandom: the game's own generator, in streams) ---
    // A seeded run: every stream starts from `seed`, and where the rules seed again "with the
    // current time" (the character selection each time it is built, an unseeded recorded
    // match) the seed is `seed` again, so the run repeats exactly.
    static void seedRun(unsigned seed);
    // An unseeded run: the streams start from, and the rules' later seedings take, what
    // `clock` gives at that moment (the host's clock).
    static void seedFromClock(std::function<unsigned()> clock);

    // --- what the run shows first (the menus need no call: GameApp starts them) ---
    struct Match {
        int user = 0;            // the player's character, 0 to 9
        int opponent = 1;        // the other side's character, 0 to 9
        bool autoplay = false;   // the built-in bot plays the player's side
        unsigned botSeed = 1;    // the seed of the bot's own choices
        bool versus = false;     // a person plays the other side
    };
    // Replaces the running scene with the match; false (logged) for a character out of range.
    static bool startMatch(const Match& match);
    // Whether the main menu is on the stage (the running scene holds it).
    static bool mainMenuShowing();
    // Whether the running scene's match has ended (false when no match runs).
    static bool isMatchOver();
    // The gold in the saved game, as the screens show it (opens the saved data if needed).
    static int storedGold();
    // The court with both dressed figures and no rules (`showBodies` outlines the bodies).
    static bool startCourt(bool showBodies);

    // --- the skill showcase (the contact sheet of the ten skills) ---
    static constexpr int kSkillCount = 10;
    // A match of the character of `skill` whose skill strikes at the first serve.
    static bool startSkillShowcase(int skill);
    // Whether the running scene is the showcase of `skill` caught mid-animation.
    static bool skillShowcaseReady(int skill);
    static const char* skillName(int skill);

    // --- recording and replaying matches ---
    // The largest progress score the settings keep ("score"); a recording's stored values
    // keep the settings' ranges.
    static int maxStoredScore();
    using RecorderMode = ::RecorderMode;
    using Recorder = ::RecorderSetup;
    using ReplayOutcome = ::ReplayOutcome;
    static void configureRecorder(Recorder recorder);
    static ReplayOutcome replayOutcome();
    // The player left a replay before its end: it stops there, with no verdict on the rest.
    static void stopReplay();
    // The host's two calls per frame: before it delivers the frame's input, and just before
    // the frame's update.
    static void beforeFrame();
    static void frameStarts();

    // --- online matches (the host plays the network; the game sees two players' keys) ---
    // One side's player: its character and what it wears (hat, clothes, trousers, shoes,
    // racket).
    struct Player {
        int character = 0;
        int equip[5] = {0, 0, 0, 0, 0};
    };
    // The player of the saved game (the chosen character and equipment).
    static Player savedPlayer();
    // The match of two players both sides of an online match play, in the data directory the
    // run uses now, through the match's loading screen: `left` is player 1, `right` player 2,
    // each as it wears; the stored score and first-play tip as given. False (logged) for a
    // character out of range.
    static bool startOnlineMatch(const Player& left, const Player& right, int score, bool firstPlay);
    // The joining side's choice of its player: the character selection and equipment screens
    // as in a match against the computer (its own saved game: characters unlocked, items owned,
    // gold), with the other side's character `other` fixed. The equipment screen's play button
    // hands the player chosen (character and what it wears) to `chosen` instead of starting a
    // match; leaving the selection goes back to the main menu as always.
    static void startOnlineChoice(int other, std::function<void(const Player&)> chosen);
    // Forgets a choice asked for and not made (its caller is going).
    static void stopOnlineChoice();
    // What the host needs to know of the running match, frame by frame.
    struct MatchState {
        bool present = false;      // a match is on the stage, with its recorder
        int frame = 0;             // the match's frames run so far (the replay's frames)
        bool over = false;
        int rounds1 = 0, rounds2 = 0;
        bool pauseScreen = false;  // the pause screen stands over it
    };
    static MatchState matchState();
    // The newest state check of the recording (the replay's check): false before the first.
    static bool latestCheck(int& frame, uint32_t& digest);
    // Whether a finger or click at (x, y), window pixels, lands on the match's pause button
    // (the one touch of the court that does not play the match).
    static bool pauseButtonAt(float x, float y);
    // Opens the pause screen, as the pause button does (when the match lets it).
    static void openPauseScreen();
    // Takes the restart off the pause screen that stands now (it would restart one side only).
    static void withoutRestart();
    // The unattended player of `side` (1 or 2) for the matches from now on; 0 removes it.
    static void setKeyBot(int side, unsigned seed);
    // Its keys for the running match as it stands (bits: 1 left, 2 right, 4 jump, 8 hit,
    // 16 power); 0 without a bot or a match.
    static uint8_t keyBotKeys();
    // Adds gold to the saved game; false when the saved data refused it. `total` receives the
    // gold held then.
    static bool payGold(int amount, int& total);
    // Ends the game data of the run (the next use opens the data directory set then).
    static void closeGameData();
};
