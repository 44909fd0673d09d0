// ResourceLocator.cpp: the executable's own directory and the resource trees beside it.
#include "hosts/desktop/ResourceLocator.h"

#include <filesystem>
#include <system_error>

#ifndef RALLYHAWK_BUILD_RESOURCES_RELATIVE
#define RALLYHAWK_BUILD_RESOURCES_RELATIVE "Resources"
#endif
#ifndef RALLYHAWK_INSTALL_RESOURCES_RELATIVE
#define RALLYHAWK_INSTALL_RESOURCES_RELATIVE "../share/rallyhawk"
#endif

// Finds the resource tree from the path of the running executable: the link /proc/self/exe gives
// the directory, candidates() turns it into paths in order of preference, and the first one that
// is a directory is used.
std::string ResourceLocator::executableDir() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return "";
    return exe.parent_path().string();
}

std::vector<std::string> ResourceLocator::candidates(const std::string& exeDir) {
    // Without this, an unknown directory would give "/../share/rallyhawk", a path at the root of
    // the file system.
    if (exeDir.empty()) return {};
    return {exeDir + "/" RALLYHAWK_INSTALL_RESOURCES_RELATIVE, exeDir + "/" RALLYHAWK_BUILD_RESOURCES_RELATIVE};
}

std::string ResourceLocator::defaultResources() {
    const std::vector<std::string> places = candidates(executableDir());
    for (const std::string& place : places) {
        std::error_code ec;
        if (std::filesystem::is_directory(place, ec)) return std::filesystem::path(place).lexically_normal().string();
    }
    // Normalising works on the text alone: /opt/bin/../share/rallyhawk becomes
    // /opt/share/rallyhawk. Without candidates the relative path stands, read from the working
    // directory.
    return places.empty() ? std::string(RALLYHAWK_INSTALL_RESOURCES_RELATIVE)
                          : std::filesystem::path(places.front()).lexically_normal().string();
}
