// Compile-only outline of the Android class of this name (see android/content/Context.java). Never run.
package android.opengl;

import android.content.Context;
import android.view.SurfaceView;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

public class GLSurfaceView extends SurfaceView {
    public GLSurfaceView(Context context) { super(context); }
    public void setEGLContextClientVersion(int version) { throw new RuntimeException("outline"); }
    public void setEGLConfigChooser(int redSize, int greenSize, int blueSize, int alphaSize, int depthSize, int stencilSize) { throw new RuntimeException("outline"); }
    public void setPreserveEGLContextOnPause(boolean preserveOnPause) { throw new RuntimeException("outline"); }
    public void setRenderer(Renderer renderer) { throw new RuntimeException("outline"); }
    public void queueEvent(Runnable r) { throw new RuntimeException("outline"); }
    public void onPause() { throw new RuntimeException("outline"); }
    public void onResume() { throw new RuntimeException("outline"); }

    public interface Renderer {
        void onSurfaceCreated(GL10 gl, EGLConfig config);
        void onSurfaceChanged(GL10 gl, int width, int height);
        void onDrawFrame(GL10 gl);
    }
}
