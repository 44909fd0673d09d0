// RealText.cpp: the standard conversions where they exist, the portable fallback otherwise
// (always built, so the tests check it on every target).
#include "engine/io/RealText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

std::string realToTextPortable(double v) {
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    char buf[64];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
}

bool textToRealPortable(std::string_view text, double& out) {
    if (text.empty() || text.size() > 400) return false;
    const std::string s(text);
    const char* p = s.c_str();
    if (*p == '-') ++p;
    // from_chars reads no sign but '-', no space, no hexadecimal; strtod would.
    const char c = *p;
    if (c == '+' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') return false;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size()) return false;
    // Out of range as from_chars has it: too large for a double, or so small it is 0.
    if (errno == ERANGE && (std::isinf(v) || v == 0.0)) return false;
    out = v;
    return true;
}

#if defined(__cpp_lib_to_chars)

std::string realToText(double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

bool textToReal(std::string_view text, double& out) {
    double v = 0.0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
    out = v;
    return true;
}

#else

std::string realToText(double v) { return realToTextPortable(v); }
bool textToReal(std::string_view text, double& out) { return textToRealPortable(text, out); }

#endif

}  // namespace engine
