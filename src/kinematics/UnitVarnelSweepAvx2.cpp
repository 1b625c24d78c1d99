// The crank sweep's lanes on AVX2 with FMA: four crank angles at once, with SLEEF's 1-ulp functions.
// Built with -mavx2 -mfma and contraction off, so each lane rounds as the scalar solver does.
#if defined(__x86_64__)
#include <immintrin.h>
#include <sleef.h>

#define VARNEL_SWEEP_LANES_KERNEL
#include "kinematics/UnitVarnelSweepLanes.h"

namespace
{
struct TLanes4
{
    typedef double V __attribute__((vector_size(32)));
    typedef long long M __attribute__((vector_size(32)));
    static constexpr int Width = 4;
    static void SinCos(V X, V& S, V& C)
    {
        const Sleef___m256d_2 R = Sleef_sincosd4_u10avx2(X);
        S = R.x;
        C = R.y;
    }
    static V Atan(V X) { return Sleef_atand4_u10avx2(X); }
    static V Sqrt(V X) { return _mm256_sqrt_pd(X); }
};
} // namespace

void SolveSweepLanesAvx2(const TSweepLanesInput& In, const TSweepLanesOutput& Out)
{
    SolveSweepLanes<TLanes4>(In, Out);
}
#endif
