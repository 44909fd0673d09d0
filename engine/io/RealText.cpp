// RealText.cpp: the standard conversions where they exist, a portable fallback otherwise.
#include "engine/io/RealText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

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

std::string realToText(double v) {
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    char buf[64];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    // The same digits as to_chars; the form may differ (1e+05 where to_chars writes
    // 100000), and both read back to the same double.
    return buf;
}

bool textToReal(std::string_view text, double& out) {
    if (text.empty() || text.size() > 400) return false;
    std::string s(text);
    const char* p = s.c_str();
    if (*p == '-') ++p;
    // from_chars reads no sign but '-', no space, no hexadecimal.
    if (*p == '+' || *p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v') return false;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) return false;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size()) return false;
    out = v;
    return true;
}

#endif

}  // namespace engine
