// MatchRecorder.cpp: recording and replaying a match's input, the state digest and the checks.
#include "match/MatchRecorder.h"

#include <cstdlib>
#include <cstring>

#include "Shared/GameRandom.h"
#include "actors/Player.h"
#include "actors/Shuttlecock.h"
#include "app/GameApp.h"
#include "data/EquipType.h"
#include "data/PublicData.h"
#include "engine/core/Director.h"
#include "engine/render/GLView.h"
#include "engine/core/Log.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemToggle.h"
#include "engine/io/UserDefault.h"
#include "match/GamePad.h"
#include "match/GameScene.h"

namespace {

// Allocated on first use and never deleted, so code that runs during program exit, a recorder's
// destructor included, still finds it whole.
MatchRecorder::Setup& config() {
    static MatchRecorder::Setup* setup = new MatchRecorder::Setup();
    return *setup;
}
MatchRecorder::Outcome& result() {
    static MatchRecorder::Outcome* outcome = new MatchRecorder::Outcome();
    return *outcome;
}
// The recorder now in the running scene, or null. It is a plain pointer that owns nothing: onEnter
// sets it, and onExit and the destructor clear it only while it still points at the recorder that
// is leaving.
MatchRecorder* g_current = nullptr;
// Counts the configurations: a recorder made under an earlier one does nothing any more.
unsigned g_generation = 0;
// Tells note() where an input came from: Pre between beforeFrame and frameStarts, Tick at other
// times. Both must be called in that order around each frame, or events get the wrong phase.
MatchRecording::Phase g_phase = MatchRecording::Phase::Tick;
// Matches begun in this run, and what matchStarting prepared for the next recorder.
int g_matchesStarted = 0;
MatchRecording g_pending;
// Set by matchStarting, used up by create, so one prepared match yields at most one recorder. In
// replay mode only this flag matters, as g_pending is then not filled.
bool g_pendingValid = false;

// FNV-1a over the bytes of the values.
struct Fnv {
    uint32_t h = 2166136261u;
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 16777619u;
    }
    // Hashes the bits, not the rounded value, so a difference in the last bit of a float already
    // changes the digest. 0 and -0 count as different too.
    void f(float v) { bytes(&v, sizeof v); }
    void i(int v) { bytes(&v, sizeof v); }
};

// A seed for a match of a seeded run that does not start at once: the run's seed and the
// match's number, mixed so neighbouring runs get unrelated seeds.
unsigned mixSeed(unsigned seed, int match) {
    // Unsigned arithmetic wraps, as intended here: match 0 adds 0x9E3779B9, match 1 adds twice
    // that, which wraps to 0x3C6EF372. The steps below can each be undone (odd multipliers, shifts
    // with xor), so two different run seeds can't give the same result for the same match number.
    uint32_t z = seed + 0x9E3779B9u * static_cast<uint32_t>(match + 1);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

}  // namespace

// Raising the generation turns recorders still alive into stale ones, so a match left over from
// the earlier setup can't write into the fresh outcome or hand its recording to the new callback.
void MatchRecorder::configure(Setup setup) {
    config() = std::move(setup);
    result() = Outcome();
    ++g_generation;
    g_matchesStarted = 0;
    g_pendingValid = false;
}

const MatchRecorder::Setup& MatchRecorder::setup() { return config(); }
bool MatchRecorder::isRecording() { return config().mode == Mode::Record; }
bool MatchRecorder::isReplaying() { return config().mode == Mode::Replay; }
const MatchRecorder::Outcome& MatchRecorder::outcome() { return result(); }
MatchRecorder* MatchRecorder::current() { return g_current; }

// Has to run before create for the same match, which returns null without it. Matches that start
// while the mode is Off are not counted, so index 0 is the first match since configure that was
// recorded or replayed.
void MatchRecorder::matchStarting() {
    Setup& s = config();
    if (s.mode == Mode::Off) return;
    const int index = g_matchesStarted++;
    PublicData* data = PublicData::sharedCenter();
    engine::UserDefault& store = engine::UserDefault::getInstance();
    if (s.mode == Mode::Replay) {
        // `s` refers to the stored setup, so this changes the mode for everyone: create gives no
        // recorder from here on, and the outcome of the first match stays readable.
        if (index > 0) {
            // A replay is of one match; what follows it is played, not replayed.
            s.mode = Mode::Off;
            return;
        }
        const MatchRecording& r = s.replay;
        // The replay's own settings start empty: only what differs from a key's default is
        // written, so they end as the recording's did.
        store.setBoolForKey("tutorial", r.tutorial);
        if (!r.firstPlay) store.setBoolForKey("first_play", false);
        if (r.lastScore != 0) store.setIntegerForKey("lastScore", r.lastScore);
        if (r.unlock1 != 0) store.setIntegerForKey("unlock1", r.unlock1);
        if (r.unlock2 != 0) store.setIntegerForKey("unlock2", r.unlock2);
        data->setScore(r.score);
        for (int kind = 0; kind < kEquipTypeCount; ++kind) {
            data->setCheckedEquip(true, kind, r.userEquip[kind]);
            data->setCheckedEquip(false, kind, r.computerEquip[kind]);
        }
        // When the flag is false the generator is left as it stands, just as the recording branch
        // below left it for a first match started directly.
        if (r.seededAtMatchStart) GameRandom::match().seed(r.seed);
        result().started = true;
        g_pendingValid = true;
        return;
    }
    MatchRecording& r = g_pending;
    r = MatchRecording();
    // Only the first match of a seeded direct start takes the run's seed as it is. The generator
    // is not touched, so draws made since the run began still count, and a replay has to make them
    // as well.
    if (s.runSeeded && s.directStart && index == 0) {
        r.seed = s.runSeed;
        r.seededAtMatchStart = false;
    } else {
        // The draws before this match (menus, earlier matches) are not recorded: the match
        // gets a seed of its own, which the recording keeps.
        r.seed = s.runSeeded ? mixSeed(s.runSeed, index)
                             : GameRandom::freshSeed() ^ (static_cast<unsigned>(index) * 2654435761u);
        r.seededAtMatchStart = true;
        // Seeding comes last, once the recording holds the value, so a replay can put the
        // generator in the same state at the same point.
        GameRandom::match().seed(r.seed);
    }
    for (int kind = 0; kind < kEquipTypeCount; ++kind) {
        r.userEquip[kind] = data->getCheckedEquip(true, kind);
        r.computerEquip[kind] = data->getCheckedEquip(false, kind);
    }
    r.user = r.userEquip[EQUIP_HERO];
    r.opponent = r.computerEquip[EQUIP_HERO];
    r.tutorial = store.getBoolForKey("tutorial", true);
    // The defaults used in these reads must stay equal to those the replay branch assumes: it
    // writes first_play only when false and the numbers only when not 0. createTips clears
    // first_play, so it has to be read before that runs.
    r.firstPlay = store.getBoolForKey("first_play", true);
    r.score = data->getScore();
    r.lastScore = store.getIntegerForKey("lastScore", 0);
    r.unlock1 = store.getIntegerForKey("unlock1", 0);
    r.unlock2 = store.getIntegerForKey("unlock2", 0);
    r.autoplay = s.autoplay && index == 0;
    r.botSeed = s.botSeed;
    r.versus = s.versus;
    if (engine::Director::getInstance()->getOpenGLView()) {
        // The frame that picked the design resolution (the view's, unless a host chose it).
        const engine::Size frame = GameApp::designFrame();
        r.width = static_cast<int>(frame.width);
        r.height = static_cast<int>(frame.height);
    }
    g_pendingValid = true;
}

// The recorder is autoreleased: the caller must add it to the scene, where onEnter starts its
// updates, or it goes away by itself. It keeps `match` as a plain pointer.
MatchRecorder* MatchRecorder::create(GameScene* match) {
    if (config().mode == Mode::Off || !match || !g_pendingValid) return nullptr;
    auto* recorder = new MatchRecorder();
    if (!recorder->init()) {
        delete recorder;
        return nullptr;
    }
    recorder->match_ = match;
    recorder->generation_ = g_generation;
    if (config().mode == Mode::Record) recorder->recording_ = g_pending;
    g_pendingValid = false;
    recorder->autorelease();
    return recorder;
}

MatchRecorder::~MatchRecorder() {
    if (g_current == this) g_current = nullptr;
}

void MatchRecorder::onEnter() {
    engine::Node::onEnter();
    g_current = this;
    scheduleUpdate();
}

bool MatchRecorder::isStale() const { return generation_ != g_generation; }

void MatchRecorder::onExit() {
    // A match left halfway ends here: a recording is handed over unfinished, a replay is judged at
    // the frame it reached. If the match's end was already dealt with in update, finishRecording
    // returns at once and `ended` keeps endReplay out.
    if (isStale()) {
        // Made under an earlier configuration: nothing of it applies now.
    } else if (config().mode == Mode::Record) finishRecording();
    else if (config().mode == Mode::Replay && !result().ended) endReplay();
    if (g_current == this) g_current = nullptr;
    engine::Node::onExit();
}

// Runs ahead of the recorder's update, so frame_ still holds the last frame's number: a key
// pressed before the first update is recorded as frame 0, and the replay applies it while its own
// count is 0.
void MatchRecorder::beforeFrame() {
    g_phase = MatchRecording::Phase::Pre;
    if (g_current && !g_current->isStale() && config().mode == Mode::Replay) g_current->applyEvents(MatchRecording::Phase::Pre);
}

void MatchRecorder::frameStarts() { g_phase = MatchRecording::Phase::Tick; }

void MatchRecorder::note(MatchRecording::Kind kind, int button, bool down) {
    // During a replay nothing is noted, though the inputs it applies pass through the same
    // callbacks. Nor is anything added once the recording has been handed over.
    if (config().mode != Mode::Record || !g_current || g_current->handedOver_ || g_current->isStale()) return;
    // A restart is recorded only when a person asked for it; the lesson's own restart comes
    // back by itself.
    if (kind == MatchRecording::Kind::Restart && g_phase != MatchRecording::Phase::Pre) return;
    MatchRecording::Event e;
    e.frame = g_current->frame_;
    e.phase = g_phase;
    e.kind = kind;
    e.button = button;
    e.down = down;
    g_current->recording_.events.push_back(e);
}

// The order of the values is part of the digest: adding, dropping or moving one makes the checks
// of existing recordings fail. A missing figure or shuttlecock is skipped, and a null match gives
// the bare starting value.
uint32_t MatchRecorder::digest(GameScene* match) {
    Fnv h;
    if (!match) return h.h;
    for (int v : {match->getPoints1(), match->getPoints2(), match->getRounds1(), match->getRounds2(),
                  match->getScore1().getCurrentValue(), match->getScore2().getCurrentValue(), match->getServeState()})
        h.i(v);
    for (Player* p : {match->getPlayer1(), match->getPlayer2()}) {
        if (!p) continue;
        const b2Vec2 at = p->physicsPosition();
        h.f(at.x);
        h.f(at.y);
        h.f(p->getPowerMeter());
    }
    if (Shuttlecock* s = match->getShuttlecock()) {
        const b2Vec2 at = s->physicsPosition();
        const b2Vec2 v = s->linearVelocity();
        h.f(at.x);
        h.f(at.y);
        h.f(v.x);
        h.f(v.y);
    }
    return h.h;
}

void MatchRecorder::update(float) {
    if (!match_ || isStale()) return;
    // Counted before anything else, so the first update is frame 1 in recording and replay alike.
    ++frame_;
    const Mode mode = config().mode;
    if (mode == Mode::Record && !handedOver_) {
        recording_.frames = frame_;
        if (frame_ % kCheckEvery == 0) recording_.checks.push_back({frame_, digest(match_)});
        if (match_->isMatchOver()) finishRecording();
        return;
    }
    if (mode != Mode::Replay || result().ended) return;
    const MatchRecording& r = config().replay;
    if (frame_ % kCheckEvery == 0) {
        while (checkCursor_ < r.checks.size() && r.checks[checkCursor_].frame < frame_) ++checkCursor_;
        // The digest is compared before this frame's Tick events are applied, as the recording
        // took its own at this same point. A frame without a recorded check is passed over.
        if (checkCursor_ < r.checks.size() && r.checks[checkCursor_].frame == frame_ &&
            r.checks[checkCursor_].digest != digest(match_))
            divergeAt(frame_, "the state of the match differs from the recording's");
    }
    applyEvents(MatchRecording::Phase::Tick);
    if (match_->isMatchOver() || frame_ >= r.frames) endReplay();
}

// Events are taken strictly in recorded order: the first one not yet due stops the loop, even if a
// later one would be. With frame_ at 10, the Pre call applies Pre events up to frame 10; the
// update then makes it 11 and applies Tick events of frame 11. A Pre event of frame 10 still
// waiting there is applied too, but counts as a divergence.
void MatchRecorder::applyEvents(MatchRecording::Phase phase) {
    const auto& events = config().replay.events;
    while (eventCursor_ < events.size()) {
        const MatchRecording::Event& e = events[eventCursor_];
        // A frame's host input comes before its update, the update's own input (the bot's)
        // within it; anything older than that is late.
        const bool due = phase == MatchRecording::Phase::Pre
                             ? e.phase == MatchRecording::Phase::Pre && e.frame <= frame_
                             : e.frame < frame_ || (e.frame == frame_ && e.phase == MatchRecording::Phase::Tick);
        if (!due) break;
        // Moved on before apply, so an event can't be applied twice if applying it leads back
        // here.
        ++eventCursor_;
        if (e.frame < frame_) divergeAt(frame_, "an input of frame " + std::to_string(e.frame) + " came late");
        apply(e);
    }
}

void MatchRecorder::apply(const MatchRecording::Event& e) {
    switch (e.kind) {
    case MatchRecording::Kind::Pad:
        if (GamePad* pad = match_->getGamePad()) pad->pressType(static_cast<BUTTONTYPE>(e.button), e.down);
        break;
    case MatchRecording::Kind::Power1:
        if (engine::MenuItem* power = match_->getPowerButton()) power->activate();
        break;
    case MatchRecording::Kind::Toggle:
        if (engine::MenuItemToggle* toggle = match_->getControlToggle()) toggle->activate();
        break;
    // Key 4 was noted by power2Callback, not by versusKey; sent through versusKey it presses the
    // button again, provided the button is visible and enabled at that moment.
    case MatchRecording::Kind::Key2: match_->versusKey(e.button, e.down); break;
    case MatchRecording::Kind::Restart: match_->replay(); break;
    }
}

void MatchRecorder::divergeAt(int frame, const std::string& message) {
    Outcome& o = result();
    // Only the first divergence is kept, since later differences usually follow from it. The
    // replay itself goes on.
    if (o.diverged) return;
    o.diverged = true;
    o.frame = frame;
    o.message = "replay: diverges from the recording at frame " + std::to_string(frame) + ": " + message;
    engine::logWarning("%s", o.message.c_str());
}

void MatchRecorder::stopReplay() {
    Outcome& o = result();
    if (config().mode != Mode::Replay || o.ended) return;
    // Marks the replay as ended so that onExit, when the scene closes afterwards, doesn't judge it
    // as cut short and replace this message.
    o.ended = true;
    if (o.diverged) return;  // what went another way is said already
    const int frame = g_current && !g_current->isStale() ? g_current->frame_ : -1;
    o.message = "replay: stopped" + (frame >= 0 ? " at frame " + std::to_string(frame) : std::string()) +
                ", before the end of the recording; it ran as recorded up to there";
    engine::log("%s", o.message.c_str());
}

void MatchRecorder::endReplay() {
    Outcome& o = result();
    if (o.ended) return;
    o.ended = true;
    const MatchRecording& r = config().replay;
    // An unfinished recording has no result to compare with, so only its length counts. If it has
    // 1200 frames, a replay whose match ends at 900 or that is left at 900 diverges; one that
    // reaches 1200 ran as recorded.
    if (!r.finished) {
        // A recording that stops before the match's end holds only if the replay reaches its
        // last frame with the match still on.
        if (match_->isMatchOver() && frame_ < r.frames) {
            divergeAt(o.diverged ? o.frame : frame_,
                      "the match ended at frame " + std::to_string(frame_) + "; the recording goes on to frame " +
                          std::to_string(r.frames) + " without an end");
            return;
        }
        if (frame_ < r.frames) {
            divergeAt(o.diverged ? o.frame : frame_,
                      "the replay stopped at frame " + std::to_string(frame_) + ", before the recording's end at frame " +
                          std::to_string(r.frames));
            return;
        }
        if (!o.diverged)
            o.message = "replay: the recording ends at frame " + std::to_string(r.frames) +
                        " before the match did; it ran as recorded up to there";
        engine::log("%s", o.message.c_str());
        return;
    }
    MatchRecording::Result got;
    got.frame = frame_;
    got.points1 = match_->getPoints1();
    got.points2 = match_->getPoints2();
    got.rounds1 = match_->getRounds1();
    got.rounds2 = match_->getRounds2();
    got.score1 = match_->getScore1().getCurrentValue();
    got.score2 = match_->getScore2().getCurrentValue();
    // Reaching the last recorded frame isn't enough: the match must also be over, with an equal
    // result.
    if (!match_->isMatchOver() || !(got == r.result)) {
        char text[200];
        std::snprintf(text, sizeof text,
                      "the match %s at frame %d with rounds %d:%d, score %d:%d; the recording ended at frame %d "
                      "with rounds %d:%d, score %d:%d",
                      match_->isMatchOver() ? "ended" : "was still on", got.frame, got.rounds1, got.rounds2,
                      got.score1, got.score2, r.result.frame, r.result.rounds1, r.result.rounds2, r.result.score1,
                      r.result.score2);
        divergeAt(o.diverged ? o.frame : frame_, text);
        return;
    }
    // An equal result doesn't clear an earlier divergence: its message stays as the outcome.
    if (o.diverged) return;
    char text[160];
    std::snprintf(text, sizeof text, "replay: ends as recorded at frame %d: rounds %d:%d, points %d:%d, score %d:%d",
                  got.frame, got.rounds1, got.rounds2, got.points1, got.points2, got.score1, got.score2);
    o.message = text;
    engine::log("%s", text);
}

void MatchRecorder::finishRecording() {
    if (handedOver_ || !match_) return;
    // Set before the callback, so the recording is handed over once, whether update sees the match
    // end or onExit comes first, and note adds nothing afterwards.
    handedOver_ = true;
    recording_.frames = frame_;
    // False when the scene is left before the match is over. The result then keeps its initial
    // values, and endReplay goes by the frame count instead.
    recording_.finished = match_->isMatchOver();
    if (recording_.finished) {
        MatchRecording::Result& res = recording_.result;
        res.frame = frame_;
        res.points1 = match_->getPoints1();
        res.points2 = match_->getPoints2();
        res.rounds1 = match_->getRounds1();
        res.rounds2 = match_->getRounds2();
        res.score1 = match_->getScore1().getCurrentValue();
        res.score2 = match_->getScore2().getCurrentValue();
    }
    if (config().onRecorded) config().onRecorded(recording_);
}
