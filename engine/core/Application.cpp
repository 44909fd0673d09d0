// Application.cpp: registration of the one application object.
#include "engine/core/Application.h"

namespace engine {
namespace {
Application* g_application = nullptr;
}

Application::Application() { g_application = this; }

Application::~Application() {
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

}  // namespace engine
