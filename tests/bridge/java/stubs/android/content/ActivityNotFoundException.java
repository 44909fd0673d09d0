// Compile-only outline of the Android class of this name (see android/content/Context.java). Never run.
package android.content;

public class ActivityNotFoundException extends RuntimeException {
}
