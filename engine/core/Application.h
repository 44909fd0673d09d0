// Application.h: the game's application object as the host sees it. The host creates the
// GL view, then calls the three hooks at start, when the app goes to the background and
// when it comes back.
#pragma once

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    // The one application object, null before it is constructed.
    static Application* getInstance();

    // Called once, after the GL view exists; false means the start failed.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
