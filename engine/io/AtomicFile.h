// AtomicFile.h: the one way files are replaced, by the game (settings, the database copy)
// and by the build's content tools (pictures, atlases, fonts, string tables, sounds, the
// packaged database): a crash or a full disk at any moment leaves the old file or the new
// one, never a torn one.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

class AtomicFile {
public:
    // Writes "<path>.tmp-<pid>" beside the target (created exclusively), flushes and syncs
    // it, renames it over the target and syncs the directory. On failure the temporary file
    // is removed, the target is untouched, `error` says which step failed and why, and false
    // is returned. The directory must exist. Safe to call from several threads for
    // different targets.
    static bool write(const std::string& path, const void* data, size_t size, std::string& error);
    static bool write(const std::string& path, const std::string& content, std::string& error) {
        return write(path, content.data(), content.size(), error);
    }
};

}  // namespace engine
