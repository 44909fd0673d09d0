// GameSurfaceView.java: the GL ES 2 surface the game draws on. Its render thread is the
// game's thread: touches, Back, pause and resume are queued onto it, never called from the
// UI thread, so the game sees one thread only.
package com.brightleaf.rallyhawk;

import android.content.Context;
import android.opengl.GLSurfaceView;
import android.view.MotionEvent;

public class GameSurfaceView extends GLSurfaceView {
    // The phases nativeTouch takes.
    static final int DOWN = 0, MOVE = 1, UP = 2, CANCEL = 3;

    public GameSurfaceView(Context context, String resourceDir, String dataDir, String language) {
        super(context);
        setEGLContextClientVersion(2);
        setEGLConfigChooser(8, 8, 8, 8, 0, 8);  // the clipping node needs a stencil bit
        setPreserveEGLContextOnPause(true);
        setRenderer(new GameRenderer(resourceDir, dataDir, language));
    }

    @Override
    public boolean onTouchEvent(MotionEvent event) {
        final int action = event.getActionMasked();
        if (action == MotionEvent.ACTION_MOVE) {
            final int count = event.getPointerCount();
            final int[] ids = new int[count];
            final float[] xs = new float[count];
            final float[] ys = new float[count];
            for (int i = 0; i < count; ++i) {
                ids[i] = event.getPointerId(i);
                xs[i] = event.getX(i);
                ys[i] = event.getY(i);
            }
            queueEvent(new Runnable() {
                public void run() {
                    for (int i = 0; i < count; ++i) GameRenderer.nativeTouch(MOVE, ids[i], xs[i], ys[i]);
                }
            });
            return true;
        }
        final int phase;
        switch (action) {
        case MotionEvent.ACTION_DOWN:
        case MotionEvent.ACTION_POINTER_DOWN: phase = DOWN; break;
        case MotionEvent.ACTION_UP:
        case MotionEvent.ACTION_POINTER_UP: phase = UP; break;
        case MotionEvent.ACTION_CANCEL: phase = CANCEL; break;
        default: return super.onTouchEvent(event);
        }
        final int index = event.getActionIndex();
        final int id = event.getPointerId(index);
        final float x = event.getX(index);
        final float y = event.getY(index);
        queueEvent(new Runnable() {
            public void run() {
                GameRenderer.nativeTouch(phase, id, x, y);
            }
        });
        return true;
    }

    public void queueBack() {
        queueEvent(new Runnable() {
            public void run() {
                GameRenderer.nativeBack();
            }
        });
    }

    @Override
    public void onPause() {
        queueEvent(new Runnable() {
            public void run() {
                GameRenderer.nativePause();
            }
        });
        super.onPause();
    }

    @Override
    public void onResume() {
        super.onResume();
        queueEvent(new Runnable() {
            public void run() {
                GameRenderer.nativeResume();
            }
        });
    }
}
