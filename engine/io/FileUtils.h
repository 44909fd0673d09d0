// FileUtils.h: where files are found and written.
//
// Resources are looked up along a list of search paths (the first hit wins); absolute
// paths are taken as they are. The writable directory holds the player's own files (the
// database copy, the stored settings); it always ends with '/'.
#pragma once

#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& getInstance();

    // Each path is a directory ('/' is appended when missing); "" is the current directory.
    // Adding a path already in the list moves it to the front when `front`, else does nothing.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The full path of a resource, or the name unchanged when no search path has it (with
    // no search path set, names are relative to the current directory). Only regular files
    // count: a directory of the same name is no resource.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;

    // Whole-file read of a resource (looked up with fullPathForFilename); empty on failure,
    // which is logged.
    std::vector<unsigned char> getDataFromFile(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;

    // Created when set (and again before the settings are written); "" while unset. Stale
    // temporary files of interrupted writes there are removed (removeStaleTemporaries).
    // A relative path is made absolute against the current directory. Always ends with '/'.
    void setWritablePath(const std::string& path);
    const std::string& getWritablePath() const { return writablePath_; }

    // Writes a file so that a crash at any moment leaves the old or the new content, never a
    // torn file (AtomicFile: "<path>.tmp-<pid>" beside it, synced, renamed over the target).
    // On failure the temporary file is removed, the target is untouched, the cause is
    // logged and false returned. The directory must exist.
    static bool writeFileAtomically(const std::string& path, const void* data, size_t size);
    // Where temporary files and directories go: $TMPDIR when it names a directory, else /tmp
    // (an empty, missing or non-directory TMPDIR is passed over, never an error).
    static std::string temporaryDirectory();
    // Creates the directory and its missing parents; true when it exists afterwards.
    static bool createDirectories(const std::string& path);
    // Removes the "<name>.tmp-<pid>" files in `dir` that an atomic write killed mid-way left
    // behind: those whose process is gone. A running process's (another copy of the game
    // sharing the directory) are kept. Returns how many were removed; each is logged.
    // setWritablePath runs it on the new writable directory.
    static int removeStaleTemporaries(const std::string& dir);

private:
    FileUtils() = default;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

}  // namespace engine
