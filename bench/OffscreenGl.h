// OffscreenGl.h: a benchmark's drawing through the game's GL ES 2 backend into an offscreen
// EGL surface, as the loading and menu benchmarks set it up: the surface, the backend as the
// director's renderer, a GL view of the surface's size shared, and the generated resources as
// the search path. Without an offscreen context the null backend stands in and a line says
// what is not counted then. Everything is undone at the end.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "EglPbuffer.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/render/gl/GLRenderer.h"

struct OffscreenGl {
    // `bench` and `uncounted` make the line said without a context ("menu_to_match: ...;
    // null backend, drawing not counted").
    OffscreenGl(int width, int height, const char* bench, const char* uncounted)
        : view(engine::Size(static_cast<float>(width), static_cast<float>(height))) {
        gl = context->create(width, height);
        if (gl)
            engine::Director::getInstance()->setRenderer(std::make_unique<engine::GLRenderer>());
        else
            std::printf("%s: no offscreen GL ES 2 context (%s); null backend, %s not counted\n", bench,
                        context->error().c_str(), uncounted);
        engine::GLView::setSharedOpenGLView(&view);
        engine::FileUtils::getInstance().setSearchPaths({std::string(RALLYHAWK_RESOURCES_DIR) + "/"});
    }
    ~OffscreenGl() {
        engine::GLView::setSharedOpenGLView(nullptr);
        engine::Director::getInstance()->setRenderer(nullptr);
        context.reset();
    }
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    std::unique_ptr<gltest::EglPbuffer> context = std::make_unique<gltest::EglPbuffer>();
    bool gl = false;
    engine::GLView view;
};
