// rallyhawk.java: the activity of the Android application. It loads the game's native
// library, hosts the GL surface the game draws on, and is the platform activity the game's
// bridge reaches through JNI: the static getInstance and the instance methods below are
// looked up by name and JNI signature from the native side (names as they stand, "hasMorGame"
// included), and WatchedVedio is the library's one way back in.
//
// The bridge calls arrive on the game's thread (the surface's render thread); anything that
// touches views or starts activities goes to the UI thread. This build links no advertising
// or game-services SDK: the ad methods are where one is wired in, and until then the queries
// answer false so the game hides what it cannot offer.
package com.brightleaf.rallyhawk;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.content.SharedPreferences;
import android.net.Uri;
import android.os.Bundle;
import android.util.Log;

import java.io.File;
import java.util.Locale;

public class rallyhawk extends Activity {
    private static final String TAG = "rallyhawk";

    static {
        System.loadLibrary("rallyhawk");
    }

    private static volatile rallyhawk instance;
    private GameSurfaceView surface;

    // The object the bridge calls its methods on: the running activity, null when none.
    public static Object getInstance() {
        return instance;
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        instance = this;
        String resources = ResourceInstaller.install(this);
        String data = new File(getFilesDir(), "save").getAbsolutePath();
        surface = new GameSurfaceView(this, resources, data, Locale.getDefault().getLanguage());
        setContentView(surface);
    }

    @Override
    protected void onPause() {
        surface.onPause();
        super.onPause();
    }

    @Override
    protected void onResume() {
        super.onResume();
        surface.onResume();
    }

    @Override
    protected void onDestroy() {
        if (instance == this) instance = null;
        super.onDestroy();
    }

    // Back belongs to the game: each screen decides (the main menu asks exitGame).
    @Override
    public void onBackPressed() {
        surface.queueBack();
    }

    // ---- the bridge methods -------------------------------------------------------------

    public void showBanner() { Log.i(TAG, "showBanner: no banner network in this build"); }
    public void hideBanner() { Log.i(TAG, "hideBanner"); }
    public void changeBannerPosition() { Log.i(TAG, "changeBannerPosition"); }
    public void resetBannerPosition() { Log.i(TAG, "resetBannerPosition"); }

    public void showInterstitial(boolean flag, int value, String place) {
        Log.i(TAG, "showInterstitial " + flag + " " + value + " " + place + ": no interstitial network in this build");
    }

    // x, y, w, h are fractions of the screen (w and h may be -1 or 0: the ad's own size).
    // True when an ad is shown; the pause screen lays itself out around it then.
    public boolean showPauseAd(boolean flag, String place, float x, float y, float w, float h) {
        Log.i(TAG, "showPauseAd " + place + " at " + x + "," + y + " size " + w + "," + h);
        return false;
    }

    public void hideNativeAd() { Log.i(TAG, "hideNativeAd"); }

    // No reward-video network: the game offers no video, so WatchedVedio is never due.
    public boolean hasVideo() { return false; }
    public void playVideo() { Log.i(TAG, "playVideo: no reward-video network in this build"); }

    public boolean hasMorGame() { return false; }
    public void moreGame() { openStore("market://search?q=pub:Brightleaf"); }

    public boolean hasIcon() { return false; }
    public void showIcon() { Log.i(TAG, "showIcon"); }

    // Without a game-services SDK the leaderboard is the best total kept on the device.
    public void showLeaderboard() {
        Log.i(TAG, "showLeaderboard: best total " + getSharedPreferences("leaderboard", MODE_PRIVATE).getInt("best", 0));
    }

    public void submitScore(int score) {
        SharedPreferences board = getSharedPreferences("leaderboard", MODE_PRIVATE);
        if (score > board.getInt("best", 0)) board.edit().putInt("best", score).apply();
    }

    public void rate() { openStore("market://details?id=" + getPackageName()); }

    public void exitGame() {
        runOnUiThread(new Runnable() {
            public void run() {
                finish();
            }
        });
    }

    // The reward of a watched video (true); false does nothing. Any thread may call it.
    public static native void WatchedVedio(boolean watched);

    private void openStore(final String uri) {
        runOnUiThread(new Runnable() {
            public void run() {
                try {
                    Intent intent = new Intent(Intent.ACTION_VIEW, Uri.parse(uri));
                    intent.addFlags(Intent.FLAG_ACTIVITY_NEW_TASK);
                    startActivity(intent);
                } catch (ActivityNotFoundException e) {
                    Log.w(TAG, "no store on this device for " + uri);
                }
            }
        });
    }
}
