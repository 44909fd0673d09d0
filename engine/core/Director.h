// Director.h: runs the game's frames. It owns the scheduler and the action manager, knows
// the GL view (frame size and design resolution), holds the running scene and switches
// scenes between frames.
//
// One frame (mainLoop): tasks handed over from other threads run (GameThreadQueue); the
// scheduler runs (updates, timers, actions) unless the director
// is paused; a pending scene change happens; the running scene is drawn through the
// renderer; the autorelease pool is drained. Hosts call mainLoop with the real frame time,
// headless runs with a fixed delta (1/60 s), which makes a seeded run repeatable.
#pragma once

#include <memory>

#include "engine/core/Types.h"

namespace engine {

class ActionManager;
class GLView;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;
class KeypadDispatcher;
class MenuFocus;

class Director {
public:
    static Director* getInstance();

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_; }
    // The design resolution in points (the frame size before a design resolution is set,
    // 960 x 640 without a view).
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return Vec2(); }

    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }

    // The first scene; it enters at the start of the next frame.
    void runWithScene(Scene* scene);
    // Swaps the running scene at the start of the next frame (a transition scene plays first
    // and hands over to its incoming scene when done). A scene asked for while a transition
    // runs waits until the transition has handed over, so both scenes of the transition
    // always leave the stage through their exit hooks; of several such requests the last
    // one counts.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }
    Scene* getNextScene() const { return nextScene_; }
    // The scene waiting for the running transition to hand over (null when none).
    Scene* getDeferredScene() const { return deferredScene_; }
    // Whether the running scene is a transition. Touches and the Back key are held back
    // while one runs (fingers down when it starts are cancelled), so no screen takes input
    // while it fades in or out.
    bool isTransitionRunning() const;

    // Stops the scheduler and therefore every action and timer; drawing and input go on.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // The frame loop on / off (the app in the background).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // Asks the host to quit after this frame.
    void end() { ending_ = true; }
    bool isEnding() const { return ending_; }

    void mainLoop(float dt) { mainLoop(dt, true); }
    // One frame; without `draw` the scene is updated but not drawn (a host that runs several
    // frames before the screen shows one draws only the last).
    void mainLoop(float dt, bool draw);
    unsigned getTotalFrames() const { return totalFrames_; }
    // The delta handed to the scheduler in the last frame.
    float getDeltaTime() const { return lastDelta_; }
    // Where the last frame's wall time went, milliseconds: the scene switches and scheduled
    // updates, the drawing, and handing the picture to the view (the swap). For the host's
    // report of slow frames.
    struct FrameCost {
        double updateMs = 0, drawMs = 0, presentMs = 0;
    };
    // Zero unless timing is on (off by default: a headless frame reads no clock for it).
    const FrameCost& getLastFrameCost() const { return lastCost_; }
    void setFrameCostTiming(bool on) { timesFrames_ = on; }
    bool isFrameCostTiming() const { return timesFrames_; }

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    TouchDispatcher* getTouchDispatcher() const { return touchDispatcher_; }
    KeypadDispatcher* getKeypadDispatcher() const { return keypadDispatcher_; }
    // The keyboard and gamepad focus of the menus; its frame is drawn over the scene.
    MenuFocus* getMenuFocus() const { return menuFocus_; }

    // Takes ownership; null installs the null renderer.
    void setRenderer(std::unique_ptr<Renderer> renderer);
    Renderer* getRenderer() const { return renderer_.get(); }
    void setClearColor(const Color4F& color) { clearColor_ = color; }

    // Ends the running scene and forgets everything (tests, and the host at exit): the
    // scene exits and is cleaned up, timers, actions, tasks handed over from other threads, touch and Back-key
    // registrations and touches in progress are dropped, the pool is drained.
    void reset();

private:
    Director();
    void setNextScene();
    void holdInput(bool hold);
    void drawScene();

    GLView* view_ = nullptr;
    Scheduler* scheduler_ = nullptr;
    ActionManager* actionManager_ = nullptr;
    TouchDispatcher* touchDispatcher_ = nullptr;
    KeypadDispatcher* keypadDispatcher_ = nullptr;
    MenuFocus* menuFocus_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    Scene* deferredScene_ = nullptr;
    bool inputHeld_ = false;
    double animationInterval_ = 1.0 / 60.0;
    bool displayStats_ = false;
    bool paused_ = false;
    bool animating_ = true;
    bool ending_ = false;
    unsigned totalFrames_ = 0;
    float lastDelta_ = 0.f;
    FrameCost lastCost_;
    bool timesFrames_ = false;
    // The frame's drawing has brought the menu focus up to date.
    bool focusDrawn_ = false;
    Color4F clearColor_{0.f, 0.f, 0.f, 1.f};
};

}  // namespace engine
