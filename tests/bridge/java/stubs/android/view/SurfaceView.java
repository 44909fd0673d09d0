// Compile-only outline of the Android class of this name (see android/content/Context.java). Never run.
package android.view;

import android.content.Context;

public class SurfaceView extends View {
    public SurfaceView(Context context) { super(context); }
}
