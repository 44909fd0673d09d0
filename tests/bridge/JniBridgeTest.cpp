// JniBridgeTest.cpp: the platform bridge over real JNI, inside a real JVM.
//
// The program starts a JVM (with checked JNI, its output captured) whose class path holds the
// Java test double of the activity class; initialising the double loads the game's shared
// library with System.loadLibrary, which runs JNI_OnLoad. The game's bridge then calls the
// double, and the double's records are read back from the Java side. The Android project's
// own activity and surface host, compiled by javac at build time, are checked against what
// the native side calls and exports.
#include <gtest/gtest.h>
#include <jni.h>

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "services/GameCenter.h"
#include "hosts/android/JniActivity.h"
#include "engine/core/Director.h"
#include "engine/render/GLView.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"

namespace {

JavaVM* g_vm = nullptr;
JNIEnv* g_env = nullptr;  // the main thread's: the game thread of these tests
PlatformActivity* g_loadedActivity = nullptr;  // what JNI_OnLoad installed

std::mutex g_jvmOutputMutex;
std::string g_jvmOutput;

// Everything the JVM prints (checked-JNI warnings included) comes through here.
jint JNICALL captureJvmOutput(FILE*, const char* format, va_list args) {
    char buffer[4096];
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    std::lock_guard<std::mutex> lock(g_jvmOutputMutex);
    g_jvmOutput.append(buffer, n < 0 ? 0 : std::min<size_t>(static_cast<size_t>(n), sizeof buffer - 1));
    return n;
}

std::string jvmOutput() {
    std::lock_guard<std::mutex> lock(g_jvmOutputMutex);
    return g_jvmOutput;
}

void clearJvmOutput() {
    std::lock_guard<std::mutex> lock(g_jvmOutputMutex);
    g_jvmOutput.clear();
}

std::string utf8(JNIEnv* env, jstring s) {
    if (!s) return "<null>";
    const char* chars = env->GetStringUTFChars(s, nullptr);
    std::string out = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(s, chars);
    return out;
}

// Fails the test on a pending Java exception (and clears it so later tests run).
void expectNoPendingException(JNIEnv* env) {
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        ADD_FAILURE() << "a Java exception is pending";
    }
}

// The static side of a Java class, by name and signature.
class JavaStatics {
public:
    JavaStatics(JNIEnv* env, jclass cls) : env_(env), cls_(cls) {}
    void callVoid(const char* name, const char* sig, ...) {
        va_list args;
        va_start(args, sig);
        env_->CallStaticVoidMethodV(cls_, env_->GetStaticMethodID(cls_, name, sig), args);
        va_end(args);
        expectNoPendingException(env_);
    }
    std::string callString(const char* name, const char* sig, ...) {
        va_list args;
        va_start(args, sig);
        auto s = static_cast<jstring>(env_->CallStaticObjectMethodV(cls_, env_->GetStaticMethodID(cls_, name, sig), args));
        va_end(args);
        expectNoPendingException(env_);
        std::string out = utf8(env_, s);
        if (s) env_->DeleteLocalRef(s);
        return out;
    }
    int intField(const char* name) { return env_->GetStaticIntField(cls_, env_->GetStaticFieldID(cls_, name, "I")); }
    void setBoolField(const char* name, bool v) {
        env_->SetStaticBooleanField(cls_, env_->GetStaticFieldID(cls_, name, "Z"), v ? JNI_TRUE : JNI_FALSE);
    }
    void setStringField(const char* name, const char* v) {
        jstring s = env_->NewStringUTF(v);
        env_->SetStaticObjectField(cls_, env_->GetStaticFieldID(cls_, name, "Ljava/lang/String;"), s);
        env_->DeleteLocalRef(s);
    }
    std::vector<float> floatArrayField(const char* name) {
        auto a = static_cast<jfloatArray>(env_->GetStaticObjectField(cls_, env_->GetStaticFieldID(cls_, name, "[F")));
        std::vector<float> out(a ? static_cast<size_t>(env_->GetArrayLength(a)) : 0u);
        if (a) {
            env_->GetFloatArrayRegion(a, 0, static_cast<jsize>(out.size()), out.data());
            env_->DeleteLocalRef(a);
        }
        return out;
    }

private:
    JNIEnv* env_;
    jclass cls_;
};

// A class from a jar in a class loader of its own, not initialised (BridgeCheck.isolatedClass).
jclass isolatedClass(JNIEnv* env, const char* jar, const char* name) {
    jclass check = env->FindClass("com/brightleaf/rallyhawk/bridgetest/BridgeCheck");
    jmethodID load = env->GetStaticMethodID(check, "isolatedClass", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/Class;");
    jstring jarPath = env->NewStringUTF(jar);
    jstring className = env->NewStringUTF(name);
    auto cls = static_cast<jclass>(env->CallStaticObjectMethod(check, load, jarPath, className));
    expectNoPendingException(env);
    env->DeleteLocalRef(jarPath);
    env->DeleteLocalRef(className);
    env->DeleteLocalRef(check);
    return cls;
}

// BridgeCheck.checkMethod: "" when the class has the method as asked.
std::string checkMethod(JNIEnv* env, jclass cls, const std::string& name, const std::string& sig, bool isStatic,
                        bool isNative) {
    jclass check = env->FindClass("com/brightleaf/rallyhawk/bridgetest/BridgeCheck");
    jmethodID m = env->GetStaticMethodID(check, "checkMethod", "(Ljava/lang/Class;Ljava/lang/String;Ljava/lang/String;ZZ)Ljava/lang/String;");
    jstring jn = env->NewStringUTF(name.c_str());
    jstring js = env->NewStringUTF(sig.c_str());
    auto r = static_cast<jstring>(env->CallStaticObjectMethod(check, m, cls, jn, js, isStatic, isNative));
    expectNoPendingException(env);
    std::string out = utf8(env, r);
    env->DeleteLocalRef(r);
    env->DeleteLocalRef(jn);
    env->DeleteLocalRef(js);
    env->DeleteLocalRef(check);
    return out;
}

// What the bridge asks for, method by method: the real GameCenter against a recorder.
class SignatureRecorder : public PlatformActivity {
public:
    std::vector<std::pair<std::string, std::string>> asked;
    bool getInstance(void*& activity) override {
        activity = this;
        return true;
    }

protected:
    // Each method as the JNI activity would look it up: its name and signature.
    bool hasMethod(BridgeMethod method) override {
        asked.emplace_back(methodName(method), JniActivity::signatureOf(method));
        return false;
    }
    bool call(void*, BridgeMethod, const std::vector<BridgeArg>&) override { return false; }
};

// Every bridge method once, with the arguments its callers use.
const std::vector<std::function<void(GameCenter*)>>& everyBridgeCall() {
    static const std::vector<std::function<void(GameCenter*)>> calls = {
        [](GameCenter* g) { g->showBanner(); },
        [](GameCenter* g) { g->hideBanner(); },
        [](GameCenter* g) { g->changeBannerPosition(); },
        [](GameCenter* g) { g->resetBannerPosition(); },
        [](GameCenter* g) { g->showInterstitial(true, 2, "success"); },
        [](GameCenter* g) { g->showPauseAd(true, "fail", 810, 270, -1, 0); },
        [](GameCenter* g) { g->hideNativeAd(); },
        [](GameCenter* g) { g->hasVideo(); },
        [](GameCenter* g) { g->playVideo(); },
        [](GameCenter* g) { g->hasMoreGame(); },
        [](GameCenter* g) { g->moreGame(); },
        [](GameCenter* g) { g->hasIcon(); },
        [](GameCenter* g) { g->showIcon(); },
        [](GameCenter* g) { g->showLeaderboard(); },
        [](GameCenter* g) { g->submibScore(4321); },
        [](GameCenter* g) { g->rate(); },
        [](GameCenter* g) { g->exitGame(); },
    };
    return calls;
}

class JniBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(g_env, nullptr) << "no JVM";
        view.setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::ShowAll);
        engine::GLView::setSharedOpenGLView(&view);
        engine::Director::getInstance()->setOpenGLView(&view);
        PlatformActivity::setCurrent(g_loadedActivity);
        activityClass = g_env->FindClass(JniActivity::kClassName);
        ASSERT_NE(activityClass, nullptr);
        double_ = std::make_unique<JavaStatics>(g_env, activityClass);
        double_->callVoid("reset", "()V");
        previousSink = engine::setLogSink([this](engine::LogLevel, const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        engine::setLogSink(previousSink);
        PlatformActivity::setCurrent(nullptr);
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->setOpenGLView(nullptr);
        engine::GLView::setSharedOpenGLView(nullptr);
        expectNoPendingException(g_env);
        g_env->DeleteLocalRef(activityClass);
    }
    size_t logged(const std::string& text) const {
        size_t n = 0;
        for (const std::string& line : log) n += line.find(text) != std::string::npos;
        return n;
    }
    std::string calls() { return double_->callString("callsText", "()Ljava/lang/String;"); }
    void answerTrue(const char* query) {
        jstring q = g_env->NewStringUTF(query);
        double_->callVoid("answerTrue", "(Ljava/lang/String;)V", q);
        g_env->DeleteLocalRef(q);
    }

    engine::GLView view{engine::Size(1136, 640)};
    jclass activityClass = nullptr;
    std::unique_ptr<JavaStatics> double_;
    std::vector<std::string> log;
    engine::LogSink previousSink;
    GameCenter* center = GameCenter::sharedCenter();
};

TEST_F(JniBridgeTest, LoadingTheLibraryKeptTheVmAndInstalledTheJniActivity) {
    EXPECT_EQ(JniActivity::javaVM(), g_vm);
    EXPECT_NE(dynamic_cast<JniActivity*>(g_loadedActivity), nullptr);
}

TEST_F(JniBridgeTest, EveryBridgeMethodReachesTheJavaActivityByItsNameWithItsArguments) {
    struct Case {
        std::function<void(GameCenter*)> call;
        std::string recorded;
    };
    const std::vector<Case> cases = {
        {[](GameCenter* g) { g->showBanner(); }, "showBanner()"},
        {[](GameCenter* g) { g->hideBanner(); }, "hideBanner()"},
        {[](GameCenter* g) { g->changeBannerPosition(); }, "changeBannerPosition()"},
        {[](GameCenter* g) { g->resetBannerPosition(); }, "resetBannerPosition()"},
        {[](GameCenter* g) { g->showInterstitial(true, 2, "fail"); }, "showInterstitial(true,2,fail)"},
        {[](GameCenter* g) { g->showInterstitial(false, -7, "暂停"); }, "showInterstitial(false,-7,暂停)"},
        // A malformed byte reaches Java as U+FFFD instead of upsetting the VM.
        {[](GameCenter* g) { g->showInterstitial(true, 0, "a\xff" "b"); }, "showInterstitial(true,0,a\xEF\xBF\xBD" "b)"},
        {[](GameCenter* g) { g->showPauseAd(true, "pause", 1136, 470, -1, 170); }, "showPauseAd(true,pause)"},
        {[](GameCenter* g) { g->hideNativeAd(); }, "hideNativeAd()"},
        {[](GameCenter* g) { g->hasVideo(); }, "hasVideo()"},
        {[](GameCenter* g) { g->playVideo(); }, "playVideo()"},
        {[](GameCenter* g) { g->hasMoreGame(); }, "hasMorGame()"},
        {[](GameCenter* g) { g->moreGame(); }, "moreGame()"},
        {[](GameCenter* g) { g->hasIcon(); }, "hasIcon()"},
        {[](GameCenter* g) { g->showIcon(); }, "showIcon()"},
        {[](GameCenter* g) { g->showLeaderboard(); }, "showLeaderboard()"},
        {[](GameCenter* g) { g->submibScore(4321); }, "submitScore(4321)"},
        {[](GameCenter* g) { g->rate(); }, "rate()"},
        {[](GameCenter* g) { g->exitGame(); }, "exitGame()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recorded);
        double_->callVoid("reset", "()V");
        log.clear();
        c.call(center);
        EXPECT_EQ(calls(), c.recorded);
        EXPECT_EQ(double_->intField("getInstanceCalls"), 1);  // the activity is looked up on every call
        EXPECT_EQ(logged("get android activity"), 1u);
        // The game thread is the caller; the JVM knew it already.
        EXPECT_EQ(double_->callString("lastCallThread", "()Ljava/lang/String;"), "main");
    }
}

TEST_F(JniBridgeTest, ShowPauseAdHandsOnFractionsOfTheWindowAndTheActivitysAnswer) {
    // The loading screens' placement: a = 640 / 2 - 50, x = 3a, y = a, w = -1, h = 0.
    EXPECT_FALSE(center->showPauseAd(false, "", 810, 270, -1, 0));
    std::vector<float> f = double_->floatArrayField("pauseAdFloats");
    ASSERT_EQ(f.size(), 4u);
    EXPECT_FLOAT_EQ(f[0], 810.f / 1136.f);
    EXPECT_FLOAT_EQ(f[1], 270.f / 640.f);
    EXPECT_FLOAT_EQ(f[2], -1.f);  // not greater than 0: passed unchanged
    EXPECT_FLOAT_EQ(f[3], 0.f);
    // The pause screen's: x = width, y = height - 170, w = -1, h = 170.
    answerTrue("showPauseAd");
    EXPECT_TRUE(center->showPauseAd(true, "pause", 1136, 470, -1, 170));
    f = double_->floatArrayField("pauseAdFloats");
    ASSERT_EQ(f.size(), 4u);
    EXPECT_FLOAT_EQ(f[0], 1.f);
    EXPECT_FLOAT_EQ(f[1], 470.f / 640.f);
    EXPECT_FLOAT_EQ(f[2], -1.f);
    EXPECT_FLOAT_EQ(f[3], 170.f / 640.f);
}

TEST_F(JniBridgeTest, QueriesAnswerWhatTheJavaMethodReturned) {
    EXPECT_FALSE(center->hasVideo());
    EXPECT_FALSE(center->hasMoreGame());
    EXPECT_FALSE(center->hasIcon());
    answerTrue("hasVideo");
    answerTrue("hasMorGame");
    answerTrue("hasIcon");
    EXPECT_TRUE(center->hasVideo());
    EXPECT_TRUE(center->hasMoreGame());
    EXPECT_TRUE(center->hasIcon());
}

TEST_F(JniBridgeTest, AThrowingActivityMethodIsLoggedClearedAndAnsweredAsAbsent) {
    answerTrue("hasVideo");
    double_->setStringField("throwFrom", "hasVideo");
    EXPECT_FALSE(center->hasVideo());
    EXPECT_FALSE(g_env->ExceptionCheck());
    EXPECT_EQ(logged("hasVideo()Z threw java.lang.IllegalStateException: hasVideo failed in the test double"), 1u);
    double_->setStringField("throwFrom", "showBanner");
    center->showBanner();
    EXPECT_FALSE(g_env->ExceptionCheck());
    EXPECT_EQ(logged("showBanner()V threw java.lang.IllegalStateException"), 1u);
    // The bridge goes on working once the activity does.
    double_->setStringField("throwFrom", "");
    EXPECT_TRUE(center->hasVideo());

    // A throwing getInstance is a failed lookup: the last reference stays and is used.
    double_->setStringField("throwFrom", "getInstance");
    double_->callVoid("reset", "()V");
    double_->setStringField("throwFrom", "getInstance");
    answerTrue("hasIcon");
    log.clear();
    EXPECT_TRUE(center->hasIcon());
    EXPECT_EQ(calls(), "hasIcon()");
    EXPECT_EQ(logged("getInstance threw java.lang.IllegalStateException: the activity is being rebuilt"), 1u);
    EXPECT_EQ(logged("get android activity"), 0u);
    EXPECT_FALSE(g_env->ExceptionCheck());
}

TEST_F(JniBridgeTest, WithoutAnActivityObjectEveryCallIsANoOp) {
    double_->setBoolField("instanceAbsent", true);
    answerTrue("hasVideo");
    for (const auto& call : everyBridgeCall()) call(center);
    EXPECT_FALSE(center->hasVideo());
    EXPECT_EQ(calls(), "");
    EXPECT_GE(logged("no activity object yet"), 1u);
    // The activity comes (back): calls go through again.
    double_->setBoolField("instanceAbsent", false);
    EXPECT_TRUE(center->hasVideo());
}

TEST_F(JniBridgeTest, AnActivityReferenceFromABridgeThatIsGoneIsNeverUsed) {
    {
        JniActivity earlier(g_vm, activityClass);
        PlatformActivity::setCurrent(&earlier);
        center->showBanner();  // the centre now holds that bridge's reference
        PlatformActivity::setCurrent(g_loadedActivity);
    }
    // The lookup fails, so the centre passes the reference it kept, whose global reference is
    // deleted: the call must not reach Java with it.
    double_->callVoid("reset", "()V");
    double_->setStringField("throwFrom", "getInstance");
    answerTrue("hasIcon");
    EXPECT_FALSE(center->hasIcon());
    EXPECT_EQ(calls(), "");
    double_->setStringField("throwFrom", "");
    EXPECT_TRUE(center->hasIcon());
}

TEST_F(JniBridgeTest, AMissingMethodIsReportedOnceAndTheCallDoesNothing) {
    jclass drifted = isolatedClass(g_env, BRIDGE_MISSING_JAR, "com.brightleaf.rallyhawk.rallyhawk");
    ASSERT_NE(drifted, nullptr);
    {
        JniActivity activity(g_vm, drifted);
        PlatformActivity::setCurrent(&activity);
        EXPECT_FALSE(center->hasMoreGame());  // the double has "hasMoreGame", not "hasMorGame"
        EXPECT_FALSE(center->hasMoreGame());
        center->submibScore(12);  // the double's submitScore takes a long
        EXPECT_FALSE(g_env->ExceptionCheck());
        EXPECT_EQ(logged("the activity has no method hasMorGame()Z"), 1u);
        EXPECT_EQ(logged("the activity has no method submitScore(I)V"), 1u);
        // The methods it does have still work.
        EXPECT_TRUE(center->hasVideo());
        PlatformActivity::setCurrent(nullptr);
    }
    JavaStatics other(g_env, drifted);
    EXPECT_EQ(other.callString("callsText", "()Ljava/lang/String;"), "hasVideo()");
    g_env->DeleteLocalRef(drifted);
}

TEST_F(JniBridgeTest, WatchedFromASecondJavaThreadPostsWatchedOnceOnTheGameThread) {
    int posts = 0;
    std::thread::id postedOn;
    engine::NotificationCenter::getInstance().addObserver(this, "watched", [&](engine::Ref*) {
        ++posts;
        postedOn = std::this_thread::get_id();
    });
    engine::Director* director = engine::Director::getInstance();
    double_->callVoid("watchedOnAnotherThread", "(Z)V", JNI_FALSE);
    director->mainLoop(1.f / 60.f);
    EXPECT_EQ(posts, 0);

    double_->callVoid("watchedOnAnotherThread", "(Z)V", JNI_TRUE);  // returns once that thread ended
    EXPECT_EQ(posts, 0);  // nothing posted on the activity's thread
    director->mainLoop(1.f / 60.f);
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(postedOn, std::this_thread::get_id());
    director->mainLoop(1.f / 60.f);
    EXPECT_EQ(posts, 1);
    engine::NotificationCenter::getInstance().removeAllObservers(this);
}

TEST_F(JniBridgeTest, AThreadTheVmDoesNotKnowIsAttachedForTheCallAndDetachedWhenItEnds) {
    jclass threadClass = g_env->FindClass("java/lang/Thread");
    JavaStatics threads(g_env, threadClass);
    auto liveThreads = [&] {
        const jint n = g_env->CallStaticIntMethod(threadClass, g_env->GetStaticMethodID(threadClass, "activeCount", "()I"));
        return static_cast<int>(n);
    };
    const int before = liveThreads();
    jint stateBefore = 0, stateAfter = 0;
    std::thread([&] {
        JNIEnv* env = nullptr;
        stateBefore = g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
        center->submibScore(77);
        stateAfter = g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    }).join();
    EXPECT_EQ(stateBefore, JNI_EDETACHED);
    EXPECT_EQ(stateAfter, JNI_OK);
    EXPECT_EQ(calls(), "submitScore(77)");
    EXPECT_NE(double_->callString("lastCallThread", "()Ljava/lang/String;"), "main");
    EXPECT_EQ(liveThreads(), before);  // detached at thread exit
    g_env->DeleteLocalRef(threadClass);
}

TEST_F(JniBridgeTest, ALongRunOnOneThreadLeavesNoLocalReferenceBehind) {
    // The control: checked JNI does report local references piling up in a frame.
    clearJvmOutput();
    ASSERT_EQ(g_env->PushLocalFrame(8), JNI_OK);
    for (int i = 0; i < 100; ++i) g_env->NewStringUTF("leak");
    g_env->PopLocalFrame(nullptr);
    ASSERT_NE(jvmOutput().find("JNI local refs"), std::string::npos) << jvmOutput();

    // The game thread never returns to Java, so anything a call leaves stays for good.
    clearJvmOutput();
    ASSERT_EQ(g_env->PushLocalFrame(8), JNI_OK);
    answerTrue("hasVideo");
    for (int i = 0; i < 2000; ++i) {
        center->showInterstitial(true, 2, "success");
        center->showPauseAd(true, "pause", 1136, 470, -1, 170);
        ASSERT_TRUE(center->hasVideo());
    }
    double_->setStringField("throwFrom", "hasIcon");
    for (int i = 0; i < 200; ++i) center->hasIcon();  // the exception path too
    g_env->PopLocalFrame(nullptr);
    EXPECT_EQ(jvmOutput().find("JNI local refs"), std::string::npos) << jvmOutput().substr(0, 2000);
    EXPECT_EQ(jvmOutput().find("WARNING"), std::string::npos) << jvmOutput().substr(0, 2000);
}

TEST_F(JniBridgeTest, TheAndroidProjectsJavaSourcesHaveEverythingTheNativeSideNames) {
    // What the bridge asks for, taken from GameCenter itself.
    SignatureRecorder recorder;
    PlatformActivity::setCurrent(&recorder);
    for (const auto& call : everyBridgeCall()) call(center);
    PlatformActivity::setCurrent(nullptr);
    ASSERT_EQ(recorder.asked.size(), everyBridgeCall().size());

    jclass activity = isolatedClass(g_env, BRIDGE_ANDROID_JAR, "com.brightleaf.rallyhawk.rallyhawk");
    jclass renderer = isolatedClass(g_env, BRIDGE_ANDROID_JAR, "com.brightleaf.rallyhawk.GameRenderer");
    ASSERT_NE(activity, nullptr);
    ASSERT_NE(renderer, nullptr);
    for (jclass cls : {activity, activityClass}) {  // the real activity, and the test double alike
        for (const auto& [name, signature] : recorder.asked)
            EXPECT_EQ(checkMethod(g_env, cls, name, signature, false, false), "");
        EXPECT_EQ(checkMethod(g_env, cls, "getInstance", "()Ljava/lang/Object;", true, false), "");
        EXPECT_EQ(checkMethod(g_env, cls, "WatchedVedio", "(Z)V", true, true), "");
    }

    // Every native the Java side declares is exported by the library.
    void* library = dlopen(BRIDGE_LIBRARY_FILE, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr) << dlerror();
    jclass check = g_env->FindClass("com/brightleaf/rallyhawk/bridgetest/BridgeCheck");
    jmethodID symbols = g_env->GetStaticMethodID(check, "nativeSymbols", "(Ljava/lang/Class;)[Ljava/lang/String;");
    std::set<std::string> declared;
    for (jclass cls : {activity, renderer}) {
        auto names = static_cast<jobjectArray>(g_env->CallStaticObjectMethod(check, symbols, cls));
        expectNoPendingException(g_env);
        for (jsize i = 0; i < g_env->GetArrayLength(names); ++i) {
            auto s = static_cast<jstring>(g_env->GetObjectArrayElement(names, i));
            declared.insert(utf8(g_env, s));
            g_env->DeleteLocalRef(s);
        }
        g_env->DeleteLocalRef(names);
    }
    EXPECT_TRUE(declared.count("Java_com_brightleaf_rallyhawk_rallyhawk_WatchedVedio"));
    EXPECT_EQ(declared.size(), 9u);  // WatchedVedio and the surface host's eight
    for (const std::string& symbol : declared) EXPECT_NE(dlsym(library, symbol.c_str()), nullptr) << symbol;
    EXPECT_NE(dlsym(library, "JNI_OnLoad"), nullptr);
    dlclose(library);
    g_env->DeleteLocalRef(check);
    g_env->DeleteLocalRef(activity);
    g_env->DeleteLocalRef(renderer);
}

}  // namespace

JNIEnv* bridgeTestEnv() { return g_env; }

#ifdef __SANITIZE_ADDRESS__
// Under the address sanitizer: the JVM takes SIGSEGV for its own use (null checks,
// safepoints), so the sanitizer leaves that signal to it; the leak checker skips what the
// JVM's allocator and zlib keep until exit (jvm-leaks.supp) and still reports the game's leaks.
extern "C" const char* __asan_default_options() { return "handle_segv=0:allow_user_segv_handler=1"; }
extern "C" const char* __lsan_default_options() {
    return "suppressions=" BRIDGE_LEAK_SUPPRESSIONS ":print_suppressions=0";
}
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();  // no VM needed to list

    std::string classPath = std::string("-Djava.class.path=") + BRIDGE_DOUBLE_JAR;
    std::string libraryPath = std::string("-Djava.library.path=") + BRIDGE_LIBRARY_DIR;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>(libraryPath.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-Xshare:auto"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureJvmOutput)},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = sizeof options / sizeof options[0];
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    if (JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&g_env), &args) != JNI_OK) {
        std::fprintf(stderr, "cannot start a Java VM\n");
        return 1;
    }
    // Initialising the double's class runs System.loadLibrary("rallyhawk"), hence JNI_OnLoad.
    jclass activityClass = g_env->FindClass(JniActivity::kClassName);
    if (activityClass) {
        g_env->CallStaticVoidMethod(activityClass, g_env->GetStaticMethodID(activityClass, "reset", "()V"));
    }
    if (!activityClass || g_env->ExceptionCheck()) {
        g_env->ExceptionDescribe();
        std::fprintf(stderr, "the activity test double did not load: %s\n", jvmOutput().c_str());
        return 1;
    }
    g_env->DeleteLocalRef(activityClass);
    g_loadedActivity = PlatformActivity::current();

    const int result = RUN_ALL_TESTS();
    std::fputs(jvmOutput().c_str(), stderr);
    g_vm->DestroyJavaVM();
    return result;
}
