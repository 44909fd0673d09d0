// OnlinePlay.cpp: the handshake, the lockstep frame gate, the checks and the endings of an
// online match.
#include "hosts/desktop/online/OnlinePlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <thread>

#include "app/GameLaunch.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/input/GameKeyDispatcher.h"
#include "hosts/desktop/online/LanDiscovery.h"

namespace {
constexpr uint8_t kBits[5] = {1, 2, 4, 8, 16};  // left, right, jump, hit, power
// Between messages while no match frame runs (loading, paused): a keep-alive and the
// acknowledgements, a little under 1/60 s.
constexpr double kKeepAliveMs = 15.0;
// While the match runs, a message goes with every frame's keys and again half a frame later
// (and every half frame while a frame waits): with a delay of 3 frames at 40 ms of round
// trip, each frame's keys then go in four messages that arrive in time instead of two, so
// only four lost in a row (not two) hold the frame up. A little under half a frame, so the
// second goes before the next frame's.
constexpr double kRepeatMs = 8.0;
// The clocks for the round trip go with a message this often, not with every one.
constexpr double kClocksEveryMs = 100.0;
// A wait for the other side's keys longer than this is a stalled frame.
constexpr double kStallMs = 4.0;
// The delay goes down only after the round trip allowed a lower one this many frames running.
constexpr int kLowerAfterFrames = 120;

std::string describeSide(const OnlineMessage::Side& s) {
    return "character " + std::to_string(s.character);
}
}  // namespace

OnlinePlay::OnlinePlay() : start_(std::chrono::steady_clock::now()) {
    // A fault injected for tests only (docs/online.md): from this match frame on, this side
    // presses its own player's right key the other way round, so its match goes apart from the
    // other side's while the keys it sends stay true.
    if (const char* at = std::getenv(kFaultDivergeAt)) {
        char* end = nullptr;
        const long frame = std::strtol(at, &end, 10);
        if (end != at && *end == '\0' && frame >= 0) faultDivergeAt_ = frame;
    }
}

OnlinePlay::~OnlinePlay() { link_.close(0); }

uint16_t OnlinePlay::clock16() const {
    return static_cast<uint16_t>(static_cast<uint32_t>(nowMs()) % 65535u + 1u);
}

double OnlinePlay::nowMs() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
}

std::string OnlinePlay::mismatch(const OnlineMessage& other) const {
    if (other.protocol != OnlineMessage::kProtocol)
        return "it speaks online protocol " + std::to_string(other.protocol) + ", this game " +
               std::to_string(OnlineMessage::kProtocol);
    if (other.gameVersion != setup_.gameVersion)
        return "it is Rally Hawk " + other.gameVersion + ", this is Rally Hawk " + setup_.gameVersion;
    if (other.contentHash != setup_.contentHash) {
        char text[160];
        std::snprintf(text, sizeof text, "its game content differs (content hash %016llx, here %016llx)",
                      static_cast<unsigned long long>(other.contentHash),
                      static_cast<unsigned long long>(setup_.contentHash));
        return text;
    }
    if (other.replayFormat != setup_.replayFormat)
        return "it writes replay format " + std::to_string(other.replayFormat) + ", this game format " +
               std::to_string(setup_.replayFormat);
    return std::string();
}

bool OnlinePlay::agree(const Setup& setup, std::string& message, int& exitCode) {
    setup_ = setup;
    wantedDelay_ = 2;
    lockstep_ = Lockstep(wantedDelay_);
    GameLaunch::setKeyBot(setup_.bot ? (setup_.hosting ? 1 : 2) : 0, setup_.botSeed);
    exitCode = kExitNoMatch;
    const bool ok = setup_.hosting ? agreeAsHost(message, exitCode) : agreeAsGuest(message, exitCode);
    if (!ok) {
        link_.close(200);
        return false;
    }
    lastHeardMs_ = nowMs();
    // A moment of messages both ways before the match, so it starts at the delay the round
    // trip asks for instead of finding it out in its first seconds.
    // A host in a window shows the other player's choice meanwhile.
    const double warmUntil = nowMs() + std::max(500.0, setup_.hosting ? setup_.showChoiceMs : 0.0);
    while (nowMs() < warmUntil && ending_ == Ending::None && (!setup_.keepWaiting || setup_.keepWaiting())) {
        // Clocks with every message here: the round trip is measured before the match.
        if (nowMs() - lastSentMs_ > kKeepAliveMs) sendFrames(true);
        pump(2);
    }
    if (ending_ != Ending::None) {
        message = endMessage_;
        return false;
    }
    if (rttMs_ >= 0.0) {
        wantedDelay_ = Lockstep::delayFor(rttMs_, rttSpreadMs_);
        lockstep_.setStartDelay(wantedDelay_);
    }
    return true;
}

bool OnlinePlay::agreeAsHost(std::string& message, int& exitCode) {
    std::string error;
    if (!link_.listen(setup_.port, error)) {
        message = error;
        return false;
    }
    std::printf("online: waiting for a player on UDP port %u\n", static_cast<unsigned>(setup_.port));
    std::fflush(stdout);
    // Found on the local network meanwhile.
    LanDiscovery lan;
    if (setup_.answerLan && !lan.answer(setup_.port, setup_.gameVersion, setup_.mine.character, error))
        std::fprintf(stderr, "rallyhawk: online: %s; the game can still be joined by its address\n", error.c_str());
    const double deadline = nowMs() + setup_.waitSeconds * 1000.0;
    OnlineMessage m;
    bool hello = false;
    double helloDeadline = 0.0;
    while (nowMs() < deadline || (link_.connected() && nowMs() < helloDeadline)) {
        if (setup_.keepWaiting && !setup_.keepWaiting()) {
            message = "stopped waiting for a player";
            return false;
        }
        lan.serve();
        const OnlineLink::Event e = link_.poll(20, m);
        if (e == OnlineLink::Event::Connected) {
            // The one who connected has a few seconds to say who it is.
            helloDeadline = nowMs() + 5000.0;
            continue;
        }
        if (e == OnlineLink::Event::Gone) continue;
        if (e != OnlineLink::Event::Message) continue;
        if (m.kind != OnlineMessage::Kind::Hello) continue;
        hello = true;
        break;
    }
    if (!hello) {
        message = "no player came within " + std::to_string(static_cast<int>(setup_.waitSeconds)) + " s";
        return false;
    }
    const std::string differs = mismatch(m);
    if (!differs.empty()) {
        link_.send(speaking(OnlineMessage::Kind::Refuse));
        link_.flush();
        message = "refused the player from " + link_.peerName() + ": " + differs;
        exitCode = kExitRefused;
        return false;
    }
    welcome_ = speaking(OnlineMessage::Kind::Welcome);
    welcome_.host = setup_.mine;
    welcome_.seed = setup_.seed;
    welcome_.frameWidth = static_cast<uint16_t>(setup_.frameWidth);
    welcome_.frameHeight = static_cast<uint16_t>(setup_.frameHeight);
    // An online match is a match of its own: no lesson, no first-match tip, no ladder.
    welcome_.firstPlay = false;
    link_.send(welcome_);
    link_.flush();
    std::printf("online: %s joined; you play %s on the left\n", link_.peerName().c_str(),
                describeSide(setup_.mine).c_str());
    std::fflush(stdout);
    say(link_.peerName() + " joined:\nthe other player is choosing a character...");
    if (!waitForChoice(message)) return false;
    std::printf("online: the other player chose %s\n", describeSide(welcome_.guest).c_str());
    std::fflush(stdout);
    say("The other player chose " + describeSide(welcome_.guest) + ".\nThe match begins...");
    return true;
}

bool OnlinePlay::waitForChoice(std::string& message) {
    lastHeardMs_ = nowMs();
    const double deadline = nowMs() + setup_.choiceSeconds * 1000.0;
    while (!choiceMade_) {
        if (setup_.keepWaiting && !setup_.keepWaiting()) {
            message = "stopped waiting for the other player's choice";
            OnlineMessage bye;
            bye.kind = OnlineMessage::Kind::Bye;
            bye.reason = OnlineMessage::ByeReason::Quit;
            link_.send(bye);
            link_.flush();
            return false;
        }
        if (nowMs() > deadline) {
            message = "the other player did not choose a character within " +
                      std::to_string(static_cast<int>(setup_.choiceSeconds)) + " s";
            return false;
        }
        // Messages both ways meanwhile: the other side keeps hearing from this one, and the
        // round trip is measured before the match.
        if (nowMs() - lastSentMs_ > kKeepAliveMs) sendFrames(true);
        pump(10);
        checkSilence();
        if (ending_ != Ending::None) {
            message = endMessage_;
            return false;
        }
    }
    return true;
}

void OnlinePlay::choose(const OnlineMessage::Side& side) {
    if (setup_.hosting || choiceMade_) return;
    welcome_.guest = side;
    choiceMade_ = true;
    OnlineMessage choice;
    choice.kind = OnlineMessage::Kind::Choice;
    choice.guest = side;
    link_.send(choice);
    link_.flush();
    std::printf("online: you chose %s; you play on the right against %s\n", describeSide(side).c_str(),
                describeSide(welcome_.host).c_str());
    std::fflush(stdout);
}

void OnlinePlay::say(const std::string& line) const {
    if (setup_.say) setup_.say(line);
}

bool OnlinePlay::agreeAsGuest(std::string& message, int& exitCode) {
    std::string error;
    if (!link_.connect(setup_.address, setup_.port, error)) {
        message = error;
        return false;
    }
    std::printf("online: joining %s:%u\n", setup_.address.c_str(), static_cast<unsigned>(setup_.port));
    std::fflush(stdout);
    const double deadline = nowMs() + setup_.waitSeconds * 1000.0;
    OnlineMessage m;
    bool said = false;
    while (nowMs() < deadline) {
        if (setup_.keepWaiting && !setup_.keepWaiting()) {
            message = "stopped joining";
            return false;
        }
        const OnlineLink::Event e = link_.poll(20, m);
        if (e == OnlineLink::Event::Connected && !said) {
            link_.send(speaking(OnlineMessage::Kind::Hello));
            link_.flush();
            said = true;
            continue;
        }
        if (e == OnlineLink::Event::Gone) {
            message = said ? "the host closed the connection" : "no game answers at " + setup_.address;
            return false;
        }
        if (e != OnlineLink::Event::Message) continue;
        if (m.kind == OnlineMessage::Kind::Refuse) {
            const std::string differs = mismatch(m);
            message = "the host refused this game: " + (differs.empty() ? std::string("no reason given") : differs);
            exitCode = kExitRefused;
            return false;
        }
        if (m.kind != OnlineMessage::Kind::Welcome) continue;
        const std::string differs = mismatch(m);
        if (!differs.empty()) {
            message = "the host's game differs: " + differs;
            exitCode = kExitRefused;
            return false;
        }
        welcome_ = m;
        std::printf("online: joined %s; the host plays %s on the left\n", link_.peerName().c_str(),
                    describeSide(m.host).c_str());
        std::fflush(stdout);
        // The command line's (or the saved) player goes at once; a window's player chooses
        // on its selection screen first.
        if (!setup_.chooseLater) choose(setup_.mine);
        return true;
    }
    message = said ? "the host did not answer within " + std::to_string(static_cast<int>(setup_.waitSeconds)) + " s"
                   : "no game answers at " + setup_.address + ":" + std::to_string(setup_.port);
    return false;
}

OnlineMessage OnlinePlay::speaking(OnlineMessage::Kind kind) const {
    OnlineMessage m;
    m.kind = kind;
    m.gameVersion = setup_.gameVersion;
    m.contentHash = setup_.contentHash;
    m.replayFormat = static_cast<uint16_t>(setup_.replayFormat);
    return m;
}

void OnlinePlay::pump(int timeoutMs) {
    OnlineMessage m;
    for (int rounds = 0; rounds < 256; ++rounds) {
        const OnlineLink::Event e = link_.poll(rounds == 0 ? timeoutMs : 0, m);
        if (e == OnlineLink::Event::None) return;
        if (e == OnlineLink::Event::Gone) {
            // After the other side's match reached its end, a closed connection is its
            // leaving: this side still plays the frames whose keys it holds (a frame without
            // them ends the match in beforeFrame).
            if (!remoteOver_) end(Ending::OtherLeft, "the connection to the other game was closed");
            return;
        }
        if (e == OnlineLink::Event::Message) {
            lastHeardMs_ = nowMs();
            handle(m);
        }
    }
}

void OnlinePlay::idle(double ms, bool turnFollows) {
    const double until = nowMs() + ms;
    const double turnAt = turnFollows ? until : std::numeric_limits<double>::infinity();
    for (int rounds = 0; rounds < 1000; ++rounds) {
        sendIfDue(turnAt);
        const double now = nowMs();
        const double left = until - now;
        if (left <= 0.0) return;
        // Awake for the next message to send, if it is due before the wait ends.
        const double toSend = lastSentMs_ + sendInterval() - now;
        pump(std::max(0, static_cast<int>(std::ceil(std::min(left, toSend)))));
        if (left < 1.0) return;
    }
}

double OnlinePlay::sendInterval() const { return frameRunning_ ? kRepeatMs : kKeepAliveMs; }

void OnlinePlay::sendIfDue(double turnAt) {
    const double now = nowMs();
    // The frame whose turn comes within a quarter frame sends its own message then.
    if (frameRunning_ && turnAt - now < Lockstep::kFrameMs / 4.0) return;
    // After the match's end, this side's keys go on until the other side has them all: it may
    // still need the last frames' keys to reach the end too.
    const bool owed = ending_ == Ending::Finished && lockstep_.acked() < lockstep_.localNext() && link_.connected();
    if ((ending_ == Ending::None || owed) && now - lastSentMs_ >= sendInterval()) sendFrames();
}

void OnlinePlay::handle(const OnlineMessage& m) {
    switch (m.kind) {
    case OnlineMessage::Kind::Frames: {
        const size_t fresh = lockstep_.takeRemote(m);
        // (Most of them repeat the one before: two go each frame.)
        if (fresh == 0) ++droppedLate_;
        if (m.sentAt != 0) remoteDelay_ = m.delay;
        if (fresh > 0) {
            remoteFrameWhenSent_ = static_cast<double>(lockstep_.remoteNext()) - 1.0 - remoteDelay_;
            remoteFramesAtMs_ = nowMs();
        }
        remotePaused_ = (m.flags & OnlineMessage::kPaused) != 0;
        // The round trip: our clock came back, less the time the other side held it.
        // A clock reading is never 0, so 0 says the other side has none of ours to echo yet.
        if (m.echo != 0) {
            const uint16_t now16 = clock16();
            // Both clocks count 1 to 65535 and then start again at 1.
            int sample = static_cast<int>(now16) - static_cast<int>(m.echo) - static_cast<int>(m.echoHeld);
            if (sample < 0) sample += 65535;
            if (sample >= 0 && sample < 5000) {
                if (rttMs_ < 0.0) {
                    rttMs_ = sample;
                    rttSpreadMs_ = sample / 2.0;
                } else {
                    rttSpreadMs_ += (std::fabs(rttMs_ - sample) - rttSpreadMs_) / 4.0;
                    rttMs_ += (sample - rttMs_) / 8.0;
                }
            }
        }
        if (m.sentAt != 0) {
            lastRemoteClock_ = m.sentAt;
            lastRemoteClockAt_ = nowMs();
        }
        if (lockstep_.apartAt() >= 0 && ending_ == Ending::None) {
            OnlineMessage apart;
            apart.kind = OnlineMessage::Kind::Apart;
            apart.frame = static_cast<uint32_t>(lockstep_.apartAt());
            link_.send(apart);
            link_.flush();
            end(Ending::Apart, "the two games went apart at frame " + std::to_string(lockstep_.apartAt()));
        }
        break;
    }
    case OnlineMessage::Kind::Apart:
        end(Ending::Apart, "the two games went apart at frame " + std::to_string(m.frame));
        break;
    case OnlineMessage::Kind::Choice:
        if (!setup_.hosting || choiceMade_) {
            ++droppedLate_;
            break;
        }
        welcome_.guest = m.guest;
        choiceMade_ = true;
        break;
    case OnlineMessage::Kind::Bye:
        if (m.reason == OnlineMessage::ByeReason::MatchOver) {
            remoteOver_ = true;
            break;
        }
        end(Ending::OtherLeft, matchSeen_ ? "the other player left the match" : "the other player left");
        break;
    default: ++droppedLate_; break;  // a handshake message now is out of place
    }
}

void OnlinePlay::end(Ending ending, const std::string& message) {
    if (ending_ != Ending::None) return;
    // Once the match is decided, only leaving is news; the rest is its aftermath.
    const GameLaunch::MatchState state = GameLaunch::matchState();
    const bool live = matchSeen_ && state.present && !state.over;
    if ((ending == Ending::OtherLeft || ending == Ending::Silent) && matchSeen_ && !live && matchEndMs_ >= 0.0) {
        link_.close(0);
        return;
    }
    ending_ = ending;
    endMessage_ = message;
    if ((ending == Ending::OtherLeft || ending == Ending::Silent) && !matchSeen_) {
        endMessage_ += " before the match began";
    } else if (ending == Ending::OtherLeft || ending == Ending::Silent) {
        // The one left wins, and is told so.
        localWon_ = true;
        endMessage_ += ": you win by forfeit";
    }
    if (matchEndMs_ < 0.0) {
        matchEndMs_ = nowMs();
        const OnlineLink::Stats s = link_.stats();
        bytesAtEndSent_ = s.bytesSent;
        bytesAtEndReceived_ = s.bytesReceived;
        messagesAtEnd_ = s.messagesSent;
        datagramsAtEnd_ = s.packetsSent;
        throttleAtEnd_ = s.throttle;
    }
    engine::log("online: %s", endMessage_.c_str());
    std::fprintf(ending == Ending::Finished ? stdout : stderr, "online: %s\n", endMessage_.c_str());
    std::fflush(ending == Ending::Finished ? stdout : stderr);
    if (ending == Ending::LocalLeft) {
        // Said at once: the other side is waiting for this side's keys.
        OnlineMessage bye;
        bye.kind = OnlineMessage::Kind::Bye;
        bye.reason = OnlineMessage::ByeReason::Quit;
        link_.send(bye);
        link_.flush();
    }
    // The match stands still where it is (a window shows the message over it).
    if (ending != Ending::Finished && live) engine::Director::getInstance()->pause();
}

void OnlinePlay::checkSilence() {
    if (ending_ != Ending::None || !link_.connected()) return;
    if (nowMs() - lastHeardMs_ > kSilenceMs)
        end(Ending::Silent, "no word from the other game for " + std::to_string(kSilenceMs / 1000) + " s");
}

void OnlinePlay::checkStuck() {
    // Messages may still come (keep-alives) while the other side's keys do not: unless it
    // stands on its pause screen, that is a game that has stopped playing.
    if (remotePaused_) waitingSince_ = nowMs();
    if (ending_ == Ending::None && waitingSince_ >= 0.0 && nowMs() - waitingSince_ > kSilenceMs)
        end(Ending::Silent, "no keys from the other game for " + std::to_string(kSilenceMs / 1000) + " s");
}

bool OnlinePlay::localPaused() const {
    const GameLaunch::MatchState state = GameLaunch::matchState();
    return state.present && (state.pauseScreen || engine::Director::getInstance()->isPaused());
}

bool OnlinePlay::touchesOpen(float x, float y) {
    const GameLaunch::MatchState state = GameLaunch::matchState();
    if (!state.present || state.over || ending_ != Ending::None) return true;
    if (state.pauseScreen) return true;
    // The pause button asks for the pause screen as Back does: both games open it at one frame.
    if (GameLaunch::pauseButtonAt(x, y)) askForPause();
    return false;
}

bool OnlinePlay::askForPause() {
    const GameLaunch::MatchState state = GameLaunch::matchState();
    // On the pause screen, Back is the screen's own (resume).
    if (!state.present || state.over || state.pauseScreen || ending_ != Ending::None) return false;
    pauseAsked_ = true;
    return true;
}

bool OnlinePlay::key(engine::GameKey key, bool down) {
    if (key == engine::GameKey::Back) return down && askForPause();
    const int index = static_cast<int>(key);
    if (index < 0 || index > 4) return false;
    const GameLaunch::MatchState state = GameLaunch::matchState();
    if (!state.present || state.over || ending_ != Ending::None) return false;
    if (state.pauseScreen) {
        // The pause screen's buttons take the keys (its focus moves, Enter presses); a key
        // let go meanwhile is not held when the match goes on.
        if (!down) held_ &= static_cast<uint8_t>(~kBits[index]);
        return false;
    }
    if (down) held_ |= kBits[index];
    else held_ &= static_cast<uint8_t>(~kBits[index]);
    return true;
}

void OnlinePlay::updateDelay() {
    const int wanted = rttMs_ < 0.0 ? 2 : Lockstep::delayFor(rttMs_, rttSpreadMs_);
    if (wanted > wantedDelay_) {
        wantedDelay_ = wanted;
        lowerFor_ = 0;
    } else if (wanted < wantedDelay_) {
        if (++lowerFor_ >= kLowerAfterFrames) {
            wantedDelay_ = wanted;
            lowerFor_ = 0;
        }
    } else {
        lowerFor_ = 0;
    }
}

void OnlinePlay::pressKeys(uint8_t player1, uint8_t player2) {
    if (((player1 | player2) & OnlineMessage::kPauseAsked) && !GameLaunch::matchState().pauseScreen)
        GameLaunch::openPauseScreen();
    engine::GameKeyDispatcher& keys = engine::GameKeyDispatcher::getInstance();
    for (int i = 0; i < 5; ++i) {
        const uint8_t bit = kBits[i];
        if ((player1 ^ pressed1_) & bit) keys.dispatch(static_cast<engine::GameKey>(i), (player1 & bit) != 0);
    }
    for (int i = 0; i < 5; ++i) {
        const uint8_t bit = kBits[i];
        if ((player2 ^ pressed2_) & bit)
            keys.dispatch(static_cast<engine::GameKey>(static_cast<int>(engine::GameKey::Left2) + i), (player2 & bit) != 0);
    }
    pressed1_ = player1;
    pressed2_ = player2;
}

void OnlinePlay::sendFrames(bool clocks) {
    OnlineMessage m = lockstep_.outgoing(localPaused() ? OnlineMessage::kPaused : 0);
    const double now = nowMs();
    if (clocks || now - lastClocksSentMs_ >= kClocksEveryMs) {
        m.sentAt = clock16();
        // A clock held longer than a message can say is not echoed (the sample would be short).
        if (lastRemoteClockAt_ >= 0.0 && now - lastRemoteClockAt_ <= 255.0) {
            m.echo = lastRemoteClock_;
            m.echoHeld = static_cast<uint8_t>(now - lastRemoteClockAt_);
        }
        lastClocksSentMs_ = now;
    }
    link_.send(m);
    link_.flush();
    lastSentMs_ = now;
}

bool OnlinePlay::beforeFrame(bool block) {
    pump(0);
    checkSilence();
    paceSlackMs_ = 0.0;
    const GameLaunch::MatchState state = GameLaunch::matchState();
    frameRunning_ = ending_ == Ending::None && state.present && !state.over && !state.pauseScreen;
    if (ending_ != Ending::None) return true;
    if (!state.present) {
        if (matchSeen_) end(Ending::LocalLeft, "you left the online match");
        sendIfDue();
        return true;
    }
    if (!matchSeen_) {
        matchSeen_ = true;
        matchStartMs_ = nowMs();
        const OnlineLink::Stats s = link_.stats();
        bytesAtStartSent_ = s.bytesSent;
        bytesAtStartReceived_ = s.bytesReceived;
        messagesAtStart_ = s.messagesSent;
        datagramsAtStart_ = s.packetsSent;
    }
    if (state.over) {
        if (matchEndMs_ < 0.0) {
            const bool player1Won = state.rounds1 > state.rounds2;
            localWon_ = setup_.hosting == player1Won;
            OnlineMessage bye;
            bye.kind = OnlineMessage::Kind::Bye;
            bye.reason = OnlineMessage::ByeReason::MatchOver;
            link_.send(bye);
            sendFrames();
            char text[120];
            std::snprintf(text, sizeof text, "the match is over, rounds %d:%d: you %s", state.rounds1, state.rounds2,
                          localWon_ ? "win" : "lose");
            end(Ending::Finished, text);
        }
        return true;
    }
    // The pause screen opens on both sides at one frame (a pause asked for goes with the keys,
    // see pressKeys); a restart there would be this side's alone.
    if (state.pauseScreen) GameLaunch::withoutRestart();
    if (remotePaused_ && !pausedSent_) {
        std::printf("online: the other player paused the match\n");
        std::fflush(stdout);
    }
    if (!remotePaused_ && pausedSent_) {
        std::printf("online: the other player resumed\n");
        std::fflush(stdout);
    }
    pausedSent_ = remotePaused_;

    const long long frame = state.frame;
    if (frame == applied_) {
        // The keys of this frame are pressed and it has not run yet (the director is paused):
        // frames pass without the match.
        sendIfDue();
        return true;
    }
    if (frame != sampled_) {
        // What the player (or the bot) holds now is this side's input some frames ahead.
        updateDelay();
        // A pause asked for goes with the keys of the frame, so both games open the pause
        // screen before the same frame (it stops the pad: opened at different frames, the two
        // matches would take the keys of the frames between differently).
        const uint8_t keys = static_cast<uint8_t>((setup_.bot ? GameLaunch::keyBotKeys() : held_) |
                                                  (pauseAsked_ ? OnlineMessage::kPauseAsked : 0));
        pauseAsked_ = false;
        lockstep_.takeLocal(static_cast<uint32_t>(frame), keys, wantedDelay_);
        sampled_ = frame;
        sendFrames();
    }
    const uint32_t f = static_cast<uint32_t>(frame);
    if (!lockstep_.ready(f) && remoteOver_ && !link_.connected()) {
        // The other game finished and left, and this frame's keys never came: nothing more will.
        end(Ending::OtherLeft, "the connection to the other game was closed");
        return true;
    }
    if (!lockstep_.ready(f)) {
        if (waitingSince_ < 0.0) {
            waitingSince_ = nowMs();
            stallCounted_ = false;
        }
        if (!block) {
            // A window tries again and again; a wait past a quarter frame is one stall.
            if (!stallCounted_ && nowMs() - waitingSince_ > kStallMs) {
                ++stalledFrames_;
                stallCounted_ = true;
            }
            sendIfDue();
            checkStuck();
            return false;
        }
        const double waitStart = waitingSince_;
        while (!lockstep_.ready(f) && ending_ == Ending::None) {
            pump(2);
            if (!lockstep_.ready(f) && remoteOver_ && !link_.connected()) {
                end(Ending::OtherLeft, "the connection to the other game was closed");
                break;
            }
            checkSilence();
            checkStuck();
            sendIfDue();
        }
        const double waited = nowMs() - waitStart;
        if (waited > kStallMs) {
            ++stalledFrames_;
            stalledMs_ += waited;
        }
        if (ending_ != Ending::None) return true;
    }
    if (!block && waitingSince_ >= 0.0 && stallCounted_) stalledMs_ += nowMs() - waitingSince_;
    // A frame that waited for the other side's keys was early: the frames after it keep to
    // the time it ran instead of hurrying to make the wait up (which would only make them
    // wait again, frame after frame, while one side starts or runs well ahead of the other).
    const double waitedNow = waitingSince_ >= 0.0 ? nowMs() - waitingSince_ : 0.0;
    waitingSince_ = -1.0;
    uint8_t local = lockstep_.localInput(f);
    const uint8_t remote = lockstep_.remoteInput(f);
    if (faultDivergeAt_ >= 0 && frame >= faultDivergeAt_) {
        if (frame == faultDivergeAt_)
            std::fprintf(stderr, "rallyhawk: online: %s: this side's right key goes the other way from frame %lld\n",
                         kFaultDivergeAt, frame);
        local ^= kBits[1];
    }
    pressKeys(setup_.hosting ? local : remote, setup_.hosting ? remote : local);
    applied_ = frame;
    ++framesRun_;
    delaySum_ += lockstep_.delay();
    maxDelay_ = std::max(maxDelay_, lockstep_.delay());
    // The side running ahead of the other waits a little longer each frame, in proportion to
    // its lead (smoothed over about half a second), so both keep the same margin. The other
    // side's frame now: the frame it was at when it sent its newest keys, the half round trip
    // since, and the time since they came.
    if (remoteFramesAtMs_ >= 0.0) {
        const double rtt = rttMs_ < 0.0 ? 0.0 : rttMs_;
        const double remoteFrame = remoteFrameWhenSent_ + (rtt / 2.0 + nowMs() - remoteFramesAtMs_) / Lockstep::kFrameMs;
        lead_ += (static_cast<double>(frame) - remoteFrame - lead_) / 30.0;
        paceSlackMs_ = std::clamp(lead_ * 4.0, 0.0, 3.0);
    }
    paceSlackMs_ += waitedNow;
    return true;
}

void OnlinePlay::afterFrame() {
    if (ending_ != Ending::None || applied_ < 0) return;
    const GameLaunch::MatchState state = GameLaunch::matchState();
    int checkFrame = 0;
    uint32_t digest = 0;
    // The replay's own check of the frame just run, once.
    if (!state.present || !GameLaunch::latestCheck(checkFrame, digest)) return;
    if (checkFrame != state.frame || checkFrame != applied_ + 1) return;
    lockstep_.localCheck(static_cast<uint32_t>(checkFrame), digest);
    if (lockstep_.apartAt() >= 0) {
        OnlineMessage apart;
        apart.kind = OnlineMessage::Kind::Apart;
        apart.frame = static_cast<uint32_t>(lockstep_.apartAt());
        link_.send(apart);
        link_.flush();
        end(Ending::Apart, "the two games went apart at frame " + std::to_string(lockstep_.apartAt()));
    }
}

void OnlinePlay::leave() {
    if (link_.connected()) {
        OnlineMessage bye;
        bye.kind = OnlineMessage::Kind::Bye;
        bye.reason = matchEndMs_ >= 0.0 && ending_ == Ending::Finished ? OnlineMessage::ByeReason::MatchOver
                                                                       : OnlineMessage::ByeReason::Quit;
        link_.send(bye);
        link_.flush();
    }
    if (matchEndMs_ < 0.0 && matchStartMs_ >= 0.0) {
        matchEndMs_ = nowMs();
        const OnlineLink::Stats s = link_.stats();
        bytesAtEndSent_ = s.bytesSent;
        bytesAtEndReceived_ = s.bytesReceived;
        messagesAtEnd_ = s.messagesSent;
        datagramsAtEnd_ = s.packetsSent;
        throttleAtEnd_ = s.throttle;
    }
    link_.close(300);
}

int OnlinePlay::exitCode() const {
    switch (ending_) {
    case Ending::Apart: return kExitApart;
    case Ending::OtherLeft:
    case Ending::Silent: return matchSeen_ ? kExitForfeit : kExitNoMatch;
    default: return 0;
    }
}

std::string OnlinePlay::cornerText() const {
    char text[64];
    if (rttMs_ < 0.0) std::snprintf(text, sizeof text, "ping -  delay %d", lockstep_.delay());
    else std::snprintf(text, sizeof text, "ping %.0f ms  delay %d", rttMs_, lockstep_.delay());
    return text;
}

std::string OnlinePlay::statsReport() const {
    const double seconds = matchStartMs_ >= 0.0 && matchEndMs_ > matchStartMs_ ? (matchEndMs_ - matchStartMs_) / 1000.0 : 0.0;
    const OnlineLink::Stats s = link_.stats();
    const double sent = seconds > 0.0 ? static_cast<double>(bytesAtEndSent_ - bytesAtStartSent_) / seconds : 0.0;
    const double received =
        seconds > 0.0 ? static_cast<double>(bytesAtEndReceived_ - bytesAtStartReceived_) / seconds : 0.0;
    char text[520];
    std::snprintf(text, sizeof text,
                  "online stats: frames %lld in %.1f s; round trip %.1f ms (spread %.1f); input delay mean %.2f max %d "
                  "frames; stalled frames %lld (%.2f a minute, %.0f ms in all); bytes/s sent %.0f received %.0f; "
                  "messages sent %llu in %llu datagrams (ENet throttle %u/32); "
                  "dropped %llu malformed, %llu with no new frame or out of place, %llu from strangers",
                  framesRun_, seconds, rttMs_ < 0.0 ? 0.0 : rttMs_, rttSpreadMs_,
                  framesRun_ > 0 ? static_cast<double>(delaySum_) / static_cast<double>(framesRun_) : 0.0, maxDelay_,
                  stalledFrames_, seconds > 0.0 ? stalledFrames_ * 60.0 / seconds : 0.0, stalledMs_, sent, received,
                  static_cast<unsigned long long>(messagesAtEnd_ - messagesAtStart_),
                  static_cast<unsigned long long>(datagramsAtEnd_ - datagramsAtStart_), throttleAtEnd_,
                  static_cast<unsigned long long>(s.dropped), static_cast<unsigned long long>(droppedLate_),
                  static_cast<unsigned long long>(s.strangers));
    return text;
}
