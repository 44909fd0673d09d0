// Compile-only outline of the Android class of this name (see android/content/Context.java). Never run.
package javax.microedition.khronos.egl;

public abstract class EGLConfig {
}
