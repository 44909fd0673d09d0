// OnlinePlay.h: one online match as the desktop host runs it: the handshake that agrees on
// the match, then, frame by frame, the delay-based lockstep that feeds both players' keys to
// the game in step on both machines, the state checks, pause, and every way the match can
// end (played out, the two games apart, the other side gone, silent or refused).
//
// The game itself sees nothing of the network: the hosting game's player is player 1, the
// joining game's player 2, as in a match of two players at one screen, and both games press
// both players' keys at the same point of the same frame. The host's loop calls, around
// every frame of its own:
//
//   beforeFrame()   the network is read; the frame may run (true) once both players' keys
//                   for the match's next frame are in, and they are pressed then
//   afterFrame()    the state check of the frame, the messages to send
//
// The local player's keys come in through key() (the input mapper's tap) or the bot.
//
// The guest's player is agreed after the Welcome: at once (the command line's or the saved
// character), or once its player has chosen on its own selection screen (choose()). The
// host waits for that choice before its match begins, and says what was chosen.
#pragma once

#include <chrono>
#include <functional>
#include <limits>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/input/GameKey.h"
#include "hosts/desktop/online/Lockstep.h"
#include "hosts/desktop/online/OnlineLink.h"
#include "hosts/desktop/online/OnlineMessage.h"

class OnlinePlay {
public:
    struct Setup {
        bool hosting = false;
        std::string address;  // guest: where the host is
        uint16_t port = OnlineLink::kDefaultPort;
        // What this game is, for the handshake.
        std::string gameVersion;
        uint64_t contentHash = 0;
        int replayFormat = 0;
        // This side's player: character and equipment. A guest that chooses later sends it
        // with choose() instead.
        OnlineMessage::Side mine;
        bool chooseLater = false;
        // Host: the match's seed and the frame whose design resolution both play at.
        uint32_t seed = 0;
        int frameWidth = 1136, frameHeight = 640;
        // How long to wait for the other game to come (host) or answer (guest), seconds.
        double waitSeconds = 60.0;
        // Host: how long the guest may take to choose its player, seconds.
        double choiceSeconds = 180.0;
        // Host: how long the other player's choice is shown before the match, milliseconds.
        double showChoiceMs = 0.0;
        // Called every few milliseconds while waiting for the other side; false gives up
        // (a window being closed, Cancel).
        std::function<bool()> keepWaiting;
        // Told what the wait is for now, in a line for the player ("... joined: choosing").
        std::function<void(const std::string&)> say;
        // Host: answer games looking for one on the local network while waiting.
        bool answerLan = true;
        // The bot plays this side.
        bool bot = false;
        unsigned botSeed = 1;
    };
    enum class Ending {
        None,
        Finished,   // the match was played to its end
        Apart,      // the state checks of a frame differed
        OtherLeft,  // the other game left or closed the connection
        Silent,     // nothing from the other game for kSilenceMs
        LocalLeft,  // this side left the match before its end
    };
    // Exit statuses of an online run that did not end with the match played out.
    static constexpr int kExitApart = 4;
    static constexpr int kExitForfeit = 5;
    static constexpr int kExitRefused = 6;
    static constexpr int kExitNoMatch = 7;
    // The other side is given up after this long without a word.
    static constexpr int kSilenceMs = 5000;
    // Fault injection for tests, off unless set: the environment variable naming the match
    // frame from which this side's match is made to differ from the other's.
    static constexpr const char* kFaultDivergeAt = "RALLYHAWK_TEST_FAULT_DIVERGE_AT_FRAME";

    OnlinePlay();
    ~OnlinePlay();

    // Connects and agrees on the match (printing what it waits for); false with `message`
    // saying why not, and `exitCode` kExitRefused (the games differ) or kExitNoMatch.
    bool agree(const Setup& setup, std::string& message, int& exitCode);
    // The agreed match (the Welcome): both sides, the seed, the frame, the stored values. The
    // guest's side holds once choiceMade().
    const OnlineMessage& match() const { return welcome_; }
    // Guest: sends the player chosen on the selection screen; the match may begin then.
    void choose(const OnlineMessage::Side& side);
    bool choiceMade() const { return choiceMade_; }
    bool hosting() const { return setup_.hosting; }
    std::string peerName() const { return link_.peerName(); }

    // See above. With `block`, beforeFrame waits (bounded by kSilenceMs) for the other side's
    // keys instead of saying no.
    bool beforeFrame(bool block);
    void afterFrame();
    // Reads the network for up to `ms` milliseconds (the time a paced frame waits for its
    // turn), so what comes in is seen, and its arrival timed, as it arrives; sends the
    // messages that fall due meanwhile. With `turnFollows`, the wait ends with the next
    // frame's turn (whose own message goes then).
    void idle(double ms, bool turnFollows = true);
    // The player's key; true when taken (while a match is on).
    bool key(engine::GameKey key, bool down);
    // Whether a finger or click at (x, y), window pixels, may reach the game now: on the court
    // only the pause button (the pad, the power buttons and the toggle would play at once);
    // the pause screen and everything after the match take them all.
    bool touchesOpen(float x, float y);

    Ending ending() const { return ending_; }
    // Whether the match has come onto the stage (a guest still choosing has none yet).
    bool matchBegan() const { return matchSeen_; }
    // One line saying how it ended, from this side's view.
    const std::string& endMessage() const { return endMessage_; }
    // This side won: the match, or by forfeit.
    bool localWon() const { return localWon_; }
    // The exit status for the ending (0 for a match played out).
    int exitCode() const;
    // The corner's text: "ping 38 ms  delay 3".
    std::string cornerText() const;
    // Waits this much longer before the next frame, milliseconds: the side that runs ahead
    // slows down a little, so both sides keep the same margin, and a frame that waited for the
    // other side's keys moves the frames after it by its wait.
    double paceSlackMs() const { return paceSlackMs_; }
    // The figures of the run, one line each (delay, stalls, bytes per second).
    std::string statsReport() const;
    // Tells the other side this side leaves and closes the connection.
    void leave();

private:
    bool agreeAsHost(std::string& message, int& exitCode);
    bool agreeAsGuest(std::string& message, int& exitCode);
    // Host: the guest's Choice, with messages going both ways meanwhile; false with `message`.
    bool waitForChoice(std::string& message);
    void say(const std::string& line) const;
    // The first difference between this game and what the other side says it is, or "".
    std::string mismatch(const OnlineMessage& other) const;
    // Reads everything the network has now (or waits up to `timeoutMs` for the first).
    void pump(int timeoutMs);
    void handle(const OnlineMessage& m);
    // A Frames message; with `clocks` the round-trip clocks go with it whenever they were sent.
    void sendFrames(bool clocks = false);
    // A Hello, Welcome or Refuse saying what this game is (version, content, replay format).
    OnlineMessage speaking(OnlineMessage::Kind kind) const;
    // Sends a message if the last went long enough ago (half a frame while the match's frames
    // run, a keep-alive's time otherwise).
    void sendIfDue(double turnAt = std::numeric_limits<double>::infinity());
    double sendInterval() const;
    void end(Ending ending, const std::string& message);
    void checkSilence();
    void checkStuck();
    void updateDelay();
    void pressKeys(uint8_t player1, uint8_t player2);
    // True while the local match stands on its pause screen.
    bool localPaused() const;
    // Back or the pause button on the court: the pause screen is asked for, with the next
    // frame's keys; false when it is not for the pause (already paused, no match on).
    bool askForPause();
    double nowMs() const;
    // The clock sent for the round trip: milliseconds, 1 to 65535 and round again.
    uint16_t clock16() const;

    Setup setup_;
    OnlineLink link_;
    OnlineMessage welcome_;
    bool choiceMade_ = false;
    Lockstep lockstep_;
    Ending ending_ = Ending::None;
    std::string endMessage_;
    bool localWon_ = false;

    // The local player's keys held now.
    uint8_t held_ = 0;
    // The match frame whose keys were pressed last, and the keys pressed then.
    long long applied_ = -1;
    long long sampled_ = -1;
    uint8_t pressed1_ = 0, pressed2_ = 0;
    bool matchSeen_ = false;
    bool remotePaused_ = false;
    // The other side's match reached its end (its Bye said so): it may close the connection
    // while this side still plays the last frames, whose keys it already has.
    bool remoteOver_ = false;
    // This side's player asked for the pause screen (Back, the pause button).
    bool pauseAsked_ = false;
    bool pausedSent_ = false;
    // Round trip, from the clocks echoed in the Frames messages.
    double rttMs_ = -1.0, rttSpreadMs_ = 0.0;
    uint16_t lastRemoteClock_ = 0;
    double lastRemoteClockAt_ = -1.0;
    int remoteDelay_ = 0;
    int wantedDelay_ = 2;
    int lowerFor_ = 0;
    double lastHeardMs_ = 0.0, lastSentMs_ = -1000.0, lastClocksSentMs_ = -1000.0;
    // The match's frames run (it is on, not over, not paused): messages go every half frame.
    bool frameRunning_ = false;
    double paceSlackMs_ = 0.0;
    // The other side's frame when it sent its newest keys, when they came, and this side's
    // lead over it in frames (smoothed).
    double remoteFrameWhenSent_ = 0.0;
    double remoteFramesAtMs_ = -1.0;
    double lead_ = 0.0;
    // Since when this side waits for the other's keys of the frame it is at (-1: it is not).
    double waitingSince_ = -1.0;
    bool stallCounted_ = false;
    std::chrono::steady_clock::time_point start_;
    long long faultDivergeAt_ = -1;

    // Measurements of the match.
    double matchStartMs_ = -1.0, matchEndMs_ = -1.0;
    long long stalledFrames_ = 0;
    double stalledMs_ = 0.0;
    long long framesRun_ = 0;
    long long delaySum_ = 0;
    int maxDelay_ = 0;
    uint64_t bytesAtStartSent_ = 0, bytesAtStartReceived_ = 0;
    uint64_t bytesAtEndSent_ = 0, bytesAtEndReceived_ = 0;
    uint64_t messagesAtStart_ = 0, messagesAtEnd_ = 0, datagramsAtStart_ = 0, datagramsAtEnd_ = 0;
    uint32_t throttleAtEnd_ = 0;
    uint64_t droppedLate_ = 0;
};
