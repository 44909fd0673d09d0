// OverResult.h: what the match hands to its result screen: the user's match score and the
// rounds each side won.
#pragma once

#include <cstdint>

struct OverResult {
    int32_t score = 0;
    int32_t userRounds = 0;
    int32_t opponentRounds = 0;
};
