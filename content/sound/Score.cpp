// Score.cpp: the score language. A statement is a line at the left margin; indented lines
// continue it. Statements:
//   tempo <bpm> | meter <beats per bar> | bars <n> | peak <dBFS>
//   reverb key=value... | echo key=value...
//   patch <name> key=value...
//   phrase <name> <tokens>            (used as $name inside chords and parts)
//   chords <one chord per bar>        ('|' marks bars and is checked)
//   melody|bass|drum <patch> [key=value...] : <tokens>
//   pad|arp <patch> [key=value...]
#include "Score.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "Pitch.h"
#include "SoundTable.h"

namespace {

// Splits at the last slash, so "C5+E5/1.5" gives the head "C5+E5" and 1.5 beats. An empty head is
// refused, and so is a missing number: strtod returns 0 for it, which fails the test for a
// positive length.
bool parseLength(const std::string& token, std::string& head, double& beats) {
    const size_t slash = token.rfind('/');
    if (slash == std::string::npos || slash == 0) return false;
    head = token.substr(0, slash);
    char* end = nullptr;
    beats = std::strtod(token.c_str() + slash + 1, &end);
    return end && *end == '\0' && beats > 0.0;
}

// The tolerance absorbs rounding from adding up many fractional lengths; an exact comparison could
// refuse a melody whose bars add up.
bool onBar(double beat, int meter) {
    const double bars = beat / meter;
    return std::fabs(bars - std::round(bars)) < 1e-6;
}

}  // namespace

const ParamList* Score::patch(const std::string& name) const {
    auto it = patches_.find(name);
    return it == patches_.end() ? nullptr : &it->second;
}

// Appends to out without clearing it, replacing each $name by the tokens of its phrase in place,
// so order is kept. A lone "$" passes through as an ordinary token. The depth limit turns a phrase
// that contains itself into an error instead of endless recursion.
bool Score::expand(const std::vector<std::string>& in, std::vector<std::string>& out, int depth,
                   std::string& error) const {
    if (depth > 8) {
        error = "phrases nest too deeply";
        return false;
    }
    for (const std::string& t : in) {
        if (t.size() > 1 && t[0] == '$') {
            auto it = phrases_.find(t.substr(1));
            if (it == phrases_.end()) {
                error = "unknown phrase " + t;
                return false;
            }
            if (!expand(it->second, out, depth + 1, error)) return false;
        } else {
            out.push_back(t);
        }
    }
    return true;
}

bool Score::load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot open";
        return false;
    }
    // Join continuation lines into statements, remembering where each began.
    std::vector<std::pair<int, std::vector<std::string>>> statements;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::vector<std::string> w = SoundTable::words(line);
        if (w.empty()) continue;
        // An indented line with no statement before it falls through to the other branch and
        // starts a statement of its own.
        if ((line[0] == ' ' || line[0] == '\t') && !statements.empty())
            statements.back().second.insert(statements.back().second.end(), w.begin(), w.end());
        else
            statements.push_back({number, w});
    }
    std::vector<std::string> chordTokens;
    int chordLine = 0;
    for (auto& [at, w] : statements) {
        // The init-capture copies the line number because a C++17 lambda cannot capture a
        // structured binding by name. The lambda returns false, so a caller can set the message
        // and leave in one statement.
        auto fail = [&, at = at](const std::string& message) {
            error = path + ":" + std::to_string(at) + ": " + message;
            return false;
        };
        const std::string& head = w[0];
        const std::vector<std::string> rest(w.begin() + 1, w.end());
        std::string err;
        if (head == "tempo" || head == "meter" || head == "bars" || head == "peak") {
            if (rest.size() != 1) return fail(head + " takes one number");
            char* end = nullptr;
            const double v = std::strtod(rest[0].c_str(), &end);
            if (!end || *end != '\0') return fail(head + " takes one number");
            if (head == "tempo") tempo_ = v;
            else if (head == "meter") meter_ = static_cast<int>(v);
            else if (head == "bars") bars_ = static_cast<int>(v);
            else peakDb_ = v;
            // All three limits are tested after any of these four statements, so the members'
            // initial values must lie within them too, or the first such statement would fail.
            if (tempo_ < 40 || tempo_ > 240 || meter_ < 2 || meter_ > 8 || bars_ < 1 || bars_ > 64)
                return fail("tempo 40 to 240, meter 2 to 8, bars 1 to 64");
        } else if (head == "reverb" || head == "echo") {
            // Both lists outlive the loop, so a second reverb or echo statement adds its keys to
            // the first, and a key repeated across the two is an error.
            if (!(head == "reverb" ? reverb_ : echo_).parse(rest, err)) return fail(err);
        } else if (head == "patch") {
            if (rest.empty()) return fail("patch needs a name");
            ParamList params;
            if (!params.parse(std::vector<std::string>(rest.begin() + 1, rest.end()), err)) return fail(err);
            // The emplace leaves an existing entry alone and reports false in second, which is how
            // a duplicate name is noticed.
            if (!patches_.emplace(rest[0], std::move(params)).second) return fail("patch defined twice");
        } else if (head == "phrase") {
            if (rest.empty()) return fail("phrase needs a name");
            // Tokens are stored unexpanded, and a $name inside them is looked up only when the
            // phrase is used. Parts are expanded as they are read, so the phrases they need must
            // stand above them in the score.
            if (!phrases_.emplace(rest[0], std::vector<std::string>(rest.begin() + 1, rest.end())).second)
                return fail("phrase defined twice");
        } else if (head == "chords") {
            // Chords are only kept here and resolved after the loop, because bars and phrases may
            // still follow. A later chords statement replaces an earlier one.
            chordTokens = rest;
            chordLine = at;
        } else if (head == "melody" || head == "bass" || head == "drum" || head == "pad" || head == "arp") {
            ScorePart part;
            part.type = head;
            part.line = at;
            if (rest.empty()) return fail(head + " needs a patch");
            part.patch = rest[0];
            std::vector<std::string> options;
            std::vector<std::string> tokens;
            bool afterColon = false;
            for (size_t i = 1; i < rest.size(); ++i) {
                std::string t = rest[i];
                // The colon must be a word by itself. Only the first one separates options from
                // tokens; a later one is kept as a token.
                if (!afterColon && t == ":") {
                    afterColon = true;
                    continue;
                }
                (afterColon ? tokens : options).push_back(t);
            }
            if (!part.options.parse(options, err)) return fail(err);
            const bool wantsTokens = head == "melody" || head == "bass" || head == "drum";
            // This catches both mistakes: a melody, bass or drum without a colon, and a pad or arp
            // with one.
            if (wantsTokens != afterColon)
                return fail(wantsTokens ? head + " needs ': <tokens>'" : head + " takes no tokens");
            if (!expand(tokens, part.tokens, 0, err)) return fail(err);
            parts_.push_back(std::move(part));
        } else {
            return fail("unknown statement \"" + head + "\"");
        }
    }
    // Chords: one per bar, checked against the bar lines.
    std::vector<std::string> expanded;
    if (!expand(chordTokens, expanded, 0, error)) return false;
    for (const std::string& t : expanded) {
        if (t == "|") continue;  // bar marks only help the reader: there is one chord per bar
        ScoreChord chord;
        if (!Pitch::parseChord(t, chord.rootClass, chord.intervals)) {
            error = path + ":" + std::to_string(chordLine) + ": unknown chord \"" + t + "\"";
            return false;
        }
        chords_.push_back(chord);
    }
    // notesOf indexes chords_ by bar without a bounds check and relies on this equality.
    if (static_cast<int>(chords_.size()) != bars_) {
        error = path + ":" + std::to_string(chordLine) + ": " + std::to_string(chords_.size()) +
                " chords for " + std::to_string(bars_) + " bars";
        return false;
    }
    // Parts are checked only after the whole score is read, so a patch may be defined below the
    // part that uses it, and tempo, meter and bars have their final values.
    for (const ScorePart& part : parts_) {
        if (!patch(part.patch)) {
            error = path + ":" + std::to_string(part.line) + ": unknown patch \"" + part.patch + "\"";
            return false;
        }
        std::vector<ScoreNote> notes;
        std::string err;
        // The notes are thrown away; this trial run finds errors while the part's line is at hand.
        // It also has to come before the option check below, because reading an option is what
        // marks it as used. An option that the part's type never reads, such as bars on a melody,
        // is therefore refused.
        if (!notesOf(part, notes, err)) {
            error = path + ":" + std::to_string(part.line) + ": " + err;
            return false;
        }
        if (!part.options.readError().empty() || !part.options.unused().empty()) {
            error = path + ":" + std::to_string(part.line) + ": unknown or bad option" +
                    (part.options.unused().empty() ? "" : " \"" + part.options.unused().front() + "\"");
            return false;
        }
    }
    return true;
}

// The bar counts from 0 while the ranges count from 1, hence the bar + 1 below. With "1-8,13", bar
// 12 plays and bar 8 does not. False means either silence or a bad range, and callers tell them
// apart by whether error is empty, so error must be empty on entry.
bool Score::playsInBar(const ScorePart& part, int bar, std::string& error) const {
    const std::string ranges = part.options.text("bars", "");
    if (ranges.empty()) return true;
    size_t pos = 0;
    while (pos <= ranges.size()) {
        size_t comma = ranges.find(',', pos);
        if (comma == std::string::npos) comma = ranges.size();
        const std::string r = ranges.substr(pos, comma - pos);
        int lo = 0, hi = 0;
        const size_t dash = r.find('-');
        // atoi stops at the dash, so "1-8" gives 1 here. An empty item gives 0 and is refused by
        // the lo < 1 test.
        lo = std::atoi(r.c_str());
        hi = dash == std::string::npos ? lo : std::atoi(r.c_str() + dash + 1);
        if (lo < 1 || hi < lo || hi > bars_) {
            error = "bars=" + ranges + " is not a list of bar ranges like 1-8,13";
            return false;
        }
        if (bar + 1 >= lo && bar + 1 <= hi) return true;
        pos = comma + 1;
    }
    return false;
}

// Builds every inversion upwards from seven semitones below the centre and keeps the one that
// moves least from the previous chord. With centre 64, C opens as 60, 64, 67. For Am next, the
// candidates 57, 60, 64 and 60, 64, 69 and 64, 69, 72 cost 10, 2 and 14, so the second wins and
// only the top voice moves.
std::vector<int> Score::voicing(const ScoreChord& chord, const std::vector<int>& previous, int centre) const {
    const size_t n = chord.intervals.size();
    std::vector<int> best;
    double bestCost = 1e9;
    for (size_t inv = 0; inv < n; ++inv) {
        std::vector<int> v;
        int note = centre - 7;
        for (size_t j = 0; j < n; ++j) {
            // The double remainder keeps the pitch class from 0 to 11 even if a low centre makes
            // note negative; otherwise the comparison could miss a match below zero.
            const int pc = (chord.rootClass + chord.intervals[(inv + j) % n]) % 12;
            while (((note % 12) + 12) % 12 != pc) ++note;
            v.push_back(note);
            ++note;
        }
        double cost = 0.0;
        // Voices can be compared pairwise only when both chords have the same number of notes. For
        // the first chord, or a triad next to a seventh chord, the cost is the distance of the
        // average pitch from the centre.
        if (previous.size() == v.size()) {
            for (size_t j = 0; j < n; ++j) cost += std::abs(v[j] - previous[j]);
        } else {
            double mean = 0.0;
            for (int m : v) mean += m;
            cost = std::fabs(mean / n - centre) * n;
        }
        // The strict comparison lets the earlier inversion win a tie, so the result is repeatable.
        if (cost < bestCost) {
            bestCost = cost;
            best = v;
        }
    }
    return best;
}

// Turns one part into notes timed in beats from the start of the loop, with a branch for each part
// type. The result depends on the chords, meter and bars already loaded. On false, notes may hold
// a partial list and should not be used.
bool Score::notesOf(const ScorePart& part, std::vector<ScoreNote>& notes, std::string& error) const {
    notes.clear();
    const double loop = loopBeats();
    const int transpose = static_cast<int>(part.options.number("transpose", 0));
    if (part.type == "melody") {
        double beat = 0.0;
        for (const std::string& t : part.tokens) {
            // A bar mark takes no time; it only tests that the beats so far fill whole bars. In a
            // meter of 4, a mark after 3.5 beats is an error.
            if (t == "|") {
                if (!onBar(beat, meter_)) {
                    error = "a bar line at beat " + std::to_string(beat) + " is not on a bar boundary";
                    return false;
                }
                continue;
            }
            std::string head;
            double beats = 0.0;
            if (!parseLength(t, head, beats)) {
                error = "a note is <pitch>/<beats>, found \"" + t + "\"";
                return false;
            }
            // A rest adds no note but still moves the beat forward below.
            if (head != "r") {
                ScoreNote note;
                note.beat = beat;
                note.beats = beats;
                size_t pos = 0;
                // Running up to and including head.size() makes a trailing plus, as in "C5+",
                // yield an empty name that parseNote refuses. After the last name pos is one past
                // the size, which ends the loop.
                while (pos <= head.size()) {
                    size_t plus = head.find('+', pos);
                    if (plus == std::string::npos) plus = head.size();
                    int midi = 0;
                    if (!Pitch::parseNote(head.substr(pos, plus - pos), midi)) {
                        error = "\"" + t + "\" is not a note";
                        return false;
                    }
                    note.midi.push_back(midi + transpose);
                    pos = plus + 1;
                }
                notes.push_back(note);
            }
            beat += beats;
        }
        // The written melody has to fill the loop exactly, rests included; it is neither repeated
        // nor padded.
        if (std::fabs(beat - loop) > 1e-6) {
            error = "the melody lasts " + std::to_string(beat) + " beats, the loop " + std::to_string(loop);
            return false;
        }
        return true;
    }
    if (part.type == "pad" || part.type == "arp") {
        const int centre = static_cast<int>(part.options.number("centre", 64));
        const std::vector<double> pattern = part.options.numbers("pattern", {0, 1, 2, 1});
        const double step = part.options.number("step", 0.5);
        // By default a pad chord lasts the whole bar and an arp note lasts until the next step.
        const double length = part.options.number("length", part.type == "pad" ? meter_ : step);
        const double velocity = part.options.number("velocity", 1.0);
        std::vector<int> previous;
        size_t index = 0;
        for (int bar = 0; bar < bars_; ++bar) {
            // The voicing is worked out even for bars in which the part is silent, so the bars
            // option does not change which inversion a later bar gets.
            const std::vector<int> v = voicing(chords_[bar], previous, centre);
            previous = v;
            if (!playsInBar(part, bar, error)) {
                // A message means a bad range; no message means the part just rests in this bar.
                if (!error.empty()) return false;
                continue;
            }
            if (part.type == "pad") {
                ScoreNote note;
                note.beat = bar * meter_;
                note.beats = length;
                for (int m : v) note.midi.push_back(m + transpose);
                note.velocity = velocity;
                notes.push_back(note);
                continue;
            }
            // The index is not reset at the bar line, so a pattern of 3 over 8 steps starts the
            // second bar on its third entry. It advances in the loop header, so rests count as
            // well. The small margin stops rounding in b from adding a step that belongs to the
            // next bar.
            for (double b = 0.0; b < meter_ - 1e-9; b += step, ++index) {
                const int degree = static_cast<int>(pattern[index % pattern.size()]);
                if (degree < 0) continue;  // a rest in the pattern
                // Degrees past the top of the chord wrap into higher octaves: for a triad, degree
                // 4 is octave 1 and voice 1, the second voice 12 semitones up.
                const int octave = degree / static_cast<int>(v.size());
                ScoreNote note;
                note.beat = bar * meter_ + b;
                note.beats = length;
                note.midi.push_back(v[degree % v.size()] + 12 * octave + transpose);
                // Steps on a whole beat keep the full velocity and those between beats get 0.8 of
                // it, so b = 1.5 is softer than b = 1.
                note.velocity = velocity * (std::fabs(std::fmod(b, 1.0)) < 1e-9 ? 1.0 : 0.8);
                notes.push_back(note);
            }
        }
        return true;
    }
    if (part.type == "bass") {
        const int octave = static_cast<int>(part.options.number("octave", 2));
        double patternBeats = 0.0;
        struct Step { std::string degree; double beats; };
        std::vector<Step> steps;
        for (const std::string& t : part.tokens) {
            if (t == "|") continue;
            Step s;
            if (!parseLength(t, s.degree, s.beats)) {
                error = "a bass step is <degree>/<beats>, found \"" + t + "\"";
                return false;
            }
            if (s.degree != "R" && s.degree != "3" && s.degree != "5" && s.degree != "7" &&
                s.degree != "8" && s.degree != "r") {
                error = "bass degrees are R, 3, 5, 7, 8 or r, found \"" + t + "\"";
                return false;
            }
            patternBeats += s.beats;
            steps.push_back(s);
        }
        // The same steps are replayed from the start of each bar, so a pattern of another length
        // would overlap the next bar or leave a gap.
        if (steps.empty() || std::fabs(patternBeats - meter_) > 1e-6) {
            error = "the bass pattern must last exactly one bar";
            return false;
        }
        for (int bar = 0; bar < bars_; ++bar) {
            if (!playsInBar(part, bar, error)) {
                if (!error.empty()) return false;
                continue;
            }
            const ScoreChord& chord = chords_[bar];
            // With octave 2, E gives 36 + 4 = 40 and stays there, while C gives 36 and is raised
            // to 48 by the next line.
            int root = 12 * (octave + 1) + chord.rootClass;
            if (chord.rootClass < 4) root += 12;  // keep roots between E and D#
            double b = 0.0;
            for (const Step& s : steps) {
                if (s.degree != "r") {
                    int offset = 0;
                    // Degrees follow the chord rather than a scale, so "3" over a sus4 chord plays
                    // its fourth, 5 semitones up. A chord with no fourth note uses 10 semitones
                    // for "7".
                    if (s.degree == "3") offset = chord.intervals[1];
                    else if (s.degree == "5") offset = chord.intervals[2];
                    else if (s.degree == "7") offset = chord.intervals.size() > 3 ? chord.intervals[3] : 10;
                    else if (s.degree == "8") offset = 12;
                    ScoreNote note;
                    note.beat = bar * meter_ + b;
                    note.beats = s.beats;
                    note.midi.push_back(root + offset + transpose);
                    notes.push_back(note);
                }
                b += s.beats;
            }
        }
        return true;
    }
    if (part.type == "drum") {
        // Each beat has four steps, so a meter of 4 needs 16 characters. Tokens are joined first,
        // so the pattern may be written in groups separated by spaces, but a '|' is not skipped
        // here as it is in a melody or bass.
        const size_t steps = static_cast<size_t>(meter_) * 4;
        std::string pattern;
        for (const std::string& t : part.tokens) pattern += t;
        // Without a fill the pattern stands in for it, so both pass the same length check and
        // every then changes nothing.
        const std::string fill = part.options.text("fill", pattern);
        const int every = static_cast<int>(part.options.number("every", 0));
        if (pattern.size() != steps || fill.size() != steps) {
            error = "a drum pattern has " + std::to_string(steps) + " steps (x loud, o soft, . rest)";
            return false;
        }
        for (int bar = 0; bar < bars_; ++bar) {
            if (!playsInBar(part, bar, error)) {
                if (!error.empty()) return false;
                continue;
            }
            // With every=4 the fill replaces the pattern in bars 4, 8, 12 and so on, counted from
            // 1. The default of 0 is tested first, which also avoids a remainder by zero.
            const std::string& p = (every > 0 && (bar + 1) % every == 0) ? fill : pattern;
            for (size_t i = 0; i < steps; ++i) {
                if (p[i] != 'x' && p[i] != 'o') {
                    if (p[i] != '.') {
                        error = "drum steps are x, o or .";
                        return false;
                    }
                    continue;
                }
                // No pitch is added for a drum hit, so code that reads these notes must not expect
                // an entry in midi.
                ScoreNote note;
                // In a meter of 4, step 6 of the second bar falls on beat 4 + 1.5 = 5.5.
                note.beat = bar * meter_ + i * 0.25;
                note.beats = 0.25;
                note.velocity = p[i] == 'x' ? 1.0 : 0.55;
                notes.push_back(note);
            }
        }
        return true;
    }
    // load creates only the five types handled above, so a type added there needs a branch here
    // too, or its parts end in this error.
    error = "unknown part type";
    return false;
}
