// Pitch.h: note names ("C5", "F#4", "Bb3"), chord symbols ("Am", "G7", "Fmaj7") and their
// frequencies, in equal temperament with A4 = 440 Hz.
#pragma once

#include <string>
#include <vector>

class Pitch {
public:
    // MIDI number of a note name (C4 = 60); false if the name is not a note.
    static bool parseNote(const std::string& name, int& midi);
    static double frequency(double midi);
    // Root pitch class (0 = C) and the intervals above the root in semitones; false if the
    // symbol is not a chord this synthesiser knows.
    static bool parseChord(const std::string& symbol, int& rootClass, std::vector<int>& intervals);
};
