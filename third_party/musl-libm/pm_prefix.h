/* pm_prefix.h: forced into each of musl's C files here. The C library's own headers are read
 * first under their own names; then every function musl defines or calls inside its libm is
 * renamed with the prefix "pm_", so nothing clashes with the system's libm and the compiler
 * treats none of them as a built-in that it may work out at build time with other rounding.
 * `hidden` is what musl's own <features.h> gives.
 */
#include <float.h>
#include <math.h>
#include <stdint.h>
#include <endian.h>
#include <features.h>

/* Declared, so that one function calling another (atan2 calls atan) calls it as what it is. */
#include "portable_math.h"

/* musl takes fused multiply-adds where the target has them (aarch64 does, x86-64 without
 * -mfma does not), which rounds differently: the same code path on every target. */
#undef __FP_FAST_FMA
#undef __FP_FAST_FMAF
#undef __FP_FAST_FMAL

#ifndef hidden
#define hidden __attribute__((__visibility__("hidden")))
#endif

#define sin pm_sin
#define cos pm_cos
#define tan pm_tan
#define asin pm_asin
#define acos pm_acos
#define atan pm_atan
#define atan2 pm_atan2
#define exp pm_exp
#define log pm_log
#define pow pm_pow
#define fmod pm_fmod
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

#define __sin pm___sin
#define __cos pm___cos
#define __tan pm___tan
#define __rem_pio2 pm___rem_pio2
#define __rem_pio2_large pm___rem_pio2_large
#define __sindf pm___sindf
#define __cosdf pm___cosdf
#define __tandf pm___tandf
#define __rem_pio2f pm___rem_pio2f
#define __exp_data pm___exp_data
#define __log_data pm___log_data
#define __pow_log_data pm___pow_log_data
#define __exp2f_data pm___exp2f_data
#define __logf_data pm___logf_data
#define __powf_log2_data pm___powf_log2_data
#define __math_oflow pm___math_oflow
#define __math_uflow pm___math_uflow
#define __math_xflow pm___math_xflow
#define __math_invalid pm___math_invalid
#define __math_divzero pm___math_divzero
#define __math_oflowf pm___math_oflowf
#define __math_uflowf pm___math_uflowf
#define __math_xflowf pm___math_xflowf
#define __math_invalidf pm___math_invalidf
#define __math_divzerof pm___math_divzerof
/* Declared by libm.h though not built here; renamed so they do not meet the C library's. */
#define __sinl pm___sinl
#define __cosl pm___cosl
#define __tanl pm___tanl
#define __rem_pio2l pm___rem_pio2l
#define __polevll pm___polevll
#define __p1evll pm___p1evll
#define __lgamma_r pm___lgamma_r
#define __lgammaf_r pm___lgammaf_r
#define __expo2 pm___expo2
#define __expo2f pm___expo2f
#define __math_invalidl pm___math_invalidl
