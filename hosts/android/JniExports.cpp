// JniExports.cpp: everything the Java side of the Android application finds in the
// library by name: JNI_OnLoad, the activity's native WatchedVedio, and the native methods of
// the GL surface host (class com.brightleaf.rallyhawk.GameRenderer).
//
// With JniActivity, this is the one place that includes jni.h.
#include <jni.h>

#include <string>

#include "services/GameCenter.h"
#include "hosts/android/JniActivity.h"
#include "engine/core/Log.h"
#include "hosts/android/AndroidHost.h"

namespace {

JniActivity* g_jniActivity = nullptr;

std::string text(JNIEnv* env, jstring s) {
    if (!s) return std::string();
    std::string out;
    if (const char* chars = env->GetStringUTFChars(s, nullptr)) {
        out = chars;
        env->ReleaseStringUTFChars(s, chars);
    }
    return out;
}

}  // namespace

// System.loadLibrary runs this on the thread of the class that loads the library (the
// activity's static initialiser), where FindClass sees the application's classes; on a
// thread attached later it would only see the system's. So the class is found here, once.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JniActivity::setJavaVM(vm);
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    jclass activityClass = env->FindClass(JniActivity::kClassName);
    if (JniActivity::clearException(env, std::string("finding ") + JniActivity::kClassName) || !activityClass) {
        engine::logError("bridge: the activity class is not reachable; platform calls do nothing");
        return JNI_VERSION_1_6;
    }
    if (PlatformActivity::current() == g_jniActivity) PlatformActivity::setCurrent(nullptr);
    delete g_jniActivity;
    g_jniActivity = new JniActivity(vm, activityClass);
    env->DeleteLocalRef(activityClass);
    PlatformActivity::setCurrent(g_jniActivity);
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {
    if (PlatformActivity::current() == g_jniActivity) PlatformActivity::setCurrent(nullptr);
    delete g_jniActivity;
    g_jniActivity = nullptr;
    JniActivity::setJavaVM(nullptr);
}

// The activity's `static native void WatchedVedio(boolean)`, on whatever thread it likes.
extern "C" JNIEXPORT void JNICALL Java_com_brightleaf_rallyhawk_rallyhawk_WatchedVedio(JNIEnv*, jclass,
                                                                                         jboolean watched) {
    WatchedVedio(watched == JNI_TRUE);
}

// The GL surface host, all on the surface's render thread.
extern "C" JNIEXPORT void JNICALL Java_com_brightleaf_rallyhawk_GameRenderer_nativeStart(
    JNIEnv* env, jclass, jint width, jint height, jstring resourceDir, jstring dataDir, jstring language) {
    AndroidHost::getInstance().start(width, height, text(env, resourceDir), text(env, dataDir), text(env, language));
}

extern "C" JNIEXPORT void JNICALL Java_com_brightleaf_rallyhawk_GameRenderer_nativeResize(JNIEnv*, jclass, jint width,
                                                                                          jint height) {
    AndroidHost::getInstance().resize(width, height);
}

extern "C" JNIEXPORT void JNICALL Java_com_brightleaf_rallyhawk_GameRenderer_nativeContextRecreated(JNIEnv*, jclass) {
    AndroidHost::getInstance().contextRecreated();
}

extern "C" JNIEXPORT void JNICALL Java_com_brightleaf_rallyhawk_GameRenderer_nativeFrame(JNIEnv*, jclass) {
    AndroidHost::getInstance().frame();
}

extern "C" JNIEXPORT void JNICALL Java_com_brightleaf_rallyhawk_GameRenderer_nativeTouch(JNIEnv*, jclass, jint phase,
                                                                                         jint id, jfloat x, jfloat y) {
    AndroidHost::getInstance().touch(phase, id, x, y);
}

extern "C" JNIEXPORT void JNICALL Java_com_brightleaf_rallyhawk_GameRenderer_nativeBack(JNIEnv*, jclass) {
    AndroidHost::getInstance().back();
}

extern "C" JNIEXPORT void JNICALL Java_com_brightleaf_rallyhawk_GameRenderer_nativePause(JNIEnv*, jclass) {
    AndroidHost::getInstance().pause();
}

extern "C" JNIEXPORT void JNICALL Java_com_brightleaf_rallyhawk_GameRenderer_nativeResume(JNIEnv*, jclass) {
    AndroidHost::getInstance().resume();
}
