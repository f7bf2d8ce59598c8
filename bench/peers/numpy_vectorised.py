#!/usr/bin/python3
"""dravik.solve_many against the fastest line-list solver a careful numpy
user would write by hand: whole arrays at once, Swamee-Jain as the first
guess of the Colebrook Darcy factor and Newton steps on 1/sqrt(f) until it
holds to 1e-12, the laminar 64/Re below Re 2100; with the pressure drop
given, the velocity by a vectorised fixed point on the same law.

The cases are those of solve_many_vs_fluids.py (1,000,000 by default, a
quarter in each input mode, catalogue pipes, carbon-steel roughness, each
case its own liquid). The peer's accuracy against dravik is printed beside
its time, so a faster peer cannot hide a looser answer.

    PYTHONPATH=build/python /usr/bin/python3 bench/peers/numpy_vectorised.py
"""

import argparse
import os
import time

import numpy as np

import dravik
from solve_many_vs_fluids import MODES, dravik_keywords, make_cases

LAMINAR_RE = 2100.0


def darcy(re, ed):
    """Colebrook Darcy factor for arrays: Swamee-Jain, then Newton on
    x = 1/sqrt(f) for g(x) = x + 2 log10(ed/3.7 + 2.51 x / Re)."""
    re_t = np.maximum(re, LAMINAR_RE)
    x = 1.0 / np.sqrt(0.25 / np.log10(ed / 3.7 + 5.74 / re_t ** 0.9) ** 2)
    ln10 = np.log(10.0)
    for _ in range(8):
        inner = ed / 3.7 + 2.51 * x / re_t
        g = x + 2.0 * np.log10(inner)
        dg = 1.0 + 2.0 * 2.51 / (re_t * inner * ln10)
        step = g / dg
        x -= step
        if np.max(np.abs(step) / x) < 1e-12:
            break
    turbulent = 1.0 / (x * x)
    laminar = 64.0 / np.maximum(re, 1e-300)
    return np.where(re < LAMINAR_RE, laminar, turbulent)


def solve(cases, roughness):
    d = cases["diameter_m"]
    area = np.pi / 4 * d * d
    rho, mu = cases["density"], cases["viscosity"]
    length, k = cases["length"], cases["k"]
    mode = cases["mode"]
    ed = roughness / d
    v = np.where(mode == 0, cases["volume_flow"] / area,
                 np.where(mode == 1, cases["mass_flow"] / (rho * area),
                          cases["velocity"]))
    given_dp = mode == 3
    if given_dp.any():
        dp = cases["pressure_drop"][given_dp]
        dd, rr, mm = d[given_dp], rho[given_dp], mu[given_dp]
        ll, kk, ee = length[given_dp], k[given_dp], ed[given_dp]
        vv = np.sqrt(2 * dp / (rr * (0.02 * ll / dd + kk)))
        for _ in range(60):
            f = darcy(rr * vv * dd / mm, ee)
            new = np.sqrt(2 * dp / (rr * (f * ll / dd + kk)))
            done = np.max(np.abs(new - vv) / new) < 1e-12
            vv = new
            if done:
                break
        v = v.copy()
        v[given_dp] = vv
    re = rho * v * d / mu
    f = darcy(re, ed)
    dp = (f * length / d + k) * rho * v * v / 2
    return v * area, dp, re


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--cases", type=int, default=1_000_000)
    ap.add_argument("--seed", type=int, default=15)
    ap.add_argument("--repeat", type=int, default=3)
    args = ap.parse_args()

    cases = make_cases(args.cases, args.seed)
    roughness = dravik.materials()["CS"]
    kw = dravik_keywords(cases)

    def best(fn):
        times = []
        for _ in range(args.repeat):
            t0 = time.perf_counter()
            out = fn()
            times.append(time.perf_counter() - t0)
        return min(times), out

    peer_s, (q, dp, _re) = best(lambda: solve(cases, roughness))
    one_s, one = best(lambda: dravik.solve_many(threads=1, **kw))
    all_s, _ = best(lambda: dravik.solve_many(threads=0, **kw))

    # Dravik's regime rules differ from the peer's plain 2100 cut in the
    # transition band; compare fully turbulent and laminar rows only.
    ok = (one["status"] >= 0) & ((one["reynolds"] > 4000) | (one["reynolds"] < 2000))
    rel_q = np.abs(one["volume_flow"][ok] / q[ok] - 1)
    rel_dp = np.abs(one["pressure_drop"][ok] / dp[ok] - 1)

    n = args.cases
    print("%d mixed-mode cases (%s), %d cores, best of %d, load average %.1f"
          % (n, ", ".join(MODES), os.cpu_count(), args.repeat, os.getloadavg()[0]))
    print("%-36s %9s %12s %14s" % ("", "total s", "us per case", "vs numpy peer"))
    print("%-36s %9.3f %12.3f %14s" % ("numpy vectorised peer", peer_s, peer_s / n * 1e6, "1"))
    print("%-36s %9.3f %12.3f %13.1fx" % ("dravik.solve_many, 1 thread", one_s,
                                           one_s / n * 1e6, peer_s / one_s))
    print("%-36s %9.3f %12.3f %13.1fx" % ("dravik.solve_many, all threads", all_s,
                                           all_s / n * 1e6, peer_s / all_s))
    print("peer vs dravik outside the transition band: volume flow median %.2g max %.2g, "
          "pressure drop median %.2g max %.2g (relative)"
          % (np.median(rel_q), rel_q.max(), np.median(rel_dp), rel_dp.max()))


if __name__ == "__main__":
    main()
