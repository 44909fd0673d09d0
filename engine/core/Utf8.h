// Utf8.h: UTF-8 text to code points for the labels.
#pragma once

#include <string>
#include <vector>

namespace engine {

// Malformed sequences (stray continuation bytes, overlong forms, surrogates, values past
// U+10FFFF, cut-off endings) become U+FFFD, one per bad byte run, and decoding goes on.
std::vector<char32_t> utf8ToCodePoints(const std::string& text);

}  // namespace engine
