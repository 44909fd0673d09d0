// BridgeCheck.java: the Java side's help for the bridge test: classes from jars in class
// loaders of their own (so two classes of the activity's name can live side by side), and
// checks by reflection, without running a class's static initialiser, that a class has the
// methods the native side relies on.
package com.brightleaf.rallyhawk.bridgetest;

import java.io.File;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.ArrayList;
import java.util.List;

public final class BridgeCheck {
    private BridgeCheck() {}

    // The class `name` from `jarPath` alone (the parent is the boot loader, so a class of the
    // same name on the class path does not win); not initialised.
    public static Class<?> isolatedClass(String jarPath, String name) throws Exception {
        URLClassLoader loader = new URLClassLoader(new URL[] {new File(jarPath).toURI().toURL()}, null);
        return Class.forName(name, false, loader);
    }

    public static String descriptor(Class<?> t) {
        if (t == void.class) return "V";
        if (t == boolean.class) return "Z";
        if (t == int.class) return "I";
        if (t == long.class) return "J";
        if (t == float.class) return "F";
        if (t == double.class) return "D";
        if (t == byte.class) return "B";
        if (t == char.class) return "C";
        if (t == short.class) return "S";
        if (t.isArray()) return "[" + descriptor(t.getComponentType());
        return "L" + t.getName().replace('.', '/') + ";";
    }

    public static String signature(Method m) {
        StringBuilder s = new StringBuilder("(");
        for (Class<?> p : m.getParameterTypes()) s.append(descriptor(p));
        return s.append(')').append(descriptor(m.getReturnType())).toString();
    }

    // "" when `c` declares a public method `name` with JNI signature `sig`, static or not as
    // asked (and native when asked); otherwise what is wrong.
    public static String checkMethod(Class<?> c, String name, String sig, boolean isStatic, boolean isNative) {
        for (Method m : c.getDeclaredMethods()) {
            if (!m.getName().equals(name) || !signature(m).equals(sig)) continue;
            int mod = m.getModifiers();
            if (!Modifier.isPublic(mod)) return name + sig + " is not public";
            if (Modifier.isStatic(mod) != isStatic) return name + sig + (isStatic ? " is not static" : " is static");
            if (isNative && !Modifier.isNative(mod)) return name + sig + " is not native";
            return "";
        }
        return c.getName() + " has no " + name + sig;
    }

    // The JNI short names of the native methods `c` declares (Java_<class>_<method>), to be
    // found among the library's exports.
    public static String[] nativeSymbols(Class<?> c) {
        List<String> out = new ArrayList<String>();
        for (Method m : c.getDeclaredMethods())
            if (Modifier.isNative(m.getModifiers()))
                out.add("Java_" + mangle(c.getName()) + "_" + mangle(m.getName()));
        return out.toArray(new String[0]);
    }

    private static String mangle(String name) {
        StringBuilder s = new StringBuilder();
        for (char ch : name.toCharArray()) {
            if (ch == '.') s.append('_');
            else if (ch == '_') s.append("_1");
            else if (ch == ';') s.append("_2");
            else if (ch == '[') s.append("_3");
            else if (ch < 128 && Character.isLetterOrDigit(ch)) s.append(ch);
            else s.append(String.format("_0%04x", (int) ch));
        }
        return s.toString();
    }
}
