// PortableMathTest.cpp: the portable libm is wired in whole: every function stays within one
// unit in the last place (atan2: two) of a long double reference over the inputs the game and Box2D give
// it (angles of many turns, the court's coordinates, powers of the ease curves), and the
// special values come out as the C standard says.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include <portable_math.h>

namespace {

// Distance in units in the last place of T between `got` and the reference.
template <typename T>
double ulps(T got, long double want) {
    if (std::isnan(want)) return std::isnan(got) ? 0.0 : 1e9;
    const T rounded = static_cast<T>(want);
    if (got == rounded) return 0.0;
    const T step = std::nextafter(rounded, std::numeric_limits<T>::infinity()) - rounded;
    return static_cast<double>(std::fabs((static_cast<long double>(got) - want) / step));
}

struct Unary {
    const char* name;
    std::function<float(float)> f32;
    std::function<double(double)> f64;
    std::function<long double(long double)> reference;
    double from, to;
};

TEST(PortableMathTest, OneArgumentFunctionsStayWithinOneUlpOfTheReference) {
    const Unary cases[] = {
        {"sin", pm_sinf, pm_sin, [](long double x) { return sinl(x); }, -2000.0, 2000.0},
        {"cos", pm_cosf, pm_cos, [](long double x) { return cosl(x); }, -2000.0, 2000.0},
        {"tan", pm_tanf, pm_tan, [](long double x) { return tanl(x); }, -20.0, 20.0},
        {"asin", pm_asinf, pm_asin, [](long double x) { return asinl(x); }, -1.0, 1.0},
        {"acos", pm_acosf, pm_acos, [](long double x) { return acosl(x); }, -1.0, 1.0},
        {"atan", pm_atanf, pm_atan, [](long double x) { return atanl(x); }, -1000.0, 1000.0},
        {"exp", pm_expf, pm_exp, [](long double x) { return expl(x); }, -80.0, 80.0},
        {"log", pm_logf, pm_log, [](long double x) { return logl(x); }, 1e-6, 1e6},
    };
    constexpr int kSteps = 100000;
    for (const Unary& c : cases) {
        SCOPED_TRACE(c.name);
        double worst32 = 0.0, worst64 = 0.0;
        for (int i = 0; i <= kSteps; ++i) {
            const double x = c.from + (c.to - c.from) * i / kSteps;
            const float xf = static_cast<float>(x);
            worst32 = std::max(worst32, ulps(c.f32(xf), c.reference(xf)));
            worst64 = std::max(worst64, ulps(c.f64(x), c.reference(x)));
        }
        EXPECT_LE(worst32, 1.0);
        EXPECT_LE(worst64, 1.0);
    }
}

TEST(PortableMathTest, TwoArgumentFunctionsStayWithinOneUlpOfTheReference) {
    double worst[3][2] = {};
    for (int i = -300; i <= 300; ++i)
        for (int j = -300; j <= 300; ++j) {
            const double y = i * 3.7, x = j * 2.9;
            const float yf = static_cast<float>(y), xf = static_cast<float>(x);
            worst[0][0] = std::max(worst[0][0], ulps(pm_atan2f(yf, xf), atan2l(yf, xf)));
            worst[0][1] = std::max(worst[0][1], ulps(pm_atan2(y, x), atan2l(y, x)));
            if (x != 0.0) {
                worst[1][0] = std::max(worst[1][0], ulps(pm_fmodf(yf, xf), fmodl(yf, xf)));
                worst[1][1] = std::max(worst[1][1], ulps(pm_fmod(y, x), fmodl(y, x)));
            }
            const double base = std::fabs(y) / 100.0, power = x / 300.0;
            const float basef = static_cast<float>(base), powerf = static_cast<float>(power);
            worst[2][0] = std::max(worst[2][0], ulps(pm_powf(basef, powerf), powl(basef, powerf)));
            worst[2][1] = std::max(worst[2][1], ulps(pm_pow(base, power), powl(base, power)));
        }
    // musl's atan2 (fdlibm's) adds the rounding of atan to that of the quadrant's pi, so
    // it is held to two units; the others to one.
    const char* names[] = {"atan2", "fmod", "pow"};
    const double bound[] = {2.0, 1.0, 1.0};
    for (int k = 0; k < 3; ++k) {
        EXPECT_LE(worst[k][0], bound[k]) << names[k] << "f";
        EXPECT_LE(worst[k][1], bound[k]) << names[k];
    }
    // fmod is exact.
    EXPECT_EQ(pm_fmod(7.5, 2.0), 1.5);
    EXPECT_EQ(pm_fmodf(-370.f, 360.f), -10.f);
}

TEST(PortableMathTest, SpecialValuesAreTheStandardOnes) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(std::isnan(pm_sinf(inf)));
    EXPECT_TRUE(std::isnan(pm_asinf(1.5f)));
    EXPECT_TRUE(std::isnan(pm_logf(-1.f)));
    EXPECT_EQ(pm_logf(0.f), -inf);
    EXPECT_EQ(pm_expf(-200.f), 0.f);
    EXPECT_EQ(pm_expf(200.f), inf);
    EXPECT_EQ(pm_powf(0.f, 0.f), 1.f);
    EXPECT_EQ(pm_atan2f(0.f, -1.f), static_cast<float>(M_PI));
    EXPECT_EQ(pm_atan2(-0.0, 1.0), -0.0);
    EXPECT_TRUE(std::signbit(pm_atan2(-0.0, 1.0)));
    EXPECT_EQ(pm_sin(0.0), 0.0);
    // The C++ overloads take the float function for floats, as std:: does.
    EXPECT_EQ(pmath::sin(1.0f), pm_sinf(1.0f));
    EXPECT_EQ(pmath::atan2(1, 2), pm_atan2(1.0, 2.0));
}

}  // namespace
