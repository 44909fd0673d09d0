// ResourceLocator.h: where the game's resource tree is when `--resources` does not say:
// relative to the executable, so an installed game and a moved build tree both find theirs.
//   1. <exe dir>/../share/rallyhawk   the installed layout (bin/rallyhawk beside share/)
//   2. <exe dir>/<the build's path>   the build tree (the generated Resources directory,
//                                     as a path relative to the executable's directory)
// The first of these that is a directory wins; when none is, the installed path is given,
// so the error names where an installed game looks.
#pragma once

#include <string>
#include <vector>

class ResourceLocator {
public:
    // The directory of the running executable, without a trailing slash ("" if unknown).
    static std::string executableDir();
    // The places looked at for an executable in `exeDir`, in order.
    static std::vector<std::string> candidates(const std::string& exeDir);
    // The resource tree to use when no `--resources` is given.
    static std::string defaultResources();
};
