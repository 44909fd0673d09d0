// EaseIn.h: slow start: t to the power of the rate (see EaseRate.h).
#pragma once

#include "engine/actions/EaseRate.h"

namespace engine {
using EaseIn = EaseRate<EaseCurve::In>;
}  // namespace engine
