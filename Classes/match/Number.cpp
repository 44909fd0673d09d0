// Number.cpp: the rolling step of a shown value.
#include "match/Number.h"

int Number::getTickValue() {
    const long long gap = static_cast<long long>(currentValue_) - tickValue_;
    if (gap == 0) return tickValue_;
    if (gap > 10 || gap < -10)
        tickValue_ += static_cast<int>(gap / 10);  // truncates towards zero
    else
        tickValue_ += gap > 0 ? 1 : -1;
    return tickValue_;
}
