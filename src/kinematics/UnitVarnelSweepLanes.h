// The crank sweep's inner loop: the four-bar solver's closed form over several crank angles at once, in
// the lanes of one vector register. Shared by the units built for each instruction set.
#pragma once

#include <cstddef>

// One linkage, its constants formed as the scalar solver forms them, so that every lane repeats its
// arithmetic operation by operation.
struct TSweepLanesInput
{
    const double* Degrees;
    std::size_t Count;
    double L1, L2, L3;
    double S4, C4;               // sine and cosine of the frame angle φ4
    double L4C4, L4S4;           // L4·cos φ4, L4·sin φ4
    double L3L4, L1L3;           // L3·L4, L1·L3
    double L3Sq, L3Sq2, L2L3Sq2; // L3², L3⁴, (L2·L3)²
    double InvUDen;              // 1 / (2·L3²)
    double NoiseSum; // L3²·(|L3|·(|L4| + |L1|) + L3² + L2²): what A − U is rounded against, less A² + B²
    double Sigma, SigmaL3; // ±1 for side 0 or 1, and σ·L3
    double W1L1, W1W1L1;   // ω1·L1, ω1·ω1·L1
    double L3OverL2;
};

// Per angle the six results, the flag of a position the linkage takes, and the flag of a lane the lanes
// leave to the scalar solver (a rare branch, a position near a limit, or a result beyond the range
// the lanes vouch for). A flagged lane's other outputs are meaningless.
struct TSweepLanesOutput
{
    double *Phi2, *Phi3, *Omega2, *Omega3, *Alpha2, *Alpha3;
    unsigned char *Valid, *Redo;
};

void SolveSweepLanesAvx512(const TSweepLanesInput& In, const TSweepLanesOutput& Out);
void SolveSweepLanesAvx2(const TSweepLanesInput& In, const TSweepLanesOutput& Out);

// The lanes themselves, for the units built for one instruction set each: Traits gives the register
// type V of Width doubles (a GCC vector), its mask type M, and SinCos, Atan and Sqrt over it. The unit
// includes this inside an unnamed namespace, so no two instruction sets share an out-of-line copy.
#ifdef VARNEL_SWEEP_LANES_KERNEL
template <class Traits> void SolveSweepLanes(const TSweepLanesInput& In, const TSweepLanesOutput& Out)
{
    using V = typename Traits::V;
    using M = typename Traits::M;
    constexpr int Width = Traits::Width;
    const auto Splat = [](double X)
    {
        V R;
        for (int J = 0; J < Width; ++J)
            R[J] = X;
        return R;
    };
    const auto Abs = [](V X) { return X < 0 ? -X : X; };
    const V Zero = Splat(0), Pi = Splat(3.14159265358979324), Deg = Splat(180);
    const V L2 = Splat(In.L2), L3 = Splat(In.L3), L1 = Splat(In.L1);
    const V L4C4 = Splat(In.L4C4), L4S4 = Splat(In.L4S4), C4 = Splat(In.C4), S4 = Splat(In.S4);
    const V L3L4 = Splat(In.L3L4), L1L3 = Splat(In.L1L3);
    const V L3Sq = Splat(In.L3Sq), L3Sq2 = Splat(In.L3Sq2), L2L3Sq2 = Splat(In.L2L3Sq2);
    const V InvUDen = Splat(In.InvUDen), NoiseSum = Splat(In.NoiseSum);
    const V Sigma = Splat(In.Sigma), SigmaL3 = Splat(In.SigmaL3);
    const V W1L1 = Splat(In.W1L1), W1W1L1 = Splat(In.W1W1L1), L3OverL2 = Splat(In.L3OverL2);
    const V One = Splat(1), Two = Splat(2);
    // Where the lanes' sines of φ1 may differ from the library's by an ulp: a discriminant within
    // 2⁻⁶·(A² + B²) of zero (the flat positions), A − U within 2⁻⁸ of what it is rounded against (the
    // conjugate form's neighbourhood and φ3 = ±π), Y/X's divisor within 2⁻⁴⁰ of its terms (φ2 = ±π/2).
    const V NearFlat = Splat(0x1p-6), NearPi = Splat(0x1p-8), NearUpright = Splat(0x1p-40);
    const V Largest = Splat(0x1p1000);

    double Tail[Width];
    for (std::size_t First = 0; First < In.Count; First += Width)
    {
        const std::size_t Lanes = In.Count - First < std::size_t(Width) ? In.Count - First : Width;
        V Phi1Deg;
        if (Lanes == std::size_t(Width))
            __builtin_memcpy(&Phi1Deg, In.Degrees + First, sizeof Phi1Deg);
        else
        {
            for (int J = 0; J < Width; ++J)
                Tail[J] = In.Degrees[First + (std::size_t(J) < Lanes ? J : 0)];
            __builtin_memcpy(&Phi1Deg, Tail, sizeof Phi1Deg);
        }
        const V Phi1 = Phi1Deg * Pi / Deg;
        V S1, C1;
        Traits::SinCos(Phi1, S1, C1);
        const V Ex = L4C4 - L1 * C1;
        const V Ey = L4S4 - L1 * S1;
        const V A = L3L4 * C4 - L1L3 * C1;
        const V B = L3L4 * S4 - L1L3 * S1;
        const V AB2 = A * A + B * B;
        const V UNum = AB2 + L3Sq2 - L2L3Sq2;
        const V U = UNum * InvUDen;
        const V D = AB2 - U * U;

        const V Flat = NearFlat * AB2;
        const M Closes = D > Flat;
        const M Opens = D < -Flat;
        const V DClosed = Closes ? D : One;
        const V S = Traits::Sqrt(DClosed);
        const V TNum = B + Sigma * S;
        const V TDen = A - U;
        const V T = TNum / TDen;
        const V G = AB2 - L3Sq * U;
        const V L3S = SigmaL3 * S;
        const V XNum = Ex * G - B * L3S;
        const V YNum = Ey * G + A * L3S;
        const V YOverX = YNum / XNum;
        const V InvAB2 = One / AB2;
        const V C3 = (-U * A - Sigma * B * S) * InvAB2;
        const V S3 = (-U * B + Sigma * A * S) * InvAB2;
        const V X = XNum * InvAB2;
        const V Y = YNum * InvAB2;
        const V InvSin3 = Sigma / S;
        const V InvSin2 = InvSin3 * L3OverL2;

        const V S13 = S1 * C3 - C1 * S3;
        const V C13 = C1 * C3 + S1 * S3;
        const V P12 = S1 * X - C1 * Y;
        const V Q12 = C1 * X + S1 * Y;
        const V Q32 = C3 * X + S3 * Y;
        const V Omega3 = W1L1 * P12 * InvSin3;
        const V Omega2 = W1L1 * S13 * L2 * InvSin2;
        const V W2W2L2 = Omega2 * Omega2 * L2;
        const V W3W3L3 = Omega3 * Omega3 * L3;
        const V Alpha3 = (W2W2L2 * L2 + W1W1L1 * Q12 - W3W3L3 * Q32) * InvSin3;
        const V Alpha2 = (W2W2L2 * Q32 - (W3W3L3 - W1W1L1 * C13) * L2) * InvSin2;

        // A closed lane is the lanes' own only away from every rare branch and with every result
        // finite; the comparisons are false for NaN, so !(… < Largest) catches it too. The arctangent
        // of anything but NaN is finite.
        const M Rare = (Abs(TDen) * L3Sq <= NearPi * (NoiseSum + AB2)) |
                       (Abs(XNum) <= NearUpright * (Abs(Ex * G) + Abs(B * L3S))) | (T != T) |
                       (YOverX != YOverX) | !(Abs(Omega2) < Largest) | !(Abs(Omega3) < Largest) |
                       !(Abs(Alpha2) < Largest) | !(Abs(Alpha3) < Largest);
        const M Redo = (Closes & Rare) | ~(Closes | Opens);

        // The arguments of the arctangents stand in for φ2 and φ3 until the second loop below; 0 where
        // the loop does not close gives the no-position result's 0 there.
        const V Results[6] = {Closes ? YOverX : Zero, Closes ? T : Zero,      Closes ? Omega2 : Zero,
                              Closes ? Omega3 : Zero, Closes ? Alpha2 : Zero, Closes ? Alpha3 : Zero};
        double* const Columns[6] = {Out.Phi2, Out.Phi3, Out.Omega2, Out.Omega3, Out.Alpha2, Out.Alpha3};
        if (Lanes == std::size_t(Width))
            for (int K = 0; K < 6; ++K)
                __builtin_memcpy(Columns[K] + First, &Results[K], sizeof(V));
        else
            for (int K = 0; K < 6; ++K)
                for (std::size_t J = 0; J < Lanes; ++J)
                    Columns[K][First + J] = Results[K][J];
        for (std::size_t J = 0; J < Lanes; ++J)
        {
            Out.Valid[First + J] = Closes[J] != 0;
            Out.Redo[First + J] = Redo[J] != 0;
        }
    }

    // The arctangents in a loop of their own: around a call every vector register is lost, and here
    // little is live across the two.
    for (std::size_t First = 0; First < In.Count; First += Width)
    {
        const std::size_t Lanes = In.Count - First < std::size_t(Width) ? In.Count - First : Width;
        V T, YOverX;
        if (Lanes == std::size_t(Width))
        {
            __builtin_memcpy(&T, Out.Phi3 + First, sizeof T);
            __builtin_memcpy(&YOverX, Out.Phi2 + First, sizeof YOverX);
        }
        else
            for (int J = 0; J < Width; ++J)
            {
                T[J] = std::size_t(J) < Lanes ? Out.Phi3[First + J] : 0;
                YOverX[J] = std::size_t(J) < Lanes ? Out.Phi2[First + J] : 0;
            }
        const V Phi3 = Two * Traits::Atan(T);
        const V Phi2 = Traits::Atan(YOverX);
        if (Lanes == std::size_t(Width))
        {
            __builtin_memcpy(Out.Phi3 + First, &Phi3, sizeof Phi3);
            __builtin_memcpy(Out.Phi2 + First, &Phi2, sizeof Phi2);
        }
        else
            for (std::size_t J = 0; J < Lanes; ++J)
            {
                Out.Phi3[First + J] = Phi3[J];
                Out.Phi2[First + J] = Phi2[J];
            }
    }
}
#endif
