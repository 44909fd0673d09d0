/* portable_math_redirect.h: forced into every C++ file that sees Box2D (its own sources and
 * everything that includes its headers, whose inline functions call the float functions), so
 * that Box2D's sinf, cosf, atan2f and the others are the portable ones of portable_math.h.
 * The standard headers are read first, under their own names; the names are redirected
 * only after them, so a later include of them changes nothing.
 */
#ifndef PORTABLE_MATH_REDIRECT_H
#define PORTABLE_MATH_REDIRECT_H

#include <math.h>
#ifdef __cplusplus
#include <cmath>
#endif
#include "portable_math.h"

#define sinf pm_sinf
#define cosf pm_cosf
#define tanf pm_tanf
#define asinf pm_asinf
#define acosf pm_acosf
#define atanf pm_atanf
#define atan2f pm_atan2f
#define expf pm_expf
#define logf pm_logf
#define powf pm_powf
#define fmodf pm_fmodf

#endif
