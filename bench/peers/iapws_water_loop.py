#!/usr/bin/python3
"""dravik.solve_many against a Python loop that brings real properties:
water lines at their own temperature and pressure, density and viscosity
from python3-iapws (IAPWS-97) for every row, then the python3-fluids
Darcy factor and, with the pressure drop given, scipy's brentq on the
velocity. Dravik evaluates its own Water record per row in the same call,
so both sides do the whole job: properties and hydraulics.

    PYTHONPATH=build/python /usr/bin/python3 bench/peers/iapws_water_loop.py

Needs python3-iapws, python3-fluids and python3-scipy (Debian).
"""

import argparse
import math
import os
import time

import numpy as np

import dravik

try:
    import fluids
    from iapws import IAPWS97
    from scipy.optimize import brentq
except ImportError as missing:  # pragma: no cover - a tool, not a test
    raise SystemExit("needs python3-iapws, python3-fluids and python3-scipy: %s" % missing)

MODES = ("volume_flow", "mass_flow", "velocity", "pressure_drop")


def make_cases(n, seed):
    rng = np.random.default_rng(seed)
    pipes = [(name, d) for name, d in dravik.pipes() if 0.02 <= d <= 0.6]
    pick = rng.integers(0, len(pipes), n)
    cases = {
        "pipe": np.array([p for p, _ in pipes], dtype=object)[pick],
        "diameter_m": np.array([d for _, d in pipes])[pick],
        "length": rng.uniform(5.0, 2000.0, n),
        "k": rng.uniform(0.0, 20.0, n),
        # Liquid water well inside the record's range.
        "temperature": rng.uniform(278.15, 363.15, n),
        "pressure": rng.uniform(2e5, 20e5, n),
    }
    mode = rng.integers(0, 4, n)
    area = math.pi / 4 * cases["diameter_m"] ** 2
    velocity = 10.0 ** rng.uniform(-1.0, 0.6, n)
    given = {
        "volume_flow": velocity * area,
        "mass_flow": velocity * area * 990.0,
        "velocity": velocity,
        "pressure_drop": 10.0 ** rng.uniform(2.0, 6.0, n),
    }
    for m, name in enumerate(MODES):
        cases[name] = np.where(mode == m, given[name], np.nan)
    cases["mode"] = mode
    return cases


def peer_case(D, L, K, T, P, mode, given, roughness):
    water = IAPWS97(T=T, P=P / 1e6)
    rho, mu = water.rho, water.mu
    A = math.pi / 4 * D * D
    eD = roughness / D

    def pressure_drop(V):
        fd = fluids.friction.friction_factor(rho * V * D / mu, eD=eD)
        return (fd * L / D + K) * rho * V * V / 2

    if mode == 0:
        V = given / A
    elif mode == 1:
        V = given / rho / A
    elif mode == 2:
        V = given
    else:
        V = brentq(lambda v: pressure_drop(v) - given, 1e-9, 1e3, xtol=1e-12, rtol=1e-10)
    return V * A, pressure_drop(V), rho


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--cases", type=int, default=200_000)
    ap.add_argument("--peer-cases", type=int, default=5_000)
    ap.add_argument("--seed", type=int, default=97)
    args = ap.parse_args()

    cases = make_cases(args.cases, args.seed)
    roughness = dravik.materials()["CS"]
    kw = {name: cases[name] for name in ("pipe", "length", "k", "temperature", "pressure")
          + MODES}
    kw.update(fluid="Water", material="CS")

    timings = {}
    for label, threads in (("dravik.solve_many, 1 thread", 1),
                           ("dravik.solve_many, all threads", 0)):
        t0 = time.perf_counter()
        out = dravik.solve_many(threads=threads, **kw)
        timings[label] = time.perf_counter() - t0

    rng = np.random.default_rng(args.seed + 1)
    sample = np.sort(rng.choice(args.cases, size=min(args.peer_cases, args.cases),
                                replace=False))
    given = np.select([cases["mode"] == m for m in range(4)],
                      [cases[name] for name in MODES])
    rows = list(zip(*(np.asarray(a)[sample].tolist() for a in (
        cases["diameter_m"], cases["length"], cases["k"], cases["temperature"],
        cases["pressure"], cases["mode"], given))))
    t0 = time.perf_counter()
    peer = [peer_case(*row, roughness) for row in rows]
    peer_time = time.perf_counter() - t0
    peer_scaled = peer_time * args.cases / len(sample)

    ok = out["status"][sample] >= 0
    rho_peer = np.array([p[2] for p in peer])
    rel_rho = np.abs(out["density"][sample][ok] / rho_peer[ok] - 1)

    print("%d water lines at their own T and P (%s), %d cores, load average %.1f"
          % (args.cases, ", ".join(MODES), os.cpu_count(), os.getloadavg()[0]))
    print("%-48s %9s %12s %9s" % ("", "total s", "us per case", "speed-up"))
    print("%-48s %9.2f %12.2f %9s" % (
        "iapws + python3-fluids loop (%d cases, scaled)" % len(sample), peer_scaled,
        peer_scaled / args.cases * 1e6, "1"))
    for label, seconds in timings.items():
        print("%-48s %9.3f %12.3f %8.0fx" % (label, seconds, seconds / args.cases * 1e6,
                                              peer_scaled / seconds))
    print("density against IAPWS-97: median %.2g, max %.2g (relative); solved %d of %d"
          % (np.median(rel_rho), rel_rho.max(), int((out["status"] >= 0).sum()), args.cases))


if __name__ == "__main__":
    main()
