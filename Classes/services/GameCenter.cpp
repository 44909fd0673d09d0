// GameCenter.cpp: the bridge call sequence and the argument conversions.
#include "services/GameCenter.h"

#include "engine/core/Director.h"
#include "engine/core/GameThreadQueue.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"

namespace {
// Carries the game's requests for ads, scores, rating and exit to the platform activity. Each
// bridge call goes through platform(), which refreshes the stored activity reference and hands
// back the installed platform; when that is null, commands do nothing and the ad, video, icon and
// more-games queries answer false. offers() and controlNames() ask the platform directly, without
// the refresh. WatchedVedio() works in the other direction, turning a report from the activity
// into a notification for the game.
GameCenter* g_center = nullptr;
GameCenter::GC g_centerGC;
}  // namespace

GameCenter::GC::~GC() {
    // Gives up the reference held here instead of deleting, since the class derives from
    // engine::Ref.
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

PlatformActivity* GameCenter::platform() {
    // Has to run before the platform is returned: the callers read m_activity right after this
    // method, and that is how they get the refreshed reference.
    getActivity();
    return PlatformActivity::current();
}

void GameCenter::showBanner() { if (PlatformActivity* p = platform()) p->showBanner(m_activity); }
void GameCenter::hideBanner() { if (PlatformActivity* p = platform()) p->hideBanner(m_activity); }
void GameCenter::changeBannerPosition() { if (PlatformActivity* p = platform()) p->changeBannerPosition(m_activity); }
void GameCenter::resetBannerPosition() { if (PlatformActivity* p = platform()) p->resetBannerPosition(m_activity); }

void GameCenter::showInterstitial(bool flag, int value, const std::string& place) {
    if (PlatformActivity* p = platform()) p->showInterstitial(m_activity, flag, value, place);
}

bool GameCenter::showPauseAd(bool flag, const std::string& place, int x, int y, int w, int h) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // A width of 200 in a window 800 wide becomes 0.25, while 0 or a negative value such as -1
    // goes on unscaled.
    const float fw = w > 0 ? static_cast<float>(w) / win.width : static_cast<float>(w);
    const float fh = h > 0 ? static_cast<float>(h) / win.height : static_cast<float>(h);
    PlatformActivity* p = platform();
    // Unlike w and h, x and y are divided whatever their sign: x = -80 in a window 800 wide gives
    // -0.1.
    return p && p->showPauseAd(m_activity, flag, place, x / win.width, y / win.height, fw, fh);
}

void GameCenter::hideNativeAd() { if (PlatformActivity* p = platform()) p->hideNativeAd(m_activity); }
bool GameCenter::hasVideo() { PlatformActivity* p = platform(); return p && p->hasVideo(m_activity); }
void GameCenter::playVideo() { if (PlatformActivity* p = platform()) p->playVideo(m_activity); }
bool GameCenter::hasMoreGame() { PlatformActivity* p = platform(); return p && p->hasMorGame(m_activity); }
void GameCenter::moreGame() { if (PlatformActivity* p = platform()) p->moreGame(m_activity); }
bool GameCenter::hasIcon() { PlatformActivity* p = platform(); return p && p->hasIcon(m_activity); }
void GameCenter::showIcon() { if (PlatformActivity* p = platform()) p->showIcon(m_activity); }
void GameCenter::showLeaderboard() { if (PlatformActivity* p = platform()) p->showLeaderboard(m_activity); }
void GameCenter::submibScore(int score) { if (PlatformActivity* p = platform()) p->submitScore(m_activity, score); }
void GameCenter::rate() { if (PlatformActivity* p = platform()) p->rate(m_activity); }
void GameCenter::exitGame() { if (PlatformActivity* p = platform()) p->exitGame(m_activity); }

// No lookup of the activity: these are the platform's own answers.
bool GameCenter::offers(PlatformFeature feature) {
    const PlatformActivity* p = PlatformActivity::current();
    // The default is the reverse of hasVideo() and the other bridge queries, which answer false
    // with no platform installed.
    return !p || p->offers(feature);
}

ControlNames GameCenter::controlNames(ControlAction action) {
    const PlatformActivity* p = PlatformActivity::current();
    // The default value holds two empty lists, which KeyHints::hasKeys() reads as no keys.
    return p ? p->controlNames(action) : ControlNames();
}

// The queued lambda captures nothing, so it depends on no object that could be gone by the time it
// runs.
void WatchedVedio(bool watched) {
    if (!watched) return;
    // The activity may call from its own thread while the game runs on its render thread;
    // observers of "watched" change scene nodes, so the post happens on the game thread, at
    // the start of the next frame.
    engine::GameThreadQueue::getInstance().post(
        [] { engine::NotificationCenter::getInstance().postNotification("watched"); });
}
