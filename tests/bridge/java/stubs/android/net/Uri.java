// Compile-only outline of the Android class of this name (see android/content/Context.java). Never run.
package android.net;

public abstract class Uri {
    public static Uri parse(String uriString) { throw new RuntimeException("outline"); }
}
