// WebActivity.cpp: leaving the game in a page; the rest is the desktop's.
#include "hosts/web/WebActivity.h"

#include "engine/core/Log.h"

bool WebActivity::call(void* activity, BridgeMethod method, const std::vector<BridgeArg>& args) {
    if (method == BridgeMethod::exitGame) {
        // The director is not ended here: the host ends the frame loop after this frame and
        // the page shows its closing screen.
        leaving_ = true;
        engine::log("web: the game was left; the page offers to play again");
        return false;
    }
    return DesktopActivity::call(activity, method, args);
}
