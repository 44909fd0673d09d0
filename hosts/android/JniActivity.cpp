// JniActivity.cpp: lookups, calls and their failures on a real Java VM.
#include "hosts/android/JniActivity.h"

#include "engine/core/Log.h"

namespace {

// Turns one typed bridge call into a JNI call on the Java activity and brings its boolean answer
// back. A call obtains the thread's environment, takes the method ID from a per-instance cache,
// checks the activity pointer and the argument kinds against the signature, builds Java values and
// invokes the method. getInstance has to succeed first, because call accepts only the activity
// reference stored there. Lookups and Java calls are followed by clearException, since a pending
// exception would make most further JNI calls illegal.
JavaVM* g_vm = nullptr;

// Detaches, when its thread ends, a thread that environment() attached.
struct ThreadAttachment {
    // Stays null on a thread that Java started or that other code attached, so the destructor
    // detaches only what environment() attached itself.
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment t_attachment;

// The argument kinds a signature asks for, and whether its result is boolean. False for a
// signature the bridge does not speak (the call is then refused rather than guessed).
bool parseSignature(const std::string& signature, std::vector<BridgeArg::Kind>& kinds, bool& returnsBoolean) {
    // Walks the letters between the parentheses: "(ZILjava/lang/String;)V" yields Bool, Int,
    // String and a void result. The vector is appended to, so it must arrive empty, and after a
    // refusal it may hold the kinds read so far.
    if (signature.empty() || signature[0] != '(') return false;
    size_t i = 1;
    while (i < signature.size() && signature[i] != ')') {
        switch (signature[i]) {
        case 'Z': kinds.push_back(BridgeArg::Kind::Bool); ++i; break;
        case 'I': kinds.push_back(BridgeArg::Kind::Int); ++i; break;
        case 'F': kinds.push_back(BridgeArg::Kind::Float); ++i; break;
        case 'L': {
            const size_t end = signature.find(';', i);
            if (end == std::string::npos || signature.compare(i, end + 1 - i, "Ljava/lang/String;") != 0) return false;
            kinds.push_back(BridgeArg::Kind::String);
            i = end + 1;
            break;
        }
        default: return false;
        }
    }
    // Exactly the closing parenthesis and one result letter must remain. This also refuses a
    // signature without ')', where i has reached the end of the string.
    if (i + 2 != signature.size()) return false;
    returnsBoolean = signature[i + 1] == 'Z';
    return returnsBoolean || signature[i + 1] == 'V';
}

// UTF-8 to UTF-16, one code point at a time; a malformed sequence becomes U+FFFD.
std::u16string utf16(const std::string& utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = utf8.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        char32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if (c >= 0xC2 && c <= 0xF4) {
            // The lead byte gives the length, and the mask keeps its payload bits: 5, 4 or 3 for
            // lengths 2, 3 and 4. E2 82 AC gives 2, then 0x82, then 0x20AC, the euro sign.
            len = c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            bool ok = i + len <= n;
            char32_t v = c & (0x3F >> (len - 1));
            for (size_t k = 1; ok && k < len; ++k) {
                ok = (s[i + k] & 0xC0) == 0x80;
                v = (v << 6) | (s[i + k] & 0x3F);
            }
            // Smallest code point allowed per length, indexed by len, which refuses overlong
            // forms. After a refusal only the lead byte is consumed, so a valid character right
            // behind it survives: E2 41 becomes U+FFFD and then "A".
            const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
            if (ok && v >= least[len] && v <= 0x10FFFF && (v < 0xD800 || v > 0xDFFF)) cp = v;
            else len = 1;
        }
        // Code points above 0xFFFF need a surrogate pair. For U+1F600 the offset is 0xF600: its
        // upper bits give D83D, its low ten bits DE00.
        if (cp >= 0x10000) {
            out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += len;
    }
    return out;
}

}  // namespace

JavaVM* JniActivity::javaVM() { return g_vm; }
void JniActivity::setJavaVM(JavaVM* vm) { g_vm = vm; }

// Asks the VM first, so a thread that is already attached gets its existing environment and is not
// registered for detaching. The two attach branches differ only in the pointer type that the
// platform's jni.h declares.
JNIEnv* JniActivity::environment(JavaVM* vm) {
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) return env;
    if (state != JNI_EDETACHED) {
        engine::logError("bridge: the Java VM gives this thread no environment (%d)", static_cast<int>(state));
        return nullptr;
    }
#ifdef __ANDROID__
    const jint attached = vm->AttachCurrentThread(&env, nullptr);
#else
    const jint attached = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
    if (attached != JNI_OK) {
        engine::logError("bridge: cannot attach this thread to the Java VM (%d)", static_cast<int>(attached));
        return nullptr;
    }
    // Recorded only after a successful attach; the thread-local destructor then detaches when this
    // thread ends.
    t_attachment.vm = vm;
    return env;
}

bool JniActivity::clearException(JNIEnv* env, const std::string& what) {
    if (!env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    // Must come before the lookups below, because FindClass, GetMethodID and CallObjectMethod may
    // not run while an exception is pending. The local reference in thrown keeps the exception
    // object usable after the clear.
    env->ExceptionClear();
    // Throwable.toString: the exception's class and message.
    std::string text = "an exception";
    jclass throwableClass = env->FindClass("java/lang/Throwable");
    jmethodID toString = throwableClass ? env->GetMethodID(throwableClass, "toString", "()Ljava/lang/String;") : nullptr;
    jstring description = toString ? static_cast<jstring>(env->CallObjectMethod(thrown, toString)) : nullptr;
    if (env->ExceptionCheck()) env->ExceptionClear();  // the description itself failed
    if (description) {
        if (const char* chars = env->GetStringUTFChars(description, nullptr)) {
            text = chars;
            env->ReleaseStringUTFChars(description, chars);
        }
        env->DeleteLocalRef(description);
    }
    if (throwableClass) env->DeleteLocalRef(throwableClass);
    env->DeleteLocalRef(thrown);
    engine::logError("bridge: %s threw %s", what.c_str(), text.c_str());
    return true;
}

jstring JniActivity::newString(JNIEnv* env, const std::string& utf8) {
    // Goes through UTF-16 because NewStringUTF expects JNI's modified UTF-8, which encodes
    // characters above U+FFFF differently. The result can be null with an exception pending, so
    // callers check both, as call() does.
    const std::u16string text = utf16(utf8);
    return env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
}

JniActivity::JniActivity(JavaVM* vm, jclass activityClass) : vm_(vm) {
    JNIEnv* env = environment(vm_);
    // The global reference also keeps the class loaded, which the cached method IDs depend on. If
    // it cannot be made, class_ stays null and the methods below return false early.
    if (env && activityClass) class_ = static_cast<jclass>(env->NewGlobalRef(activityClass));
    if (!class_) engine::logError("bridge: no activity class %s; every platform call does nothing", kClassName);
}

JniActivity::~JniActivity() {
    // Deleting global references needs an environment too, so destruction on an unattached thread
    // attaches it.
    JNIEnv* env = environment(vm_);
    if (!env) return;
    if (activity_) env->DeleteGlobalRef(activity_);
    if (class_) env->DeleteGlobalRef(class_);
}

// True means that the Java call completed, even if it returned null; activity is then null and
// call() refuses it. On false, activity and the stored reference are left as they were.
bool JniActivity::getInstance(void*& activity) {
    JNIEnv* env = environment(vm_);
    if (!env || !class_) return false;
    // The flag is set before the lookup, so a failure is logged once and later calls return false
    // quietly.
    if (!getInstanceLooked_) {
        getInstanceLooked_ = true;
        getInstance_ = env->GetStaticMethodID(class_, "getInstance", "()Ljava/lang/Object;");
        if (clearException(env, "looking up getInstance()Ljava/lang/Object;") || !getInstance_) {
            getInstance_ = nullptr;
            engine::logError("bridge: the activity class has no static getInstance()Ljava/lang/Object;");
        }
    }
    if (!getInstance_) return false;
    jobject found = env->CallStaticObjectMethod(class_, getInstance_);
    if (clearException(env, "getInstance")) {
        if (found) env->DeleteLocalRef(found);
        return false;
    }
    // A global reference outlives this call; the one for the previous answer goes.
    jobject kept = found ? env->NewGlobalRef(found) : nullptr;
    if (found) env->DeleteLocalRef(found);
    // The pointer given out by the previous successful call dies here, even if Java returned the
    // same object again. Callers must use the new one.
    if (activity_) env->DeleteGlobalRef(activity_);
    activity_ = kept;
    activity = activity_;
    return true;
}

jmethodID JniActivity::methodId(JNIEnv* env, const std::string& name, const std::string& signature) {
    const std::string key = name + signature;
    auto it = methods_.find(key);
    if (it != methods_.end()) return it->second;
    jmethodID id = env->GetMethodID(class_, name.c_str(), signature.c_str());
    // clearException stands first so that it runs even when id is null: a failed GetMethodID
    // leaves an exception pending. The null is cached below, which limits the lookup and its log
    // line to one per key.
    if (clearException(env, "looking up " + key) || !id) {
        id = nullptr;
        engine::logError("bridge: the activity has no method %s%s; the call does nothing", name.c_str(), signature.c_str());
    }
    methods_.emplace(key, id);
    return id;
}

const char* JniActivity::signatureOf(BridgeMethod method) {
    // Each signature may use only what parseSignature reads: Z, I, F and String arguments with a V
    // or Z result. Another type needs a case there and in the value switch of call(). The order of
    // the letters is the order in which args must be passed.
    switch (method) {
    case BridgeMethod::showInterstitial: return "(ZILjava/lang/String;)V";
    case BridgeMethod::showPauseAd: return "(ZLjava/lang/String;FFFF)Z";
    case BridgeMethod::hasVideo:
    case BridgeMethod::hasMorGame:
    case BridgeMethod::hasIcon: return "()Z";
    case BridgeMethod::submitScore: return "(I)V";
    case BridgeMethod::showBanner:
    case BridgeMethod::hideBanner:
    case BridgeMethod::changeBannerPosition:
    case BridgeMethod::resetBannerPosition:
    case BridgeMethod::hideNativeAd:
    case BridgeMethod::playVideo:
    case BridgeMethod::moreGame:
    case BridgeMethod::showIcon:
    case BridgeMethod::showLeaderboard:
    case BridgeMethod::rate:
    case BridgeMethod::exitGame: return "()V";
    }
    return "()V";
}

bool JniActivity::hasMethod(BridgeMethod method) {
    // Needs no activity object, only the class. It fills the same cache as call(), so a method
    // found missing here is not reported again there.
    JNIEnv* env = environment(vm_);
    if (!env || !class_) return false;
    return methodId(env, methodName(method), signatureOf(method)) != nullptr;
}

// Returns the Java method's boolean. A void method gives false even when it ran, so false alone
// does not signal a failure.
bool JniActivity::call(void* activity, BridgeMethod method, const std::vector<BridgeArg>& args) {
    const std::string name = methodName(method);
    const std::string signature = signatureOf(method);
    JNIEnv* env = environment(vm_);
    if (!env || !class_) return false;
    jmethodID id = methodId(env, name, signature);
    if (!id) return false;
    // Only the reference this instance handed out is live; anything else (null, or one kept
    // from an instance that is gone) would crash the VM.
    if (!activity || activity != activity_) {
        engine::log("bridge: no activity object yet; %s does nothing", name.c_str());
        return false;
    }
    std::vector<BridgeArg::Kind> kinds;
    bool returnsBoolean = false;
    bool matches = parseSignature(signature, kinds, returnsBoolean) && kinds.size() == args.size();
    for (size_t i = 0; matches && i < args.size(); ++i) matches = kinds[i] == args[i].kind;
    if (!matches) {
        engine::logError("bridge: the arguments of %s do not fit %s; not called", name.c_str(), signature.c_str());
        return false;
    }

    std::vector<jvalue> values(args.size());
    std::vector<jobject> made;  // local references to delete after the call
    for (size_t i = 0; i < args.size(); ++i) {
        const BridgeArg& a = args[i];
        switch (a.kind) {
        case BridgeArg::Kind::Bool: values[i].z = a.b ? JNI_TRUE : JNI_FALSE; break;
        case BridgeArg::Kind::Int: values[i].i = static_cast<jint>(a.i); break;
        case BridgeArg::Kind::Float: values[i].f = static_cast<jfloat>(a.f); break;
        case BridgeArg::Kind::String: {
            // If a later string fails, the references made for earlier ones are released before
            // leaving, and the Java method is not called.
            jstring s = newString(env, a.s);
            if (clearException(env, "making the string argument of " + name) || !s) {
                for (jobject o : made) env->DeleteLocalRef(o);
                return false;
            }
            made.push_back(s);
            values[i].l = s;
            break;
        }
        }
    }

    auto target = static_cast<jobject>(activity);
    bool answer = false;
    if (returnsBoolean) answer = env->CallBooleanMethodA(target, id, values.data()) == JNI_TRUE;
    else env->CallVoidMethodA(target, id, values.data());
    // After a Java exception the returned value has no meaning, so it is replaced by false. The
    // string references are deleted on this path as well.
    if (clearException(env, name + signature)) answer = false;
    for (jobject o : made) env->DeleteLocalRef(o);
    return answer;
}
