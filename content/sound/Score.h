// Score.h: a music loop written as text (content/sound/*.score): tempo and length, instrument
// patches, a chord per bar, and the parts that play: melodies, pads, arpeggios, bass lines and
// drum patterns.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ParamList.h"

struct ScoreChord {
    int rootClass = 0;          // 0 = C
    std::vector<int> intervals; // semitones above the root
};

struct ScoreNote {
    double beat = 0.0;          // start, in beats from the loop's start
    double beats = 0.0;         // length in beats
    std::vector<int> midi;      // pitches sounding together
    double velocity = 1.0;
};

struct ScorePart {
    std::string type;           // melody, pad, arp, bass, drum
    std::string patch;
    ParamList options;
    std::vector<std::string> tokens;  // after the ':' (phrases already expanded)
    int line = 0;
};

class Score {
public:
    // False with "file:line: message" on anything malformed, including a melody whose bar
    // lines do not fall on bar boundaries or that does not fill the loop exactly.
    bool load(const std::string& path, std::string& error);

    double tempo() const { return tempo_; }
    int meter() const { return meter_; }
    int bars() const { return bars_; }
    double peakDb() const { return peakDb_; }
    double secondsPerBeat() const { return 60.0 / tempo_; }
    double loopBeats() const { return static_cast<double>(bars_) * meter_; }
    const ParamList* patch(const std::string& name) const;
    const ParamList& reverb() const { return reverb_; }
    const ParamList& echo() const { return echo_; }
    const std::vector<ScoreChord>& chords() const { return chords_; }
    const std::vector<ScorePart>& parts() const { return parts_; }

    // The notes a part plays over the whole loop; false with a message on a bad token.
    bool notesOf(const ScorePart& part, std::vector<ScoreNote>& notes, std::string& error) const;

private:
    bool expand(const std::vector<std::string>& in, std::vector<std::string>& out, int depth,
                std::string& error) const;
    bool playsInBar(const ScorePart& part, int bar, std::string& error) const;
    std::vector<int> voicing(const ScoreChord& chord, const std::vector<int>& previous, int centre) const;

    double tempo_ = 120.0;
    int meter_ = 4;
    int bars_ = 16;
    double peakDb_ = -3.0;
    ParamList reverb_;
    ParamList echo_;
    std::map<std::string, ParamList> patches_;
    std::map<std::string, std::vector<std::string>> phrases_;
    std::vector<ScoreChord> chords_;
    std::vector<ScorePart> parts_;
};
