// EglPbuffer.cpp: the offscreen context.
#include "EglPbuffer.h"

#include <EGL/eglext.h>

#include <cstdio>

namespace gltest {

// Starts from a clean slate by calling `destroy()`, so a second call replaces the earlier context.
// Once the display is initialised, each failure sets `error_` and then calls `destroy()`, which
// resets the handles but leaves the message for `error()`.
bool EglPbuffer::create(int width, int height) {
    destroy();
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay) display_ = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    // Reached with no display both when the extension lookup gave null and when the surfaceless
    // platform was refused.
    if (display_ == EGL_NO_DISPLAY) display_ = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    EGLint major = 0, minor = 0;
    if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, &major, &minor)) {
        error_ = "no EGL display";
        // No display was initialised on this path, so the handle is cleared by hand; `destroy()`
        // would go on to unbind and terminate it.
        display_ = EGL_NO_DISPLAY;
        return false;
    }
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                       EGL_STENCIL_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display_, configAttributes, &config, 1, &count) || count < 1) {
        error_ = "no RGBA8 + stencil pbuffer configuration for GL ES 2";
        destroy();
        return false;
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    surface_ = eglCreatePbufferSurface(display_, config, surfaceAttributes);
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, contextAttributes);
    if (surface_ == EGL_NO_SURFACE || context_ == EGL_NO_CONTEXT ||
        !eglMakeCurrent(display_, surface_, surface_, context_)) {
        char buf[64];
        // The error code has to be read before `destroy()`, whose own EGL calls would replace it.
        std::snprintf(buf, sizeof buf, "cannot make the context current (EGL error 0x%04X)", eglGetError());
        error_ = buf;
        destroy();
        return false;
    }
    return true;
}

void EglPbuffer::destroy() {
    // `display_` doubles as the mark that there is something to tear down, which makes repeated
    // calls and the destructor harmless after a failed `create()`.
    if (display_ == EGL_NO_DISPLAY) return;
    // EGL puts off destroying a context or surface that is still current, so both are unbound
    // first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
    if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
    eglTerminate(display_);
    display_ = EGL_NO_DISPLAY;
    surface_ = EGL_NO_SURFACE;
    context_ = EGL_NO_CONTEXT;
}

EglPbuffer::~EglPbuffer() { destroy(); }

}  // namespace gltest
