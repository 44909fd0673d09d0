// HostRun.h: one run of the real desktop host for the tests of this area, its exit status and
// what it printed on each stream.
#pragma once

#include <cstdlib>
#include <string>

#include <sys/wait.h>

#include "support/TestSupport.h"

#ifdef RALLYHAWK_HOST_BINARY

namespace screenshottest {

struct HostOutput {
    int status = -1;
    std::string out, err;
};

// `env` goes before the command (VAR=value ...), `args` after it; silent sound, GL ES 2.
inline HostOutput runHost(const std::string& env, const std::string& args) {
    testsupport::TempDir dir;
    const std::string cmd = env + " SDL_AUDIODRIVER=dummy MESA_GLES_VERSION_OVERRIDE=2.0 " RALLYHAWK_HOST_BINARY " " +
                            args + " > " + dir.file("out") + " 2> " + dir.file("err");
    HostOutput o;
    o.status = WEXITSTATUS(std::system(cmd.c_str()));
    o.out = testsupport::readFile(dir.file("out"));
    o.err = testsupport::readFile(dir.file("err"));
    return o;
}

}  // namespace screenshottest

#endif
