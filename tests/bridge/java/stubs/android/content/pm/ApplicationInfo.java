// Compile-only outline of the Android class of this name (see android/content/Context.java). Never run.
package android.content.pm;

public class ApplicationInfo {
    public String sourceDir;
}
