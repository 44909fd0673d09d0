// HostOptions.cpp: command-line parsing with clear messages for bad values.
#include "hosts/desktop/HostOptions.h"

#include <cstdlib>
#include <cstring>

namespace {

// Accepts text only when the whole of it is one decimal number within low..high, both ends
// included, and writes `out` only then. "12ab" stops at 'a' and is refused; "abc" converts
// nothing, so `end` stays on 'a' and it is refused too. A number too long for long long comes back
// from strtoll as the type's limit, which lies outside the ranges the callers here pass, so errno
// need not be looked at.
bool parseInt(const std::string& text, long long low, long long high, long long& out) {
    // Without this test an empty text would pass as 0: strtoll converts nothing and leaves `end`
    // on the terminating null.
    if (text.empty()) return false;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (*end != '\0' || v < low || v > high) return false;
    out = v;
    return true;
}

// Splits at the first 'x', so "1136x640" gives 1136 and 640, while in "800x600x2" the second part
// is "600x2", which parseInt refuses. `w` and `h` are written only after both halves have passed,
// so a bad size leaves them as they were.
bool parseSize(const std::string& text, int& w, int& h) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    long long pw = 0, ph = 0;
    if (!parseInt(text.substr(0, x), 64, 16384, pw) || !parseInt(text.substr(x + 1), 64, 16384, ph)) return false;
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
}

// Splits at the first colon, so the path may hold colons of its own: "120:a:b.json" gives frame
// 120 and path "a:b.json". A missing colon or an empty path is refused, and `out` is filled only
// on success.
bool parseFrameFile(const std::string& text, HostOptions::FrameFile& out) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon + 1 >= text.size()) return false;
    long long frame = 0;
    // -1 marks "after the last frame". The numeric branch starts at 0, so a typed "-1" is refused
    // and the mark comes only from the word "end".
    if (text.substr(0, colon) == "end") frame = -1;
    else if (!parseInt(text.substr(0, colon), 0, 100000000, frame)) return false;
    out.frame = static_cast<int>(frame);
    out.path = text.substr(colon + 1);
    return true;
}

}  // namespace

// Reads the arguments left to right and stops at the first bad one with `error` filled. Fields set
// before that point keep their new values, so after false the options are only partly filled in.
// An option given twice takes its last value, except --dump-at and --shot-at, which collect
// entries. Clashes between options are tested after the loop, so their order on the command line
// does not matter there.
bool HostOptions::parse(int argc, char** argv, std::string& error) {
    // Anything but an empty value or exactly "0" turns the log on, so "no" does too. No option
    // below turns it off again.
    if (const char* env = std::getenv("RALLYHAWK_VERBOSE"); env && *env && std::strcmp(env, "0") != 0) verbose = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as the value and steps `i` past it, so the loop does not read it
        // again as an option. The argument is taken whatever it looks like: "--script --strict"
        // makes "--strict" the script's name.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = "option " + arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after --help and --version, so a bad option later on the line still
            // makes parse fail.
            showHelp = true;
        } else if (arg == "--version") {
            showVersion = true;
        } else if (arg == "--verbose" || arg == "-v") {
            verbose = true;
        } else if (arg == "--headless") {
            headless = true;
        } else if (arg == "--decode-pixels") {
            decodePixels = true;
        } else if (arg == "--fullscreen") {
            fullscreen = true;
        } else if (arg == "--frames") {
            long long n = 0;
            if (!value(v)) return false;
            if (!parseInt(v, 0, 100000000, n)) {
                error = "--frames wants a whole number of frames, got '" + v + "'";
                return false;
            }
            // The upper bound of 100000000 fits an int, so the cast loses nothing.
            frames = static_cast<int>(n);
        } else if (arg == "--size") {
            if (!value(v)) return false;
            if (!parseSize(v, width, height)) {
                error = "--size wants WIDTHxHEIGHT in pixels (64 to 16384), got '" + v + "'";
                return false;
            }
        } else if (arg == "--seed") {
            long long n = 0;
            if (!value(v)) return false;
            // The bound is the largest 32-bit unsigned value; parsing into long long lets it be
            // compared before the cast.
            if (!parseInt(v, 0, 4294967295LL, n)) {
                error = "--seed wants a number from 0 to 4294967295, got '" + v + "'";
                return false;
            }
            seed = static_cast<unsigned>(n);
            // Kept apart from the value because every number, 0 included, is a valid seed; the
            // --replay check needs to know that one was given.
            seedGiven = true;
        } else if (arg == "--script") {
            if (!value(scriptFile)) return false;
        } else if (arg == "--dump-at" || arg == "--shot-at") {
            if (!value(v)) return false;
            // Both options share one parser and may be repeated, each adding an entry to its own
            // list.
            FrameFile f;
            if (!parseFrameFile(v, f)) {
                error = arg + " wants FRAME:PATH, got '" + v + "'";
                return false;
            }
            // The parser lets "end" through as -1 for --dump-at; a screenshot needs a real frame
            // number, so it is refused here.
            if (f.frame < 0 && arg == "--shot-at") {
                error = "--shot-at wants FRAME:PATH with a frame number, got '" + v + "'";
                return false;
            }
            (arg == "--dump-at" ? dumpAt : shotAt).push_back(f);
        } else if (arg == "--test-scene") {
            testScene = true;
        } else if (arg == "--court") {
            court = true;
        } else if (arg == "--court-bodies") {
            // Setting `court` as well means that the online check on `court` below covers this
            // option too.
            court = courtBodies = true;
        } else if (arg == "--match") {
            if (!value(v)) return false;
            const size_t colon = v.find(':');
            long long user = -1, opponent = -1;
            // "3:7" gives user 3 and opponent 7. A second colon lands in the opponent's text and
            // fails there. Both sides may name the same character.
            if (colon == std::string::npos || !parseInt(v.substr(0, colon), 0, 9, user) ||
                !parseInt(v.substr(colon + 1), 0, 9, opponent)) {
                error = "--match wants USER:OPPONENT, two characters from 0 to 9, got '" + v + "'";
                return false;
            }
            // Parsed characters are 0 or more, which is why the checks below read matchUser >= 0
            // as "--match was given".
            matchUser = static_cast<int>(user);
            matchOpponent = static_cast<int>(opponent);
        } else if (arg == "--autoplay") {
            autoplay = true;
        } else if (arg == "--versus") {
            versus = true;
        } else if (arg == "--host" || arg == "--find" || arg == "--join-lan") {
            if (arg == "--host") onlineHost = true;
            if (arg == "--find") findGames = true;
            if (arg == "--join-lan") joinLan = true;
            // The port is optional: a number right after it.
            if (i + 1 < argc && argv[i + 1][0] >= '0' && argv[i + 1][0] <= '9') {
                // Only the first character decides whether the next argument is a port. "--host
                // 5000" uses it up, "--host --wait 60" leaves "--wait" to the loop, and "--host
                // 12ab" is an error instead of falling back to the default.
                long long port = 0;
                v = argv[++i];
                if (!parseInt(v, 1, 65535, port)) {
                    error = arg + " wants a UDP port from 1 to 65535, got '" + v + "'";
                    return false;
                }
                onlinePort = static_cast<unsigned>(port);
            }
        } else if (arg == "--join") {
            if (!value(onlineJoin)) return false;
            // The last colon separates the port: "gamebox:5000" gives host "gamebox" and port
            // 5000. Without a colon the text stays whole and onlinePort is not touched. An empty
            // host (":5000") or an empty port ("gamebox:") is refused.
            const size_t colon = onlineJoin.rfind(':');
            if (colon != std::string::npos) {
                long long port = 0;
                if (colon == 0 || !parseInt(onlineJoin.substr(colon + 1), 1, 65535, port)) {
                    error = "--join wants HOST or HOST:PORT with a port from 1 to 65535, got '" + onlineJoin + "'";
                    return false;
                }
                onlinePort = static_cast<unsigned>(port);
                // The host is cut out last, because the port and the error message above need the
                // full text.
                onlineJoin = onlineJoin.substr(0, colon);
            }
        } else if (arg == "--character") {
            long long n = 0;
            if (!value(v)) return false;
            if (!parseInt(v, 0, 9, n)) {
                error = "--character wants a character from 0 to 9, got '" + v + "'";
                return false;
            }
            character = static_cast<int>(n);
        } else if (arg == "--wait") {
            long long n = 0;
            if (!value(v)) return false;
            // The limit of 86400 seconds is one day; 0 is refused.
            if (!parseInt(v, 1, 86400, n)) {
                error = "--wait wants a number of seconds from 1 to 86400, got '" + v + "'";
                return false;
            }
            onlineWait = static_cast<int>(n);
        } else if (arg == "--lan-broadcast") {
            if (!value(lanBroadcast)) return false;
        } else if (arg == "--paced") {
            paced = true;
        } else if (arg == "--frame-times") {
            // Only the text is stored, as with the other file and directory options; parse opens
            // none of them.
            if (!value(frameTimesFile)) return false;
        } else if (arg == "--record") {
            if (!value(recordFile)) return false;
        } else if (arg == "--replay") {
            if (!value(replayFile)) return false;
        } else if (arg == "--skill-sheet") {
            if (!value(skillSheet)) return false;
        } else if (arg == "--strict") {
            strict = true;
        } else if (arg == "--data") {
            if (!value(dataDir)) return false;
        } else if (arg == "--resources") {
            if (!value(resourcesDir)) return false;
        } else if (arg == "--lang") {
            if (!value(lang)) return false;
            // The match is exact, so "zh_CN" is refused here, although languageFromEnvironment
            // accepts it by its prefix.
            if (lang != "en" && lang != "zh") {
                error = "--lang wants en or zh, got '" + lang + "'";
                return false;
            }
        } else {
            // Plain words without dashes end here as well, since no argument is read by position.
            error = "unknown option '" + arg + "' (try --help)";
            return false;
        }
    }
    // The first clash found is the one reported: --replay with --versus and --autoplay gets this
    // message, not the last one.
    if (!replayFile.empty() && (!recordFile.empty() || versus || autoplay || matchUser >= 0 || seedGiven ||
                                !scriptFile.empty())) {
        error = "--replay plays a recorded match as it was; it takes no --record, --versus, --autoplay, "
                "--match, --seed or --script";
        return false;
    }
    // Each way of going online adds 1, so --host with --find makes 2 and is refused, while
    // repeating --host still counts once.
    if ((onlineHost ? 1 : 0) + (onlineJoin.empty() ? 0 : 1) + (joinLan ? 1 : 0) + (findGames ? 1 : 0) > 1) {
        error = "--host, --join, --join-lan and --find: a game either hosts a match, joins one or looks for one";
        return false;
    }
    // --autoplay is left out of this list on purpose of the usage text, which lets the bot play an
    // online side.
    if (online() && (versus || matchUser >= 0 || !replayFile.empty() || testScene || court || !skillSheet.empty())) {
        error = "--host and --join play an online match; they take no --versus, --match, --replay, --court, "
                "--test-scene or --skill-sheet (the other player is player 2; --character picks yours)";
        return false;
    }
    if (headless && !frameTimesFile.empty()) {
        error = "--frame-times times the frames of a window; it takes no --headless";
        return false;
    }
    if (versus && autoplay) {
        error = "--versus and --autoplay: the bot plays player 1, a person player 2; pick one of them";
        return false;
    }
    return true;
}

// The defaults and ranges in this text are typed by hand, so a bound or default changed elsewhere
// must be changed here too. The std::string around "Usage: " is needed because two char pointers
// cannot be added; `program` must not be null.
std::string HostOptions::usage(const char* program) {
    return std::string("Usage: ") + program +
           " [options]\n"
           "  --size WxH        window size in pixels (default 1136x640)\n"
           "  --fullscreen      fill the screen (F11 or Alt+Enter toggles it while playing)\n"
           "  --headless        no window, no sound device (for tests and simulation)\n"
           "  --decode-pixels   headless: decode every picture when loaded, not when first read\n"
           "  --frames N        stop after N frames; time advances 1/60 s per frame\n"
           "  --seed N          seed of the random generator (repeatable runs)\n"
           "  --verbose         also print the game's diagnostic log (or set RALLYHAWK_VERBOSE=1)\n"
           "  --version         the game's version\n"
           "  --script FILE     scripted input, one event per line: FRAME EVENT ARGS\n"
           "  --dump-at F:PATH  write the scene dump (JSON) at frame F (end: after the last frame)\n"
           "  --shot-at F:PATH  write a screenshot (PNG) at frame F (window modes)\n"
           "  --test-scene      show the renderer's test scene instead of the game\n"
           "  --court           show the court with both figures, net and shuttlecock (no rules)\n"
           "  --court-bodies    the same with the physics bodies outlined\n"
           "  --match N:M       start a match at once: your character N against opponent M (0-9)\n"
           "  --autoplay        a built-in bot plays your side (with --match; default 0:1)\n"
           "  --versus          two players at one screen: player 2 is a person too (with --match;\n"
           "                    default 0:1); its keys are the p2- lines of the bindings file\n"
           "  --host [PORT]     host an online match: wait for a player on UDP port PORT\n"
           "                    (default 27960); you play on the left, the one who joins on the right\n"
           "  --join HOST[:PORT] join the online match hosted at HOST (default port 27960)\n"
           "  --find [PORT]     list the games hosted on the local network (that answer on PORT+1)\n"
           "  --join-lan [PORT] join the first game of this version hosted on the local network\n"
           "  --lan-broadcast A where --find and --join-lan ask (default 255.255.255.255)\n"
           "  --character N     online: your character, 0-9 (default: the one chosen last; a guest\n"
           "                    in a window chooses on its selection screen)\n"
           "  --wait SECONDS    online: how long to wait for the other side (default 60 headless,\n"
           "                    300 in a window)\n"
           "  --paced           headless: run at 60 frames a second, as a window does\n"
           "                    (with --autoplay online, the bot plays your side)\n"
           "  --frame-times FILE write every frame's time to FILE, one line a frame (window modes):\n"
           "                    screen, update, draw, present, and the gap since the frame before\n"
           "  --record FILE     also write the match's replay to FILE (the last match is always kept\n"
           "                    as last-match.replay in the data directory)\n"
           "  --replay FILE     play a recorded match back exactly (in a window at normal speed,\n"
           "                    headless as fast as it goes) and check that it ends as recorded\n"
           "  --skill-sheet PNG write one picture of all ten skills, each caught mid-animation on\n"
           "                    the court (window modes; SDL_VIDEODRIVER=offscreen works), then quit\n"
           "  --data DIR        where the game keeps its saved data\n"
           "                    (default $XDG_DATA_HOME/rallyhawk or ~/.local/share/rallyhawk)\n"
           "  --resources DIR   where the game's pictures and sounds are (default: beside the\n"
           "                    executable, ../share/rallyhawk when installed)\n"
           "  --lang en|zh      language (default from LANG)\n"
           "  --strict          a missing picture, frame, sound, font or text, an oversized\n"
           "                    texture or an assertion report ends the run (exit status 70)\n"
           "  --help            this text\n";
}

#ifndef RALLYHAWK_VERSION
// Used when the build does not define the version. A definition has to be a quoted string, since
// it is joined to other text below.
#define RALLYHAWK_VERSION "unknown"
#endif

// Fixed text: the variables in it are printed as written, not looked up.
std::string HostOptions::helpNotes() {
    return "Keys: see the bindings file $XDG_CONFIG_HOME/rallyhawk/bindings.conf\n"
           "(else ~/.config/rallyhawk/bindings.conf), written with the defaults on first start.\n"
           "F11 or Alt+Enter toggles fullscreen.\n";
}

// The bare version, without the name and line end that version() adds for printing; with the
// fallback they give "unknown" and "rallyhawk unknown".
std::string HostOptions::versionNumber() { return RALLYHAWK_VERSION; }

std::string HostOptions::version() { return std::string("rallyhawk ") + RALLYHAWK_VERSION + "\n"; }

// Only builds the path and creates nothing. An empty variable counts as unset: with XDG_DATA_HOME
// empty and HOME=/home/me the result is /home/me/.local/share/rallyhawk.
std::string HostOptions::defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/rallyhawk";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/rallyhawk";
    // With neither variable set, the path is relative to the working directory.
    return "rallyhawk-data";
}

// The first variable that is not empty decides, in the usual locale order. LC_ALL=C with
// LANG=zh_CN.UTF-8 therefore gives "en", as LANG is never reached.
std::string HostOptions::languageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        // Comparing two letters accepts regional forms such as zh_TW.UTF-8; any other language
        // becomes English.
        if (v && *v) return std::strncmp(v, "zh", 2) == 0 ? "zh" : "en";
    }
    return "en";
}
