// rallyhawk.java: the test double of the activity class. It has every method the bridge
// calls, by the same names and signatures as the real activity, records each call with its
// arguments and the thread it came on, answers the queries as the test tells it, throws
// from the method the test names, and calls the native WatchedVedio from a thread of its own.
package com.brightleaf.rallyhawk;

import java.util.ArrayList;
import java.util.Collections;
import java.util.HashSet;
import java.util.List;
import java.util.Set;

public class rallyhawk {
    static {
        System.loadLibrary("rallyhawk");
    }

    private static final rallyhawk instance = new rallyhawk();

    // What the test sets.
    public static boolean instanceAbsent = false;
    public static String throwFrom = "";
    public static final Set<String> trueQueries = Collections.synchronizedSet(new HashSet<String>());

    // What the test reads.
    public static int getInstanceCalls = 0;
    public static final List<String> calls = Collections.synchronizedList(new ArrayList<String>());
    public static final List<String> callThreads = Collections.synchronizedList(new ArrayList<String>());
    public static float[] pauseAdFloats = new float[0];

    public static void reset() {
        instanceAbsent = false;
        throwFrom = "";
        trueQueries.clear();
        getInstanceCalls = 0;
        calls.clear();
        callThreads.clear();
        pauseAdFloats = new float[0];
    }

    public static void answerTrue(String query) {
        trueQueries.add(query);
    }

    public static String callsText() {
        synchronized (calls) {
            return String.join(";", calls);
        }
    }

    public static String lastCallThread() {
        synchronized (callThreads) {
            return callThreads.isEmpty() ? "" : callThreads.get(callThreads.size() - 1);
        }
    }

    public static Object getInstance() {
        ++getInstanceCalls;
        if (throwFrom.equals("getInstance")) throw new IllegalStateException("the activity is being rebuilt");
        return instanceAbsent ? null : instance;
    }

    private boolean record(String name, String call) {
        calls.add(call);
        callThreads.add(Thread.currentThread().getName());
        if (throwFrom.equals(name)) throw new IllegalStateException(name + " failed in the test double");
        return trueQueries.contains(name);
    }

    public void showBanner() { record("showBanner", "showBanner()"); }
    public void hideBanner() { record("hideBanner", "hideBanner()"); }
    public void changeBannerPosition() { record("changeBannerPosition", "changeBannerPosition()"); }
    public void resetBannerPosition() { record("resetBannerPosition", "resetBannerPosition()"); }

    public void showInterstitial(boolean flag, int value, String place) {
        record("showInterstitial", "showInterstitial(" + flag + "," + value + "," + place + ")");
    }

    public boolean showPauseAd(boolean flag, String place, float x, float y, float w, float h) {
        pauseAdFloats = new float[] {x, y, w, h};
        return record("showPauseAd", "showPauseAd(" + flag + "," + place + ")");
    }

    public void hideNativeAd() { record("hideNativeAd", "hideNativeAd()"); }
    public boolean hasVideo() { return record("hasVideo", "hasVideo()"); }
    public void playVideo() { record("playVideo", "playVideo()"); }
    public boolean hasMorGame() { return record("hasMorGame", "hasMorGame()"); }
    public void moreGame() { record("moreGame", "moreGame()"); }
    public boolean hasIcon() { return record("hasIcon", "hasIcon()"); }
    public void showIcon() { record("showIcon", "showIcon()"); }
    public void showLeaderboard() { record("showLeaderboard", "showLeaderboard()"); }
    public void submitScore(int score) { record("submitScore", "submitScore(" + score + ")"); }
    public void rate() { record("rate", "rate()"); }
    public void exitGame() { record("exitGame", "exitGame()"); }

    public static native void WatchedVedio(boolean watched);

    // The reward arriving the way an ad network delivers it: on a thread that is not the game's.
    public static void watchedOnAnotherThread(final boolean watched) throws InterruptedException {
        Thread t = new Thread(new Runnable() {
            public void run() {
                WatchedVedio(watched);
            }
        }, "reward-callback");
        t.start();
        t.join();
    }
}
