// rallyhawk.java: a second test double of the activity class, as a drifted activity would
// be: "hasMorGame" spelt "hasMoreGame" and "submitScore" taking a long. Loaded in a class
// loader of its own, so it never meets the first double. It records into a plain list.
package com.brightleaf.rallyhawk;

import java.util.ArrayList;
import java.util.List;

public class rallyhawk {
    private static final rallyhawk instance = new rallyhawk();
    public static final List<String> calls = new ArrayList<String>();

    public static String callsText() { return String.join(";", calls); }
    public static Object getInstance() { return instance; }

    public void showBanner() { calls.add("showBanner()"); }
    public void hideBanner() { calls.add("hideBanner()"); }
    public void changeBannerPosition() { calls.add("changeBannerPosition()"); }
    public void resetBannerPosition() { calls.add("resetBannerPosition()"); }
    public void showInterstitial(boolean flag, int value, String place) { calls.add("showInterstitial()"); }
    public boolean showPauseAd(boolean flag, String place, float x, float y, float w, float h) { calls.add("showPauseAd()"); return true; }
    public void hideNativeAd() { calls.add("hideNativeAd()"); }
    public boolean hasVideo() { calls.add("hasVideo()"); return true; }
    public void playVideo() { calls.add("playVideo()"); }
    public boolean hasMoreGame() { calls.add("hasMoreGame()"); return true; }
    public void moreGame() { calls.add("moreGame()"); }
    public boolean hasIcon() { calls.add("hasIcon()"); return true; }
    public void showIcon() { calls.add("showIcon()"); }
    public void showLeaderboard() { calls.add("showLeaderboard()"); }
    public void submitScore(long score) { calls.add("submitScore(" + score + ")"); }
    public void rate() { calls.add("rate()"); }
    public void exitGame() { calls.add("exitGame()"); }
}
