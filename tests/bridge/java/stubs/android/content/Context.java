// Compile-only outline of the Android class of this name: just what the activity's sources use, so javac
// checks them here without the platform's android.jar. Never run.
package android.content;

import android.content.pm.ApplicationInfo;
import android.content.res.AssetManager;
import java.io.File;

public abstract class Context {
    public static final int MODE_PRIVATE = 0;
    public File getFilesDir() { throw new RuntimeException("outline"); }
    public AssetManager getAssets() { throw new RuntimeException("outline"); }
    public ApplicationInfo getApplicationInfo() { throw new RuntimeException("outline"); }
    public SharedPreferences getSharedPreferences(String name, int mode) { throw new RuntimeException("outline"); }
    public String getPackageName() { throw new RuntimeException("outline"); }
    public void startActivity(Intent intent) { throw new RuntimeException("outline"); }
}
