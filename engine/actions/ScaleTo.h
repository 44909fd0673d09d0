// ScaleTo.h: scales the target to given x and y factors over a duration (see ScaleAction.h).
#pragma once

#include "engine/actions/ScaleAction.h"

namespace engine {
using ScaleTo = ScaleAction<ScaleMode::To>;
}  // namespace engine
