// PlatformActivity.cpp: the process's installed activity.
#include "services/PlatformActivity.h"

namespace {
PlatformActivity* g_activity = nullptr;
}

PlatformActivity* PlatformActivity::current() { return g_activity; }
void PlatformActivity::setCurrent(PlatformActivity* activity) { g_activity = activity; }
