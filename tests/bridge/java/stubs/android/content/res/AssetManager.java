// Compile-only outline of the Android class of this name (see android/content/Context.java). Never run.
package android.content.res;

import java.io.IOException;
import java.io.InputStream;

public final class AssetManager {
    public String[] list(String path) throws IOException { throw new RuntimeException("outline"); }
    public InputStream open(String fileName) throws IOException { throw new RuntimeException("outline"); }
}
