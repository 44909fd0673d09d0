// PlatformActivity.cpp: the process's installed activity, the method names, and the typed
// calls that carry arguments.
#include "services/PlatformActivity.h"

namespace {
// Holds the pointer to the installed platform, gives the activity's name for each bridge method,
// and packs the arguments of the longer calls into BridgeArg lists. Those calls end in invoke(),
// which reaches call() only after hasMethod() has said yes.
PlatformActivity* g_activity = nullptr;

// The order must follow BridgeMethod, because methodName() uses the enum value as the index:
// showInterstitial is 4 and picks the fifth name.
const char* const kMethodNames[kBridgeMethodCount] = {
    "showBanner",   "hideBanner", "changeBannerPosition", "resetBannerPosition", "showInterstitial",
    "showPauseAd",  "hideNativeAd", "hasVideo",           "playVideo",           "hasMorGame",
    "moreGame",     "hasIcon",    "showIcon",             "showLeaderboard",     "submitScore",
    "rate",         "exitGame",
};
}  // namespace

PlatformActivity* PlatformActivity::current() { return g_activity; }
void PlatformActivity::setCurrent(PlatformActivity* activity) { g_activity = activity; }

const char* PlatformActivity::methodName(BridgeMethod method) {
    const int i = static_cast<int>(method);
    return i >= 0 && i < kBridgeMethodCount ? kMethodNames[i] : "";
}

void PlatformActivity::showInterstitial(void* activity, bool flag, int value, const std::string& place) {
    invoke(activity, BridgeMethod::showInterstitial,
           {BridgeArg::ofBool(flag), BridgeArg::ofInt(value), BridgeArg::ofString(place)});
}

bool PlatformActivity::showPauseAd(void* activity, bool flag, const std::string& place, float x, float y, float w,
                                   float h) {
    // A BridgeArg carries a kind and a value but no name, so the position in the list is what
    // tells x from y.
    return invoke(activity, BridgeMethod::showPauseAd,
                  {BridgeArg::ofBool(flag), BridgeArg::ofString(place), BridgeArg::ofFloat(x), BridgeArg::ofFloat(y),
                   BridgeArg::ofFloat(w), BridgeArg::ofFloat(h)});
}
