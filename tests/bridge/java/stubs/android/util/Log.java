// Compile-only outline of the Android class of this name (see android/content/Context.java). Never run.
package android.util;

public final class Log {
    public static int i(String tag, String msg) { throw new RuntimeException("outline"); }
    public static int w(String tag, String msg) { throw new RuntimeException("outline"); }
    public static int e(String tag, String msg) { throw new RuntimeException("outline"); }
}
