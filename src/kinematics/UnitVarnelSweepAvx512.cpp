// The crank sweep's lanes on AVX-512: eight crank angles at once, with SLEEF's 1-ulp functions.
// Built with -mavx512f and contraction off, so each lane rounds as the scalar solver does.
#if defined(__x86_64__)
#include <immintrin.h>
#include <sleef.h>

#define VARNEL_SWEEP_LANES_KERNEL
#include "kinematics/UnitVarnelSweepLanes.h"

namespace
{
struct TLanes8
{
    typedef double V __attribute__((vector_size(64)));
    typedef long long M __attribute__((vector_size(64)));
    static constexpr int Width = 8;
    static void SinCos(V X, V& S, V& C)
    {
        const Sleef___m512d_2 R = Sleef_sincosd8_u10avx512f(X);
        S = R.x;
        C = R.y;
    }
    static V Atan(V X) { return Sleef_atand8_u10avx512f(X); }
    // The masked form: GCC 12 warns of the plain form's undefined pass-through register.
    static V Sqrt(V X) { return _mm512_maskz_sqrt_pd(0xFF, X); }
};
} // namespace

void SolveSweepLanesAvx512(const TSweepLanesInput& In, const TSweepLanesOutput& Out)
{
    SolveSweepLanes<TLanes8>(In, Out);
}
#endif
