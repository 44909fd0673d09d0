// ScaleBy.h: multiplies the target's scale by given factors over a duration (see ScaleAction.h).
#pragma once

#include "engine/actions/ScaleAction.h"

namespace engine {
using ScaleBy = ScaleAction<ScaleMode::By>;
}  // namespace engine
