// ScriptedDraws.h: a rule test's own draws. While one lives, the stream hands out the listed
// values in order instead of its generator's; a draw past the end fails the test (and gives
// 0). The stream's generator comes back when it goes.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "engine/core/RandomStream.h"

namespace testsupport {

class ScriptedDraws {
public:
    ScriptedDraws(engine::RandomStream& stream, std::vector<int> values) : stream_(stream), values_(std::move(values)) {
        stream_.setSource([this] {
            if (used_ >= values_.size()) {
                ADD_FAILURE() << "a draw more than the " << values_.size() << " scripted";
                ++used_;
                return 0;
            }
            return values_[used_++];
        });
    }
    ~ScriptedDraws() { stream_.setSource(nullptr); }
    ScriptedDraws(const ScriptedDraws&) = delete;
    ScriptedDraws& operator=(const ScriptedDraws&) = delete;

    // Draws taken so far.
    size_t used() const { return used_; }

private:
    engine::RandomStream& stream_;
    std::vector<int> values_;
    size_t used_ = 0;
};

}  // namespace testsupport
