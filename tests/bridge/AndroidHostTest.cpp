// AndroidHostTest.cpp: the GL surface host's native entry points, called the way
// GameRenderer calls them, start the real game on a GL ES 2 context and drive its frames,
// input and lifecycle. An offscreen EGL pbuffer stands in for the surface.
#include <gtest/gtest.h>
#include <jni.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameApp.h"
#include "services/InterNational.h"
#include "engine/core/Director.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "tests/gl/EglPbuffer.h"

extern "C" {
JNIEXPORT void JNICALL Java_com_brightleaf_rallyhawk_GameRenderer_nativeStart(JNIEnv*, jclass, jint, jint, jstring,
                                                                              jstring, jstring);
JNIEXPORT void JNICALL Java_com_brightleaf_rallyhawk_GameRenderer_nativeResize(JNIEnv*, jclass, jint, jint);
JNIEXPORT void JNICALL Java_com_brightleaf_rallyhawk_GameRenderer_nativeContextRecreated(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_brightleaf_rallyhawk_GameRenderer_nativeFrame(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_brightleaf_rallyhawk_GameRenderer_nativeTouch(JNIEnv*, jclass, jint, jint, jfloat, jfloat);
JNIEXPORT void JNICALL Java_com_brightleaf_rallyhawk_GameRenderer_nativeBack(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_brightleaf_rallyhawk_GameRenderer_nativePause(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_brightleaf_rallyhawk_GameRenderer_nativeResume(JNIEnv*, jclass);
}

JNIEnv* bridgeTestEnv();  // the main thread's, from JniBridgeTest.cpp

namespace {

TEST(AndroidHostTest, TheSurfaceEntryPointsStartTheGameAndDriveItsFramesInputAndLifecycle) {
    JNIEnv* env = bridgeTestEnv();
    ASSERT_NE(env, nullptr);
    // The offscreen surface stays for the rest of the process, as the device's would: taking
    // its GL driver down would leave the driver's own memory unreachable for the leak checker.
    static gltest::EglPbuffer* surface = new gltest::EglPbuffer();
    const bool haveSurface = surface->create(1136, 640);
    if (!haveSurface) GTEST_SKIP() << "no offscreen GL ES 2 here: " << surface->error();
    const std::string data = (std::filesystem::temp_directory_path() /
                              ("rallyhawk-android-" + std::to_string(::getpid()))).string();

    // Before the surface has a size, frames and input do nothing.
    Java_com_brightleaf_rallyhawk_GameRenderer_nativeFrame(env, nullptr);
    Java_com_brightleaf_rallyhawk_GameRenderer_nativeBack(env, nullptr);
    engine::Director* director = engine::Director::getInstance();
    EXPECT_EQ(director->getRunningScene(), nullptr);

    jstring resources = env->NewStringUTF(BRIDGE_RESOURCES_DIR);
    jstring dataDir = env->NewStringUTF(data.c_str());
    jstring language = env->NewStringUTF("zh");
    Java_com_brightleaf_rallyhawk_GameRenderer_nativeStart(env, nullptr, 1136, 640, resources, dataDir, language);
    const unsigned framesBefore = director->getTotalFrames();
    for (int i = 0; i < 10; ++i) Java_com_brightleaf_rallyhawk_GameRenderer_nativeFrame(env, nullptr);
    EXPECT_EQ(director->getTotalFrames(), framesBefore + 10);
    EXPECT_NE(director->getRunningScene(), nullptr);
    EXPECT_STREQ(director->getRenderer()->name(), "gles2");
    EXPECT_EQ(g_winSize.width, 1136.f);
    EXPECT_EQ(g_winSize.height, 640.f);
    EXPECT_EQ(InterNational::getInstance()->I18N("strings.xml"), "CN_strings.xml");
    EXPECT_TRUE(std::filesystem::is_directory(data));

    // A second start only resizes; so does a resize.
    Java_com_brightleaf_rallyhawk_GameRenderer_nativeStart(env, nullptr, 1024, 768, resources, dataDir, language);
    EXPECT_EQ(engine::GLView::sharedOpenGLView()->getFrameSize().width, 1024.f);
    Java_com_brightleaf_rallyhawk_GameRenderer_nativeResize(env, nullptr, 1136, 640);
    EXPECT_EQ(engine::GLView::sharedOpenGLView()->getFrameSize().width, 1136.f);

    Java_com_brightleaf_rallyhawk_GameRenderer_nativeTouch(env, nullptr, 0, 1, 500.f, 300.f);
    Java_com_brightleaf_rallyhawk_GameRenderer_nativeTouch(env, nullptr, 1, 1, 510.f, 300.f);
    Java_com_brightleaf_rallyhawk_GameRenderer_nativeTouch(env, nullptr, 2, 1, 510.f, 300.f);
    Java_com_brightleaf_rallyhawk_GameRenderer_nativeBack(env, nullptr);
    Java_com_brightleaf_rallyhawk_GameRenderer_nativeFrame(env, nullptr);

    // Pause stops the frame loop, resume starts it again; a new context is taken in stride.
    Java_com_brightleaf_rallyhawk_GameRenderer_nativePause(env, nullptr);
    EXPECT_FALSE(director->isAnimating());
    const unsigned pausedAt = director->getTotalFrames();
    Java_com_brightleaf_rallyhawk_GameRenderer_nativeFrame(env, nullptr);
    EXPECT_EQ(director->getTotalFrames(), pausedAt);
    Java_com_brightleaf_rallyhawk_GameRenderer_nativeContextRecreated(env, nullptr);
    Java_com_brightleaf_rallyhawk_GameRenderer_nativeResume(env, nullptr);
    EXPECT_TRUE(director->isAnimating());
    Java_com_brightleaf_rallyhawk_GameRenderer_nativeFrame(env, nullptr);
    EXPECT_EQ(director->getTotalFrames(), pausedAt + 1);

    env->DeleteLocalRef(resources);
    env->DeleteLocalRef(dataDir);
    env->DeleteLocalRef(language);
    // The host lives as long as the process; later tests in this program draw headless again.
    director->reset();
    director->setRenderer(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}

}  // namespace
