// b2_step_timer.cpp (ours, not Box2D's): the timer Box2D's world step times its phases with,
// for b2Profile, without reading the clock. Nothing in the game reads a step's profile, and the
// real timer (src/common/b2_timer.cpp, left out of the build) read the clock about a dozen
// times a step, a third of a bare step's cost. The profile's times all read 0; build with
// RALLYHAWK_BOX2D_PROFILE=ON to have Box2D's own timer back.
#include "box2d/b2_timer.h"

b2Timer::b2Timer() {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.0f; }
