/* pm_system.c: the pm_ functions of portable_math.h handed to the system's libm. Only for a
 * build with RALLYHAWK_PORTABLE_MATH off, the way things were before, which the cost
 * benchmark (bench/portable_math_cost.sh) measures the portable build against. Such a build
 * repeats a match only on the machine and C library that recorded it.
 */
#include <math.h>

#include "portable_math.h"

double pm_sin(double x) { return sin(x); }
double pm_cos(double x) { return cos(x); }
double pm_tan(double x) { return tan(x); }
double pm_asin(double x) { return asin(x); }
double pm_acos(double x) { return acos(x); }
double pm_atan(double x) { return atan(x); }
double pm_atan2(double y, double x) { return atan2(y, x); }
double pm_exp(double x) { return exp(x); }
double pm_log(double x) { return log(x); }
double pm_pow(double x, double y) { return pow(x, y); }
double pm_fmod(double x, double y) { return fmod(x, y); }
float pm_sinf(float x) { return sinf(x); }
float pm_cosf(float x) { return cosf(x); }
float pm_tanf(float x) { return tanf(x); }
float pm_asinf(float x) { return asinf(x); }
float pm_acosf(float x) { return acosf(x); }
float pm_atanf(float x) { return atanf(x); }
float pm_atan2f(float y, float x) { return atan2f(y, x); }
float pm_expf(float x) { return expf(x); }
float pm_logf(float x) { return logf(x); }
float pm_powf(float x, float y) { return powf(x, y); }
float pm_fmodf(float x, float y) { return fmodf(x, y); }
