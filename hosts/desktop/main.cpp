// main.cpp: the `rallyhawk` executable: parse the options, run the desktop host.
#include <cstdio>
#include <string>

#include "hosts/desktop/DesktopHost.h"
#include "hosts/desktop/HostOptions.h"

int main(int argc, char** argv) {
    HostOptions options;
    std::string error;
    if (!options.parse(argc, argv, error)) {
        std::fprintf(stderr, "rallyhawk: %s\n", error.c_str());
        return 64;
    }
    if (options.showHelp) {
        std::fputs(HostOptions::usage(argv[0]).c_str(), stdout);
        std::fputs(HostOptions::helpNotes().c_str(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::fputs(HostOptions::version().c_str(), stdout);
        return 0;
    }
    // One run, or several when the menus start an online match (and come back after it).
    for (int runs = 0;; ++runs) {
        DesktopHost host(options);
        const int code = host.run();
        HostOptions next;
        if (runs >= 1000 || !host.nextRun(next)) return code;
        options = next;
    }
}
