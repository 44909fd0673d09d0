// RealTextTest.cpp: doubles as text. The portable fallback (the WebAssembly build's, whose
// standard library has no floating-point to_chars/from_chars) writes text that reads back to
// the very same double, and reads exactly what from_chars reads.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "engine/io/RealText.h"
#include "engine/core/RandomStream.h"

namespace {

TEST(RealTextTest, TheFallbackWritesTextThatReadsBackToTheSameDouble) {
    engine::RandomStream bits(17);
    std::vector<double> values = {0.0, -0.0, 1.0, 0.1, 1.0 / 3.0, 123456789.0, 1e-300, 5e-324, 1.7976931348623157e308,
                                  std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (int i = 0; i < 20000; ++i) {
        // The three draws land at bits 33 and up, bits 2 and up, and bits 0 to 1, so draws of 31
        // bits would fill all 64 without overlap. Arbitrary bit patterns reach subnormals and
        // extreme exponents that random decimal values would seldom hit.
        const uint64_t b = (static_cast<uint64_t>(bits.next()) << 33) ^ (static_cast<uint64_t>(bits.next()) << 2) ^
                           static_cast<uint64_t>(bits.next() & 3);
        double d;
        std::memcpy(&d, &b, sizeof d);
        // A NaN's text need not carry its payload bits, so the byte comparison below could fail
        // for it; NaN gets its own check after the loop.
        if (!std::isnan(d)) values.push_back(d);
    }
    for (double v : values) {
        const std::string text = engine::realToTextPortable(v);
        double back = 0.0;
        ASSERT_TRUE(engine::textToRealPortable(text, back)) << text;
        // Bytes are compared because == would accept 0.0 for -0.0 and so miss a lost sign.
        ASSERT_EQ(std::memcmp(&back, &v, sizeof v), 0) << text;
        // As short as the standard's shortest form, in significant digits.
        const std::string standard = engine::realToText(v);
        // Counts the characters before an exponent, sign and point included, so 1.5e+300 counts as
        // 3. The limit is the whole length of the standard text plus one.
        EXPECT_LE(text.find_first_of("eE") == std::string::npos ? text.size() : text.find_first_of("eE"),
                  standard.size() + 1)
            << text << " vs " << standard;
    }
    double nan = 0.0;
    EXPECT_TRUE(engine::textToRealPortable(engine::realToTextPortable(std::nan("")), nan));
    EXPECT_TRUE(std::isnan(nan));
}

TEST(RealTextTest, TheFallbackReadsWhatFromCharsReadsAndRefusesTheRest) {
    const char* texts[] = {"1", "-2.5", "1e10", "1E-5", ".5", "5.", "inf", "-nan", "1e400", "1e-400", "4e-320", "0001.25",
                           "+1", " 1", "1 ", "0x10", "-0x1p3", "", "-", "1e", "e5", "1.2.3", "nan(abc)", "--1"};
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        const std::string_view text(t);
        // Both start at 7.0, a value none of the texts spells, so a write on a refused text shows
        // up.
        double a = 7.0, b = 7.0;
        const bool fallback = engine::textToRealPortable(text, a);
        const bool standard = engine::textToReal(text, b);
        EXPECT_EQ(fallback, standard);
        if (fallback && standard && !std::isnan(a)) {
            EXPECT_EQ(a, b);
        }
        if (!fallback) {
            EXPECT_EQ(a, 7.0) << "untouched when refused";
        }
    }
}

}  // namespace
