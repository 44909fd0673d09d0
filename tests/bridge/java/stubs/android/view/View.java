// Compile-only outline of the Android class of this name (see android/content/Context.java). Never run.
package android.view;

import android.content.Context;

public class View {
    public View(Context context) { throw new RuntimeException("outline"); }
    public boolean onTouchEvent(MotionEvent event) { throw new RuntimeException("outline"); }
}
