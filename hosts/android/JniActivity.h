// JniActivity.h: the platform activity of the Android build, reached through JNI.
//
// The game's bridge makes one typed call at a time; this class finds the activity's method by
// its name and JNI type signature (the signatures live here only) and calls it on a real Java VM. It keeps, as global references, the activity class (found
// once, where the class loader can see it: in JNI_OnLoad) and the activity object that the
// static "getInstance" returned last; method IDs are looked up once per name and signature
// and kept, a missing method is remembered as missing and reported once.
//
// Any thread may call (the bridge calls from the game thread): a thread the VM does not know
// is attached on first use and detached when it ends. A Java exception thrown by a lookup or
// by the activity is written to the game's log and cleared, and the call answers as if the
// activity were absent (false). Every local reference made for a call is deleted before it
// returns, so a thread that never returns to Java does not grow its local frame.
//
// With the JNI export file, this is the one place of the game that includes jni.h.
#pragma once

#include <jni.h>

#include <map>
#include <string>
#include <vector>

#include "services/PlatformActivity.h"

class JniActivity : public PlatformActivity {
public:
    // The activity class the bridge reaches, as FindClass spells it.
    static constexpr const char* kClassName = "com/brightleaf/rallyhawk/rallyhawk";

    // `activityClass` may be a local reference; the activity keeps a global one of its own.
    JniActivity(JavaVM* vm, jclass activityClass);
    ~JniActivity() override;
    JniActivity(const JniActivity&) = delete;
    JniActivity& operator=(const JniActivity&) = delete;

    // `activity` receives a global reference, valid until the next successful lookup.
    bool getInstance(void*& activity) override;

    // The JNI type signature of each bridge method on the activity class.
    static const char* signatureOf(BridgeMethod method);

    // The calling thread's JNI environment, attaching the thread when it is not attached
    // (it is detached again when the thread ends); null when the VM refuses.
    static JNIEnv* environment(JavaVM* vm);
    // If a Java exception is pending: logs "<what> threw <exception>", clears it and returns true.
    static bool clearException(JNIEnv* env, const std::string& what);
    // The process's VM as JNI_OnLoad received it (null before).
    static JavaVM* javaVM();
    static void setJavaVM(JavaVM* vm);
    // A new Java string from UTF-8 bytes (malformed bytes become U+FFFD); a local reference.
    static jstring newString(JNIEnv* env, const std::string& utf8);

protected:
    bool hasMethod(BridgeMethod method) override;
    bool call(void* activity, BridgeMethod method, const std::vector<BridgeArg>& args) override;

private:
    jmethodID methodId(JNIEnv* env, const std::string& name, const std::string& signature);

    JavaVM* vm_;
    jclass class_ = nullptr;           // global reference
    jobject activity_ = nullptr;       // global reference to getInstance's last answer
    jmethodID getInstance_ = nullptr;
    bool getInstanceLooked_ = false;
    // name + signature -> method ID; null for a method the class does not have.
    std::map<std::string, jmethodID> methods_;
};
