// Director.cpp: the frame loop and scene switching.
#include "engine/core/Director.h"

#include <chrono>

#include "engine/actions/ActionManager.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/GameThreadQueue.h"
#include "engine/render/GLView.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/ui/MenuFocus.h"
#include "engine/render/NullRenderer.h"
#include "engine/nodes/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/TransitionScene.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes released during process exit still reach the scheduler.
    static Director* director = new Director();
    return director;
}

Director::Director() {
    scheduler_ = new Scheduler();
    actionManager_ = new ActionManager();
    touchDispatcher_ = new TouchDispatcher();
    keypadDispatcher_ = new KeypadDispatcher();
    menuFocus_ = new MenuFocus(touchDispatcher_);
    ActionManager* am = actionManager_;
    scheduler_->scheduleUpdate(am, Scheduler::kSystemPriority, false, [am](float dt) { am->update(dt); });
    renderer_ = std::make_unique<NullRenderer>();
}

void Director::setOpenGLView(GLView* view) { view_ = view; }

Size Director::getWinSize() const {
    if (!view_) return Size(960.f, 640.f);
    return view_->getDesignResolutionSize();
}

Size Director::getWinSizeInPixels() const {
    if (!view_) return getWinSize();
    return view_->getFrameSize();
}

void Director::runWithScene(Scene* scene) {
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    // Replacing a transition midway would destroy its two scenes without their exit hooks
    // (observers and registrations left behind): the request waits for the hand-over.
    auto* transition = dynamic_cast<TransitionScene*>(runningScene_);
    if (transition && !(transition->isFinished() && scene == transition->getInScene())) {
        assignRetained(deferredScene_, scene);
        return;
    }
    assignRetained(nextScene_, scene);
}

bool Director::isTransitionRunning() const { return dynamic_cast<TransitionScene*>(runningScene_) != nullptr; }

void Director::holdInput(bool hold) {
    if (hold == inputHeld_) return;
    inputHeld_ = hold;
    if (hold) touchDispatcher_->cancelAllTouches();
    touchDispatcher_->setDispatchEvents(!hold);
    keypadDispatcher_->setDispatchEvents(!hold);
}

void Director::pause() { paused_ = true; }
void Director::resume() { paused_ = false; }

void Director::setNextScene() {
    Scene* next = nextScene_;
    nextScene_ = nullptr;  // the reference moves to runningScene_ below
    if (next == runningScene_) {
        next->release();
        return;
    }
    auto* runningTransition = dynamic_cast<TransitionScene*>(runningScene_);
    auto* nextTransition = dynamic_cast<TransitionScene*>(next);
    const bool handedOver = runningTransition && runningTransition->getInScene() == next;
    // A transition starts from the scene running when it starts, not when it was made.
    if (nextTransition && !runningTransition) nextTransition->setOutScene(runningScene_);
    // A transition takes care of the outgoing scene's exit and the incoming scene's entry;
    // a transition that finishes hands over a scene that has already entered.
    if (runningScene_) {
        if (!nextTransition || runningTransition) {
            runningScene_->onExitTransitionDidStart();
            runningScene_->onExit();
            runningScene_->cleanup();
        }
        runningScene_->release();
    }
    runningScene_ = next;
    if (!handedOver) {
        runningScene_->onEnter();
        if (!nextTransition) runningScene_->onEnterTransitionDidFinish();
    }
    holdInput(isTransitionRunning());
    // A scene asked for during the transition follows the hand-over.
    if (handedOver && deferredScene_) {
        nextScene_ = deferredScene_;
        deferredScene_ = nullptr;
    }
}

void Director::mainLoop(float dt, bool draw) {
    if (!animating_) return;
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double, std::milli>(to - from).count();
    };
    const bool timed = timesFrames_;
    const auto now = [timed] { return timed ? Clock::now() : Clock::time_point(); };
    const Clock::time_point start = now();
    lastDelta_ = dt;
    // What other threads handed over since the last frame runs first, on this thread.
    GameThreadQueue::getInstance().drain();
    if (nextScene_) setNextScene();
    if (!paused_) scheduler_->update(dt);
    if (nextScene_) setNextScene();
    const Clock::time_point updated = now();
    focusDrawn_ = false;
    if (draw) drawScene();
    const Clock::time_point drawn = now();
    if (draw && renderer_ && view_) view_->swapBuffers();
    // A frame that drew brought the focus up to date while drawing its frame; nothing of the
    // scene changes between the two.
    if (!focusDrawn_) menuFocus_->update();
    AutoreleasePool::current().drain();
    if (timed) lastCost_ = FrameCost{ms(start, updated), ms(updated, drawn), ms(drawn, now())};
    ++totalFrames_;
}

void Director::drawScene() {
    if (!renderer_) return;
    const Size frame = getWinSizeInPixels();
    const Rect viewport = view_ ? view_->getViewportRect() : Rect(Vec2(), frame);
    renderer_->beginFrame(frame, viewport, getWinSize(), clearColor_);
    if (runningScene_) runningScene_->visit(renderer_.get(), AffineTransform::identity());
    menuFocus_->updateAndDraw(renderer_.get());
    focusDrawn_ = true;
    renderer_->endFrame();
}

void Director::setRenderer(std::unique_ptr<Renderer> renderer) {
    renderer_ = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
}

void Director::reset() {
    if (runningScene_) {
        runningScene_->onExitTransitionDidStart();
        runningScene_->onExit();
        runningScene_->cleanup();
        runningScene_->release();
        runningScene_ = nullptr;
    }
    if (nextScene_) {
        nextScene_->release();
        nextScene_ = nullptr;
    }
    if (deferredScene_) {
        deferredScene_->release();
        deferredScene_ = nullptr;
    }
    holdInput(false);
    touchDispatcher_->reset();
    GameThreadQueue::getInstance().clear();
    keypadDispatcher_->removeAllDelegates();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    AutoreleasePool::current().drain();
    paused_ = false;
    animating_ = true;
    ending_ = false;
    totalFrames_ = 0;
    menuFocus_->reset();
}

}  // namespace engine
