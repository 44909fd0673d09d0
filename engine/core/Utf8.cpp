// Utf8.cpp: a strict decoder that never stops on bad input.
#include "engine/core/Utf8.h"

namespace engine {

// Each lead byte sets how many continuation bytes follow, its own payload bits and the smallest
// value that length may carry. Continuations then add six bits each: E2 82 AC gives 2, then 0x82,
// then 0x20AC. Empty text gives an empty vector.
std::vector<char32_t> utf8ToCodePoints(const std::string& text) {
    constexpr char32_t kReplacement = 0xFFFD;
    std::vector<char32_t> out;
    // One code point takes at least one byte, so the byte count is an upper bound and the vector
    // does not grow in the loop.
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        int extra = 0;
        char32_t cp = 0, min = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
            min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
            min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
            min = 0x10000;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < extra; ++k, ++j) {
            if (j >= n || (s[j] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (s[j] & 0x3F);
        }
        // The minimum catches overlong forms: C1 81 decodes to 0x41, below 0x80, so it is
        // replaced.
        if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            // After a broken sequence, decoding resumes at the byte that broke it, so E2 41 gives
            // U+FFFD and then 'A'.
            i = ok ? j : (j > i + 1 ? j : i + 1);
            continue;
        }
        out.push_back(cp);
        i = j;
    }
    return out;
}

}  // namespace engine
