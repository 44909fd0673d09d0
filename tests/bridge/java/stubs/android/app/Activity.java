// Compile-only outline of the Android class of this name (see android/content/Context.java). Never run.
package android.app;

import android.content.Context;
import android.os.Bundle;
import android.view.View;

public class Activity extends Context {
    protected void onCreate(Bundle savedInstanceState) { throw new RuntimeException("outline"); }
    protected void onPause() { throw new RuntimeException("outline"); }
    protected void onResume() { throw new RuntimeException("outline"); }
    protected void onDestroy() { throw new RuntimeException("outline"); }
    public void onBackPressed() { throw new RuntimeException("outline"); }
    public void setContentView(View view) { throw new RuntimeException("outline"); }
    public final void runOnUiThread(Runnable action) { throw new RuntimeException("outline"); }
    public void finish() { throw new RuntimeException("outline"); }
}
