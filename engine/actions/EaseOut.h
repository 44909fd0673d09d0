// EaseOut.h: slow end: t to the power of 1 / rate (see EaseRate.h).
#pragma once

#include "engine/actions/EaseRate.h"

namespace engine {
using EaseOut = EaseRate<EaseCurve::Out>;
}  // namespace engine
