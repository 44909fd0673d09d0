// RecordingActivity.h: a platform activity for tests: records every bridge call with its
// converted arguments, answers queries as told, and can pretend methods are missing.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "services/PlatformActivity.h"

class RecordingActivity : public PlatformActivity {
public:
    struct Call {
        std::string name;
        std::vector<BridgeArg> args;
    };
    std::vector<Call> calls;
    bool lookupFails = false;
    std::set<std::string> missingMethods;
    std::set<std::string> trueQueries;
    int getInstanceCalls = 0;

    bool getInstance(void*& activity) override {
        ++getInstanceCalls;
        if (lookupFails) return false;
        activity = this;
        return true;
    }
    bool hasMethod(BridgeMethod method) override { return !missingMethods.count(methodName(method)); }
    bool call(void*, BridgeMethod method, const std::vector<BridgeArg>& args) override {
        calls.push_back({methodName(method), args});
        return trueQueries.count(methodName(method)) > 0;
    }
};
