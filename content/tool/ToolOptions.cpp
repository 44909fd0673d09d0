// ToolOptions.cpp: every option takes one value; a missing or empty value, an unknown word, a
// repeated option or a thread count that is not a whole number in range is refused.
#include "ToolOptions.h"

#include <charconv>
#include <map>
#include <set>

// Turns the command line into checked settings and supplies the help text. parse() writes straight
// into the public members, so after an Error or Help those set by earlier words keep their values;
// only Run means the set is complete. The default of 3 threads is written out in this text and
// must be kept in step with the member's initial value.
std::string ToolOptions::usage(const std::string& program) {
    return "usage: " + program +
           " --latin-font FILE --cjk-font FILE (--manifest FILE --out DIR | --contact-sheet OUT.png)\n"
           "       [--threads N] [--stamp FILE]\n"
           "Draws the game's pictures from the picture table into the resource tree, or writes a\n"
           "contact sheet of the figures, heads, items and effects.\n"
           "  --manifest FILE       the picture table (content/art/manifest.txt)\n"
           "  --out DIR             the resource tree to draw into\n"
           "  --latin-font FILE     the bold Latin face (DejaVuSans-Bold.ttf)\n"
           "  --cjk-font FILE       the Chinese face (wqy-microhei.ttc)\n"
           "  --contact-sheet PNG   write the contact sheet instead of the pictures\n"
           "  --threads N           drawing threads, 1 to " + std::to_string(kMaxThreads) + " (default 3)\n"
           "  --stamp FILE          written when every picture is drawn, for the build's bookkeeping\n"
           "  --help                this text\n";
}

ToolOptions::Outcome ToolOptions::parse(int argc, const char* const* argv, std::string& error) {
    // Maps each text option to the member that receives it, so a new one needs only an entry here
    // and its help line. --threads is left out because its value must be parsed as a number.
    const std::map<std::string, std::string*> texts = {
        {"--manifest", &manifest}, {"--out", &outDir},     {"--latin-font", &latinFont},
        {"--cjk-font", &cjkFont},  {"--stamp", &stamp}, {"--contact-sheet", &contactSheet}};
    std::set<std::string> seen;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // Help ends parsing at once, so mistakes after it go unnoticed, while a mistake before it
        // is still reported.
        if (word == "--help" || word == "-h") return Outcome::Help;
        const auto text = texts.find(word);
        if (text == texts.end() && word != "--threads") {
            error = "unknown option " + word + " (see --help)";
            return Outcome::Error;
        }
        if (!seen.insert(word).second) {
            error = word + " is given twice";
            return Outcome::Error;
        }
        // The next option is no value: "--threads --out x" lacks the number.
        if (i + 1 >= argc || argv[i + 1][0] == '\0' || std::string(argv[i + 1]).rfind("--", 0) == 0) {
            error = word + " needs a value";
            return Outcome::Error;
        }
        // Steps over the value, so the loop's own increment lands on the next option.
        const std::string value = argv[++i];
        if (text != texts.end()) {
            *text->second = value;
            continue;
        }
        int n = 0;
        const auto r = std::from_chars(value.data(), value.data() + value.size(), n);
        // from_chars stops at the first character that doesn't fit, so "4x" parses as 4 and is
        // caught by the end pointer. "99999999999" overflows and sets ec, and "0", "-5" and "65"
        // fail the range check.
        if (r.ec != std::errc() || r.ptr != value.data() + value.size() || n < 1 || n > kMaxThreads) {
            error = "--threads takes a whole number from 1 to " + std::to_string(kMaxThreads) + ", not \"" + value + "\"";
            return Outcome::Error;
        }
        threads = n;
    }
    // Checked after the loop because options may come in any order. Both modes need the fonts.
    if (latinFont.empty() || cjkFont.empty()) {
        error = "--latin-font and --cjk-font are required";
        return Outcome::Error;
    }
    if (contactSheet.empty() && (manifest.empty() || outDir.empty())) {
        error = "--manifest and --out are required (or --contact-sheet)";
        return Outcome::Error;
    }
    return Outcome::Run;
}
