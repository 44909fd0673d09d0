// GameRenderer.java: the surface's renderer, which hands each GL event to the game's native
// host (the natives below, in librallyhawk.so): the first size starts the game, every draw is
// one frame, a new GL context (the activity recreated in a living process, or a context
// lost while paused) has the game rebuild its GL objects.
package com.brightleaf.rallyhawk;

import android.opengl.GLSurfaceView;

import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

public class GameRenderer implements GLSurfaceView.Renderer {
    // Whether any surface of this process has had a context before (the native side outlives
    // the activity).
    private static boolean contextSeen = false;

    private final String resourceDir;
    private final String dataDir;
    private final String language;

    GameRenderer(String resourceDir, String dataDir, String language) {
        this.resourceDir = resourceDir;
        this.dataDir = dataDir;
        this.language = language;
    }

    @Override
    public void onSurfaceCreated(GL10 unused, EGLConfig config) {
        if (contextSeen) nativeContextRecreated();
        contextSeen = true;
    }

    @Override
    public void onSurfaceChanged(GL10 unused, int width, int height) {
        nativeStart(width, height, resourceDir, dataDir, language);
    }

    @Override
    public void onDrawFrame(GL10 unused) {
        nativeFrame();
    }

    // The first call starts the game; later ones resize.
    static native void nativeStart(int width, int height, String resourceDir, String dataDir, String language);
    static native void nativeResize(int width, int height);
    static native void nativeContextRecreated();
    static native void nativeFrame();
    // phase: GameSurfaceView.DOWN, MOVE, UP or CANCEL; x, y in surface pixels from the top-left.
    static native void nativeTouch(int phase, int id, float x, float y);
    static native void nativeBack();
    static native void nativePause();
    static native void nativeResume();
}
