// PlatformActivity.h: the platform activity as the game's bridge reaches it. The game makes
// typed calls (showInterstitial with a flag, a number and a place, hasVideo, ...); each is
// one method of the activity, named as the Android activity names it, and a platform
// answers them through three steps that every call takes afresh: find the activity object,
// find the method, call it. How a method is found is the platform's own business (the
// Android activity through JNI, by name and type signature); the desktop host has a native
// implementation; tests use a recording one.
#pragma once

#include <string>
#include <vector>

// One argument of a bridge call, already converted to the activity's types.
struct BridgeArg {
    enum class Kind { Bool, Int, Float, String };
    Kind kind = Kind::Int;
    bool b = false;
    int i = 0;
    float f = 0.f;
    std::string s;

    static BridgeArg ofBool(bool v) { BridgeArg a; a.kind = Kind::Bool; a.b = v; return a; }
    static BridgeArg ofInt(int v) { BridgeArg a; a.kind = Kind::Int; a.i = v; return a; }
    static BridgeArg ofFloat(float v) { BridgeArg a; a.kind = Kind::Float; a.f = v; return a; }
    static BridgeArg ofString(const std::string& v) { BridgeArg a; a.kind = Kind::String; a.s = v; return a; }
};

// The activity's methods the game calls, one per bridge call.
enum class BridgeMethod {
    showBanner, hideBanner, changeBannerPosition, resetBannerPosition, showInterstitial, showPauseAd,
    hideNativeAd, hasVideo, playVideo, hasMorGame, moreGame, hasIcon, showIcon, showLeaderboard,
    submitScore, rate, exitGame,
};
constexpr int kBridgeMethodCount = static_cast<int>(BridgeMethod::exitGame) + 1;

// Things a platform may or may not offer, asked of the platform itself (no bridge call).
enum class PlatformFeature {
    Rating,         // rate() shows the player a rating page
    Leaderboard,    // showLeaderboard() shows a board of scores
    ExitQuestion,   // exitGame() asks the player before the game ends
};

// The game actions whose keys a player may need to be told.
// AutoMove switches between walking by hand and automatic moving (the four-arrow button).
enum class ControlAction { Left, Right, Jump, Hit, Power, Back, Select, AutoMove };

// The keyboard keys and gamepad buttons bound to an action, as a player reads them ("←",
// "A", "Space"); both empty on a platform played by touch only.
struct ControlNames {
    std::vector<std::string> keys;
    std::vector<std::string> buttons;
};

class PlatformActivity {
public:
    virtual ~PlatformActivity() = default;

    // The method's name on the activity ("hasMorGame" as the activity spells it).
    static const char* methodName(BridgeMethod method);

    // The static "getInstance" lookup: false when the lookup fails; otherwise `activity`
    // receives the object it returned (which may be null).
    virtual bool getInstance(void*& activity) = 0;

    // --- the typed calls on `activity` (as getInstance gave it): a method the platform does
    // not have makes the call do nothing and a query answer false ---
    void showBanner(void* activity) { invoke(activity, BridgeMethod::showBanner, {}); }
    void hideBanner(void* activity) { invoke(activity, BridgeMethod::hideBanner, {}); }
    void changeBannerPosition(void* activity) { invoke(activity, BridgeMethod::changeBannerPosition, {}); }
    void resetBannerPosition(void* activity) { invoke(activity, BridgeMethod::resetBannerPosition, {}); }
    void showInterstitial(void* activity, bool flag, int value, const std::string& place);
    // x, y, w, h as fractions of the window size.
    bool showPauseAd(void* activity, bool flag, const std::string& place, float x, float y, float w, float h);
    void hideNativeAd(void* activity) { invoke(activity, BridgeMethod::hideNativeAd, {}); }
    bool hasVideo(void* activity) { return invoke(activity, BridgeMethod::hasVideo, {}); }
    void playVideo(void* activity) { invoke(activity, BridgeMethod::playVideo, {}); }
    bool hasMorGame(void* activity) { return invoke(activity, BridgeMethod::hasMorGame, {}); }
    void moreGame(void* activity) { invoke(activity, BridgeMethod::moreGame, {}); }
    bool hasIcon(void* activity) { return invoke(activity, BridgeMethod::hasIcon, {}); }
    void showIcon(void* activity) { invoke(activity, BridgeMethod::showIcon, {}); }
    void showLeaderboard(void* activity) { invoke(activity, BridgeMethod::showLeaderboard, {}); }
    void submitScore(void* activity, int score) { invoke(activity, BridgeMethod::submitScore, {BridgeArg::ofInt(score)}); }
    void rate(void* activity) { invoke(activity, BridgeMethod::rate, {}); }
    void exitGame(void* activity) { invoke(activity, BridgeMethod::exitGame, {}); }

    // --- what the platform says of itself: not calls of the activity, so no lookup and no
    // method; a phone's activity offers everything and has no keys to name ---
    virtual bool offers(PlatformFeature) const { return true; }
    virtual ControlNames controlNames(ControlAction) const { return ControlNames(); }

    // The activity the bridge uses (null: every call is a failed lookup). Not owned.
    static PlatformActivity* current();
    static void setCurrent(PlatformActivity* activity);

protected:
    // The method lookup on the activity: false when the platform does not have it.
    virtual bool hasMethod(BridgeMethod method) = 0;
    // Calls the method; the result is true only for a boolean method that returned true.
    virtual bool call(void* activity, BridgeMethod method, const std::vector<BridgeArg>& args) = 0;

private:
    bool invoke(void* activity, BridgeMethod method, const std::vector<BridgeArg>& args) {
        return hasMethod(method) && call(activity, method, args);
    }
};
