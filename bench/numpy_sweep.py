#!/usr/bin/env python3
"""The crank sweep's yardstick: the four-bar solver's closed form over 50 001 crank angles of the default
linkage in numpy (positions, velocities, accelerations, the no-position result where the loop does not
close), timed in process, median of 5. With the JSON output of bench_VarnelCal it prints numpy's time
over the crank sweep's beside the goal. Without numpy it says so in one line and succeeds.

    numpy_sweep.py [BENCH_VARNELCAL.json]
"""
import json
import math
import statistics
import sys
import time

COUNT = 50001
RUNS = 5
GOAL = 10.0
# The benchmark of the same sweep through the crank sweep, in its widest lanes.
OURS = "BM_CrankSweep/N:50001/Lanes:3"


def sweep(np, degrees, L1=130.0, L2=260.0, L3=280.0, L4=400.0, phi4=0.0, omega1=20.0, side=0):
    """The solver's formulas for side 0 or 1, lane by lane over the whole array."""
    s4, c4 = math.sin(phi4), math.cos(phi4)
    sigma = 1.0 if side == 0 else -1.0
    phi1 = degrees * math.pi / 180
    s1, c1 = np.sin(phi1), np.cos(phi1)
    ex = L4 * c4 - L1 * c1
    ey = L4 * s4 - L1 * s1
    a = L3 * L4 * c4 - L1 * L3 * c1
    b = L3 * L4 * s4 - L1 * L3 * s1
    ab2 = a * a + b * b
    l3sq = L3 * L3
    u = (ab2 + l3sq * l3sq - (L2 * L3) ** 2) * (1 / (2 * l3sq))
    d = ab2 - u * u
    closes = d > 0
    s = np.sqrt(np.where(closes, d, 1.0))
    t = (b + sigma * s) / (a - u)
    g = ab2 - l3sq * u
    l3s = sigma * L3 * s
    xnum = ex * g - b * l3s
    ynum = ey * g + a * l3s
    y_over_x = np.divide(ynum, xnum, out=np.zeros_like(xnum), where=xnum != 0)
    inv_ab2 = 1 / ab2
    c3 = (-u * a - sigma * b * s) * inv_ab2
    s3 = (-u * b + sigma * a * s) * inv_ab2
    x = xnum * inv_ab2
    y = ynum * inv_ab2
    inv_sin3 = sigma / s
    inv_sin2 = inv_sin3 * (L3 / L2)
    w1l1 = omega1 * L1
    s13 = s1 * c3 - c1 * s3
    c13 = c1 * c3 + s1 * s3
    p12 = s1 * x - c1 * y
    q12 = c1 * x + s1 * y
    q32 = c3 * x + s3 * y
    omega3 = w1l1 * p12 * inv_sin3
    omega2 = w1l1 * s13 * L2 * inv_sin2
    w1w1l1 = omega1 * w1l1
    w2w2l2 = omega2 * omega2 * L2
    w3w3l3 = omega3 * omega3 * L3
    alpha3 = (w2w2l2 * L2 + w1w1l1 * q12 - w3w3l3 * q32) * inv_sin3
    alpha2 = (w2w2l2 * q32 - (w3w3l3 - w1w1l1 * c13) * L2) * inv_sin2
    phi3 = 2 * np.arctan(t)
    phi2 = np.arctan(y_over_x)
    return [np.where(closes, v, 0.0) for v in (phi2, phi3, omega2, omega3, alpha2, alpha3)] + [closes]


def our_median_seconds(path):
    """The crank sweep's median real time from bench_VarnelCal's JSON output, or None."""
    try:
        with open(path, encoding="utf-8") as f:
            report = json.load(f)
    except (OSError, ValueError):
        return None
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    for run in report.get("benchmarks", []):
        if run.get("run_name") == OURS and run.get("aggregate_name") == "median":
            return run["real_time"] * scale[run.get("time_unit", "ns")]
    return None


def keep_temporaries_in_the_heap():
    """numpy's temporaries of 400 KB are each a fresh mapping under glibc's default threshold, and on
    a machine where page faults are dear their faults would outweigh the arithmetic many times over.
    Kept in the heap, numpy is timed on its arithmetic, as the crank sweep is."""
    try:
        import ctypes
        libc = ctypes.CDLL("libc.so.6")
        m_trim_threshold, m_mmap_threshold = -1, -3
        libc.mallopt(m_mmap_threshold, 1 << 28)
        libc.mallopt(m_trim_threshold, 1 << 28)
    except (OSError, AttributeError):
        pass


def main():
    try:
        import numpy as np
    except ImportError:
        print("numpy_sweep: numpy is not importable here; the numpy comparison is skipped")
        return 0
    keep_temporaries_in_the_heap()
    # The angles accumulated as the motion table accumulates them.
    degrees = np.empty(COUNT)
    phi, step = 0.0, 360.0 / (COUNT - 1)
    for i in range(COUNT):
        degrees[i] = phi
        phi += step
    times = []
    with np.errstate(all="ignore"):
        sweep(np, degrees)
        for _ in range(RUNS):
            start = time.perf_counter()
            sweep(np, degrees)
            times.append(time.perf_counter() - start)
    numpy_time = statistics.median(times)
    print("numpy sweep of %d positions: %.3f ms (median of %d, numpy %s)"
          % (COUNT, numpy_time * 1e3, RUNS, np.__version__))
    ours = our_median_seconds(sys.argv[1]) if len(sys.argv) > 1 else None
    if ours:
        print("numpy / %s: %.2f, goal at least %.2f" % (OURS, numpy_time / ours, GOAL))
    return 0


if __name__ == "__main__":
    sys.exit(main())
