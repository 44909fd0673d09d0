// RealText.h: doubles as text and back, independent of the C locale: the shortest text that
// reads back to the same double, and a reader that takes the whole text or nothing.
//
// With a standard library that has floating-point std::to_chars / std::from_chars (libstdc++)
// they are those. Where it lacks them (the libc++ of the WebAssembly build) a fallback gives
// the fewest significant digits (up to 17) that read back to the same value (now and then in
// exponent form where to_chars writes all digits), and strtod held to the grammar of
// from_chars (no hexadecimal, no spaces, no '+').
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::string realToText(double v);
// True and `out` set when all of `text` is one decimal number ("inf" and "nan" included);
// `out` is untouched otherwise.
bool textToReal(std::string_view text, double& out);

// The fallback itself, built everywhere so that it can be tested everywhere.
std::string realToTextPortable(double v);
bool textToRealPortable(std::string_view text, double& out);

}  // namespace engine
