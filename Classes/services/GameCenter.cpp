// GameCenter.cpp: the bridge call sequence and the argument conversions.
#include "services/GameCenter.h"

#include "engine/core/Director.h"
#include "engine/core/GameThreadQueue.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"

namespace {
GameCenter* g_center = nullptr;
GameCenter::GC g_centerGC;
}  // namespace

GameCenter::GC::~GC() {
    if (g_center) g_center->release();
    g_center = nullptr;
}

GameCenter* GameCenter::sharedCenter() {
    if (!g_center) g_center = new GameCenter();
    return g_center;
}

void GameCenter::getActivity() {
    PlatformActivity* platform = PlatformActivity::current();
    void* activity = nullptr;
    if (platform && platform->getInstance(activity)) {
        engine::log("get android activity");
        m_activity = activity;
    }
}

bool GameCenter::invoke(const char* name, const char* signature, const std::vector<BridgeArg>& args) {
    getActivity();
    PlatformActivity* platform = PlatformActivity::current();
    if (!platform || !platform->hasMethod(name, signature)) return false;
    return platform->call(m_activity, name, signature, args);
}

void GameCenter::showBanner() { invoke("showBanner", "()V", {}); }
void GameCenter::hideBanner() { invoke("hideBanner", "()V", {}); }
void GameCenter::changeBannerPosition() { invoke("changeBannerPosition", "()V", {}); }
void GameCenter::resetBannerPosition() { invoke("resetBannerPosition", "()V", {}); }

void GameCenter::showInterstitial(bool flag, int value, const std::string& place) {
    invoke("showInterstitial", "(ZILjava/lang/String;)V",
           {BridgeArg::ofBool(flag), BridgeArg::ofInt(value), BridgeArg::ofString(place)});
}

bool GameCenter::showPauseAd(bool flag, const std::string& place, int x, int y, int w, int h) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float fw = w > 0 ? static_cast<float>(w) / win.width : static_cast<float>(w);
    const float fh = h > 0 ? static_cast<float>(h) / win.height : static_cast<float>(h);
    return invoke("showPauseAd", "(ZLjava/lang/String;FFFF)Z",
                  {BridgeArg::ofBool(flag), BridgeArg::ofString(place), BridgeArg::ofFloat(x / win.width),
                   BridgeArg::ofFloat(y / win.height), BridgeArg::ofFloat(fw), BridgeArg::ofFloat(fh)});
}

void GameCenter::hideNativeAd() { invoke("hideNativeAd", "()V", {}); }
bool GameCenter::hasVideo() { return invoke("hasVideo", "()Z", {}); }
void GameCenter::playVideo() { invoke("playVideo", "()V", {}); }
bool GameCenter::hasMoreGame() { return invoke("hasMorGame", "()Z", {}); }
void GameCenter::moreGame() { invoke("moreGame", "()V", {}); }
bool GameCenter::hasIcon() { return invoke("hasIcon", "()Z", {}); }
void GameCenter::showIcon() { invoke("showIcon", "()V", {}); }
void GameCenter::showLeaderboard() { invoke("showLeaderboard", "()V", {}); }
void GameCenter::submibScore(int score) { invoke("submitScore", "(I)V", {BridgeArg::ofInt(score)}); }
void GameCenter::rate() { invoke("rate", "()V", {}); }
void GameCenter::exitGame() { invoke("exitGame", "()V", {}); }

void WatchedVedio(bool watched) {
    if (!watched) return;
    // The activity may call from its own thread while the game runs on its render thread;
    // observers of "watched" change scene nodes, so the post happens on the game thread, at
    // the start of the next frame.
    engine::GameThreadQueue::getInstance().post(
        [] { engine::NotificationCenter::getInstance().postNotification("watched"); });
}
