// ServicesState.h: puts the process-wide file settings back after a test, so tests that
// point FileUtils at a temporary directory do not leak into the next test.
#pragma once

#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"

namespace servicestest {

class FileUtilsState {
public:
    FileUtilsState()
        : searchPaths_(engine::FileUtils::getInstance().getSearchPaths()),
          writablePath_(engine::FileUtils::getInstance().getWritablePath()) {}
    ~FileUtilsState() {
        engine::FileUtils& fu = engine::FileUtils::getInstance();
        fu.setSearchPaths(searchPaths_);
        fu.setWritablePath(writablePath_);
        engine::UserDefault::reset();
    }
    FileUtilsState(const FileUtilsState&) = delete;
    FileUtilsState& operator=(const FileUtilsState&) = delete;

private:
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

}  // namespace servicestest
