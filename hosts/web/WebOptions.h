// WebOptions.h: what the page's address asks of the game. The web host reads the query
// string of the page (everything after '?') once at start:
//   lang=en|zh        the language (default: the browser's, see below)
//   match=N:M         start a match at once, the user's character N against M (0 to 9)
//   autoplay          the built-in bot plays player 1 (a match 0:1 unless match= says)
//   seed=N            the run's random seed, as the desktop's --seed (a seeded run repeats)
//   replay=PATH       play the replay file at PATH (a file of this site, relative to the
//                     page) instead; its recording says how the match is started
//   fast              run frames as fast as the browser allows (tests and benchmarks):
//                     every frame is still 1/60 s of game time
//   verbose           the engine's detailed log in the browser's console
// Items are separated by '&'; a flag may be written `autoplay` or `autoplay=1`. Values are
// percent-decoded. An unknown item is ignored with a warning (an address may carry other
// sites' parameters); a bad value of a known one is an error the page shows, and the game
// then starts as a player starts it.
#pragma once

#include <string>
#include <vector>

struct WebOptions {
    std::string lang;  // "en" or "zh"; empty: from the browser
    int matchUser = -1;
    int matchOpponent = -1;
    bool autoplay = false;
    unsigned seed = 0;
    bool seedGiven = false;
    std::string replayPath;
    bool fast = false;
    bool verbose = false;

    // Parses a query string (with or without the leading '?'). False with `error` set on a
    // bad value; `warnings` receives a line per ignored item.
    bool parse(const std::string& query, std::string& error, std::vector<std::string>& warnings);

    // Whether a match starts at once (no menus).
    bool directMatch() const { return matchUser >= 0 || autoplay; }

    // "zh" for a browser language tag starting with zh ("zh-CN", "zh_TW"), else "en".
    static std::string languageFromBrowser(const std::string& navigatorLanguage);
    // Whether `path` may be fetched as a replay: a relative path inside the site (no
    // scheme, no host, no "..", no leading '/').
    static bool isSiteRelativePath(const std::string& path);
};
