/* portable_math.h: the transcendental functions of the game, the engine and Box2D, from
 * musl's portable C implementation (built in this folder under names of our own), so they
 * give the same bits on every target and with every C library.
 *
 * C: pm_sin, pm_sinf, ... as the C library's functions of the same name without "pm_".
 * C++: pmath::sin, pmath::cos, ... overloaded for float and double as std::sin and the
 * others are (a float argument gives the float function), integers taken as double.
 * Square roots, floor, ceil and rounding are exact in IEEE arithmetic: use the standard ones.
 */
#ifndef PORTABLE_MATH_H
#define PORTABLE_MATH_H

#ifdef __cplusplus
extern "C" {
#endif

double pm_sin(double);
double pm_cos(double);
double pm_tan(double);
double pm_asin(double);
double pm_acos(double);
double pm_atan(double);
double pm_atan2(double, double);
double pm_exp(double);
double pm_log(double);
double pm_pow(double, double);
double pm_fmod(double, double);
float pm_sinf(float);
float pm_cosf(float);
float pm_tanf(float);
float pm_asinf(float);
float pm_acosf(float);
float pm_atanf(float);
float pm_atan2f(float, float);
float pm_expf(float);
float pm_logf(float);
float pm_powf(float, float);
float pm_fmodf(float, float);

#ifdef __cplusplus
}

#include <type_traits>

namespace pmath {

inline float sin(float x) { return pm_sinf(x); }
inline double sin(double x) { return pm_sin(x); }
inline float cos(float x) { return pm_cosf(x); }
inline double cos(double x) { return pm_cos(x); }
inline float tan(float x) { return pm_tanf(x); }
inline double tan(double x) { return pm_tan(x); }
inline float asin(float x) { return pm_asinf(x); }
inline double asin(double x) { return pm_asin(x); }
inline float acos(float x) { return pm_acosf(x); }
inline double acos(double x) { return pm_acos(x); }
inline float atan(float x) { return pm_atanf(x); }
inline double atan(double x) { return pm_atan(x); }
inline float atan2(float y, float x) { return pm_atan2f(y, x); }
inline double atan2(double y, double x) { return pm_atan2(y, x); }
inline float exp(float x) { return pm_expf(x); }
inline double exp(double x) { return pm_exp(x); }
inline float log(float x) { return pm_logf(x); }
inline double log(double x) { return pm_log(x); }
inline float pow(float x, float y) { return pm_powf(x, y); }
inline double pow(double x, double y) { return pm_pow(x, y); }
inline float fmod(float x, float y) { return pm_fmodf(x, y); }
inline double fmod(double x, double y) { return pm_fmod(x, y); }

/* Mixed or integer arguments go to the double function, as the standard library's do. */
template <typename A, typename = std::enable_if_t<std::is_integral_v<A>>>
double sin(A x) { return pm_sin(static_cast<double>(x)); }
template <typename A, typename = std::enable_if_t<std::is_integral_v<A>>>
double cos(A x) { return pm_cos(static_cast<double>(x)); }
template <typename A, typename B,
          typename = std::enable_if_t<std::is_arithmetic_v<A> && std::is_arithmetic_v<B> &&
                                      !(std::is_same_v<A, float> && std::is_same_v<B, float>)>>
double atan2(A y, B x) { return pm_atan2(static_cast<double>(y), static_cast<double>(x)); }
template <typename A, typename B,
          typename = std::enable_if_t<std::is_arithmetic_v<A> && std::is_arithmetic_v<B> &&
                                      !(std::is_same_v<A, float> && std::is_same_v<B, float>)>>
double pow(A x, B y) { return pm_pow(static_cast<double>(x), static_cast<double>(y)); }
template <typename A, typename B,
          typename = std::enable_if_t<std::is_arithmetic_v<A> && std::is_arithmetic_v<B> &&
                                      !(std::is_same_v<A, float> && std::is_same_v<B, float>)>>
double fmod(A x, B y) { return pm_fmod(static_cast<double>(x), static_cast<double>(y)); }

}  // namespace pmath
#endif

#endif
