// main.cpp: the web host's entry: the page's address gives the options, then the browser
// runs the frames (main returns; the module lives on).
#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "hosts/web/WebHost.h"
#include "hosts/web/WebOptions.h"

extern "C" {
char* rh_page_query();
char* rh_page_language();
void rh_page_notice(int kind, const char* text);
}

int main() {
    char* query = rh_page_query();
    char* language = rh_page_language();
    WebOptions options;
    std::string error;
    std::vector<std::string> warnings;
    if (!options.parse(query ? query : "", error, warnings)) {
        // A bad address still gets the game, started as a player starts it.
        const std::string line = "The address asks for something the game cannot do (" + error + "); it starts as usual.";
        engine::logWarning("%s", line.c_str());
        rh_page_notice(1, line.c_str());
        options = WebOptions();
    }
    for (const std::string& w : warnings) engine::logWarning("address: %s", w.c_str());
    if (options.lang.empty()) options.lang = WebOptions::languageFromBrowser(language ? language : "");
    std::free(query);
    std::free(language);

    static WebHost host(std::move(options));
    host.start();
    return 0;
}
