// DesktopActivity.cpp: the desktop answers of the bridge methods.
#include "hosts/desktop/DesktopActivity.h"

#include <cstdio>
#include <cstring>

#include "engine/core/Director.h"
#include "engine/core/Log.h"

namespace {
// Any non-null value serves as the desktop's activity object.
int g_desktopActivityObject = 0;
}  // namespace


bool DesktopActivity::getInstance(void*& activity) {
    activity = &g_desktopActivityObject;
    return true;
}

// Says yes for every method, even those that call() does nothing with but log.
bool DesktopActivity::hasMethod(BridgeMethod) { return true; }

bool DesktopActivity::offers(PlatformFeature) const { return false; }

ControlNames DesktopActivity::controlNames(ControlAction action) const {
    if (namesSource_) {
        // The source is moved out and the member cleared before it runs, so it runs once even if
        // it asks for a name itself. The explicit null is needed because a moved-from
        // std::function has an unspecified state.
        const std::function<void()> source = std::move(namesSource_);
        namesSource_ = nullptr;
        source();
    }
    // Looked up only after the source has run, so the first question already sees the names it
    // set. An unbound action gets empty names.
    const auto it = controls_.find(action);
    return it == controls_.end() ? ControlNames() : it->second;
}

namespace {

// Builds one line of the call list: a name "f" with the arguments 3, true and "hi" gives f(3,
// true, "hi"). Quotes inside a string are not escaped.
std::string describe(const std::string& name, const std::vector<BridgeArg>& args) {
    std::string text = name + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) text += ", ";
        const BridgeArg& a = args[i];
        char buf[32];
        switch (a.kind) {
        case BridgeArg::Kind::Bool: text += a.b ? "true" : "false"; break;
        case BridgeArg::Kind::Int: text += std::to_string(a.i); break;
        case BridgeArg::Kind::Float:
            std::snprintf(buf, sizeof buf, "%g", static_cast<double>(a.f));
            text += buf;
            break;
        case BridgeArg::Kind::String: text += "\"" + a.s + "\""; break;
        }
    }
    return text + ")";
}

}  // namespace

bool DesktopActivity::call(void*, BridgeMethod method, const std::vector<BridgeArg>& args) {
    const std::string name = methodName(method);
    // Recorded before any branch returns, so calls() also lists the calls that are not logged
    // below.
    calls_.push_back(describe(name, args));
    if (name == "exitGame") {
        engine::Director::getInstance()->end();
        return false;
    }
    // No video can be shown here, so none is offered (and no reward is paid for one).
    if (name == "hasVideo") return false;
    // Without arguments there is no score to read, so the call falls through to the general log
    // line.
    if (name == "submitScore" && !args.empty()) {
        engine::log("desktop: score %d submitted (no leaderboard on this platform)", args[0].i);
        return false;
    }
    engine::log("desktop: %s (not available on this platform)", name.c_str());
    return false;
}
