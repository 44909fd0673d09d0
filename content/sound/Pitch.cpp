// Pitch.cpp: just enough music theory for jingles, pads, arpeggios and bass lines.
#include "Pitch.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

bool parseLetter(const std::string& s, size_t& pos, int& pitchClass) {
    static const int classes[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (pos >= s.size()) return false;
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[pos])));
    if (c < 'A' || c > 'G') return false;
    pitchClass = classes[c - 'A'];
    ++pos;
    // The letter may be in either case, but a flat is a lower-case b, so "bb" reads as B flat.
    // Accidentals add up one semitone at a time.
    while (pos < s.size() && (s[pos] == '#' || s[pos] == 'b')) {
        pitchClass += s[pos] == '#' ? 1 : -1;
        ++pos;
    }
    // Adding 12 first keeps the remainder from going negative: C flat is -1 and becomes 11, B
    // sharp is 12 and becomes 0.
    pitchClass = (pitchClass + 12) % 12;
    return true;
}

}  // namespace

bool Pitch::parseNote(const std::string& name, int& midi) {
    size_t pos = 0;
    int pc = 0;
    if (!parseLetter(name, pos, pc)) return false;
    // Without this check a bare "C" would pass as octave 0, because strtol returns 0 for empty
    // text and leaves end on the terminator.
    if (pos >= name.size()) return false;
    char* end = nullptr;
    const long octave = std::strtol(name.c_str() + pos, &end, 10);
    if (!end || *end != '\0' || octave < -1 || octave > 9) return false;
    // For "Bb3" the class is 10, giving (3 + 1) * 12 + 10 = 58.
    midi = static_cast<int>((octave + 1) * 12 + pc);
    return true;
}

double Pitch::frequency(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

bool Pitch::parseChord(const std::string& symbol, int& rootClass, std::vector<int>& intervals) {
    size_t pos = 0;
    if (!parseLetter(symbol, pos, rootClass)) return false;
    const std::string quality = symbol.substr(pos);
    // The order of the intervals matters: the bass in Score::notesOf takes index 1 for degree 3,
    // index 2 for degree 5 and index 3 for degree 7.
    if (quality.empty()) intervals = {0, 4, 7};
    else if (quality == "m") intervals = {0, 3, 7};
    else if (quality == "7") intervals = {0, 4, 7, 10};
    else if (quality == "m7") intervals = {0, 3, 7, 10};
    else if (quality == "maj7") intervals = {0, 4, 7, 11};
    else if (quality == "sus2") intervals = {0, 2, 7};
    else if (quality == "sus4") intervals = {0, 5, 7};
    else if (quality == "dim") intervals = {0, 3, 6};
    else return false;
    return true;
}
