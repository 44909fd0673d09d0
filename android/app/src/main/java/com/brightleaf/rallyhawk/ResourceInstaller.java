// ResourceInstaller.java: the game reads its resources from plain files, so the packaged
// assets (under "Resources/") are copied into the app's files directory, again only when the
// installed package is newer than the copy.
package com.brightleaf.rallyhawk;

import android.content.Context;
import android.content.res.AssetManager;
import android.util.Log;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

final class ResourceInstaller {
    private static final String ASSETS = "Resources";

    private ResourceInstaller() {}

    // The directory holding the resources, ready to read.
    static String install(Context context) {
        File target = new File(context.getFilesDir(), ASSETS);
        File stamp = new File(context.getFilesDir(), ASSETS + ".stamp");
        long packageTime = new File(context.getApplicationInfo().sourceDir).lastModified();
        if (!target.isDirectory() || stamp.lastModified() != packageTime) {
            try {
                deleteTree(target);
                copyTree(context.getAssets(), ASSETS, target);
                if (!stamp.exists()) new FileOutputStream(stamp).close();
                stamp.setLastModified(packageTime);
            } catch (IOException e) {
                Log.e("rallyhawk", "cannot install the game's resources: " + e);
            }
        }
        return target.getAbsolutePath();
    }

    private static void copyTree(AssetManager assets, String path, File target) throws IOException {
        String[] children = assets.list(path);
        if (children != null && children.length > 0) {
            if (!target.isDirectory() && !target.mkdirs()) throw new IOException("cannot create " + target);
            for (String child : children) copyTree(assets, path + "/" + child, new File(target, child));
            return;
        }
        InputStream in = assets.open(path);
        try {
            File partial = new File(target.getPath() + ".part");
            OutputStream out = new FileOutputStream(partial);
            try {
                byte[] buffer = new byte[65536];
                for (int n; (n = in.read(buffer)) > 0;) out.write(buffer, 0, n);
            } finally {
                out.close();
            }
            if (!partial.renameTo(target)) throw new IOException("cannot place " + target);
        } finally {
            in.close();
        }
    }

    private static void deleteTree(File f) {
        File[] children = f.listFiles();
        if (children != null) for (File c : children) deleteTree(c);
        f.delete();
    }
}
