// GLView.h: the window's drawable surface as the director sees it: its frame size in
// pixels and the design resolution drawn into it.
//
// Show-all fitting: the design area is scaled uniformly by the smaller of the two frame /
// design ratios, so all of it is visible, and centred with borders on the other axis.
#pragma once

#include "engine/core/Types.h"

namespace engine {

enum class ResolutionPolicy { ShowAll, ExactFit };

class GLView {
public:
    explicit GLView(const Size& framePixels) : frameSize_(framePixels), designSize_(framePixels) {}
    virtual ~GLView() = default;

    const Size& getFrameSize() const { return frameSize_; }
    // A resize keeps the design resolution and recomputes the fit.
    void setFrameSize(const Size& framePixels);

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    // Pixels per design point on each axis.
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Where the design area lands in the frame, in pixels, origin at the bottom-left.
    const Rect& getViewportRect() const { return viewport_; }

    // A point in window pixels (origin top-left, y down) to design points (origin
    // bottom-left, y up).
    Vec2 windowToDesign(const Vec2& windowPixels) const;

    // The view the host created for this process (null before).
    static GLView* sharedOpenGLView();
    static void setSharedOpenGLView(GLView* view);

    // Presents the frame (hosts with a real window override it).
    virtual void swapBuffers() {}

private:
    void refit();
    Size frameSize_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    Rect viewport_;
};

}  // namespace engine
