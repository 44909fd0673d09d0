// GLView.cpp: show-all fitting of the design area into the frame.
#include "engine/render/GLView.h"

#include <algorithm>

namespace engine {
namespace {
// Fits a design area into the frame and maps window points back into it. Both size setters end in
// refit, which derives the scales and the viewport that windowToDesign reads.
GLView* g_sharedView = nullptr;
}

GLView* GLView::sharedOpenGLView() { return g_sharedView; }
void GLView::setSharedOpenGLView(GLView* view) { g_sharedView = view; }

void GLView::setFrameSize(const Size& framePixels) {
    frameSize_ = framePixels;
    refit();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // A size that is not positive is ignored and the earlier fit stays, as refit divides by both
    // sides.
    if (width <= 0.f || height <= 0.f) return;
    designSize_ = Size(width, height);
    policy_ = policy;
    refit();
}

void GLView::refit() {
    if (designSize_.width <= 0.f || designSize_.height <= 0.f) return;
    const float sx = frameSize_.width / designSize_.width;
    const float sy = frameSize_.height / designSize_.height;
    if (policy_ == ResolutionPolicy::ShowAll) {
        scaleX_ = scaleY_ = std::min(sx, sy);
    } else {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    const float w = designSize_.width * scaleX_;
    const float h = designSize_.height * scaleY_;
    // Show-all with a 1024 x 768 design in a 1920 x 1080 frame scales by 1.40625, giving 1440 x
    // 1080 at x = 240.
    viewport_ = Rect((frameSize_.width - w) * 0.5f, (frameSize_.height - h) * 0.5f, w, h);
}

Vec2 GLView::windowToDesign(const Vec2& p) const {
    const float yUp = frameSize_.height - p.y;
    return {(p.x - viewport_.origin.x) / scaleX_, (yUp - viewport_.origin.y) / scaleY_};
}

}  // namespace engine
