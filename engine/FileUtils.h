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

    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The full path of a resource, or the name unchanged when no search path has it.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;

    // Whole-file read of a resource (looked up with fullPathForFilename); empty on failure.
    std::vector<unsigned char> getDataFromFile(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;

    // Created on demand; "" while unset. Always ends with '/'.
    void setWritablePath(const std::string& path);
    const std::string& getWritablePath() const { return writablePath_; }

    // Writes a file so that a crash at any moment leaves the old or the new content, never a
    // torn file: write a temporary file beside it, flush, then rename over the target.
    static bool writeFileAtomically(const std::string& path, const void* data, size_t size);
    static bool createDirectories(const std::string& path);

private:
    FileUtils() = default;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

}  // namespace engine
