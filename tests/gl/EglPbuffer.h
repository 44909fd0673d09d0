// EglPbuffer.h: an offscreen GL ES 2 context on an EGL pbuffer surface, for drawing without
// a window (tests and benchmarks). Mesa's surfaceless platform is preferred, so no display
// server is needed; the default display is the fallback.
#pragma once

#include <EGL/egl.h>

#include <string>

namespace gltest {

class EglPbuffer {
public:
    EglPbuffer() = default;
    ~EglPbuffer();
    EglPbuffer(const EglPbuffer&) = delete;
    EglPbuffer& operator=(const EglPbuffer&) = delete;

    // Makes a context with an RGBA8 + stencil 8 surface of the size and makes it current;
    // false with `error()` set when this machine cannot.
    bool create(int width, int height);
    void destroy();
    const std::string& error() const { return error_; }

private:
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLSurface surface_ = EGL_NO_SURFACE;
    EGLContext context_ = EGL_NO_CONTEXT;
    std::string error_;
};

}  // namespace gltest
