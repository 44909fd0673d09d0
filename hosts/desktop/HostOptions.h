// HostOptions.h: the desktop host's command line.
#pragma once

#include <string>
#include <vector>

struct HostOptions {
    bool headless = false;
    bool fullscreen = false;
    bool showHelp = false;
    bool showVersion = false;
    bool verbose = false;  // --verbose, or RALLYHAWK_VERBOSE set to anything but 0
    int frames = -1;  // stop after this many frames; -1: run until closed
    int width = 1136;
    int height = 640;
    unsigned seed = 0;
    bool seedGiven = false;
    std::string dataDir;       // writable directory
    std::string resourcesDir;  // resource tree
    std::string lang;          // "en" or "zh"; empty: from the environment
    std::string scriptFile;    // scripted input
    struct FrameFile {
        int frame;  // -1: after the run's last frame ("end")
        std::string path;
    };
    std::vector<FrameFile> dumpAt;  // scene dumps at given frames
    std::vector<FrameFile> shotAt;  // screenshots at given frames
    bool testScene = false;         // the renderer's test scene instead of the game
    bool court = false;             // the court with its actors, no rules
    bool courtBodies = false;       // ... with the physics bodies outlined
    int matchUser = -1;             // --match N:M: start a match at once
    int matchOpponent = -1;
    bool autoplay = false;          // the built-in bot plays player 1
    bool decodePixels = false;      // headless: decode every picture at once anyway
    std::string skillSheet;         // --skill-sheet PATH: the ten skills caught on the court, one PNG
    bool versus = false;            // --versus: a person plays player 2 (with --match; default 0:1)
    std::string recordFile;         // --record FILE: the match's replay is written there too
    std::string replayFile;         // --replay FILE: plays a recorded match back
    // Online play: host a match on a UDP port, or join one at HOST[:PORT].
    bool onlineHost = false;
    std::string onlineJoin;
    unsigned onlinePort = 27960;   // the default port (OnlineLink::kDefaultPort)
    int character = -1;            // --character N: your character online (default: your saved choice)
    int onlineWait = -1;           // --wait SECONDS for the other side (default 60, 300 in a window)
    bool paced = false;            // --paced: headless frames at 60 a second, as in a window
    std::string frameTimesFile;    // --frame-times FILE: every window frame's time, one line each
    bool findGames = false;        // --find [PORT]: list the games hosted on the local network
    bool joinLan = false;          // --join-lan [PORT]: join the first game found there
    std::string lanBroadcast = "255.255.255.255";  // --lan-broadcast ADDRESS: where to ask
    bool fromMenus = false;        // this online run was chosen in the menus (they follow it)
    bool online() const { return onlineHost || !onlineJoin.empty() || joinLan; }
    // Start-up checks and strict runs.
    bool strict = false;            // a missing resource or an assertion report ends the run

    // Parses argv; on a bad option returns false and fills `error`.
    bool parse(int argc, char** argv, std::string& error);
    static std::string usage(const char* program);
    // What follows the options in --help: where the keys are set.
    static std::string helpNotes();
    // "rallyhawk VERSION".
    static std::string version();
    // VERSION alone (what replay files are stamped with).
    static std::string versionNumber();
    // $XDG_DATA_HOME/rallyhawk, else ~/.local/share/rallyhawk, else ./rallyhawk-data.
    static std::string defaultDataDir();
    // "zh" when LC_ALL / LC_MESSAGES / LANG starts with zh, else "en".
    static std::string languageFromEnvironment();
};
