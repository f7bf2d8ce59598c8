#!/usr/bin/python3
"""Speed of dravik.solve_many against the way engineers compute line lists
today: a Python loop over python3-fluids (friction factor and forward
pressure drop) with a scipy root finder for the inverse case.

One run, 1,000,000 cases in all four input modes (a quarter each: volume
flow, mass flow, velocity, pressure drop), round pipes of the catalogue with
the carbon-steel roughness, each case with its own liquid density and
viscosity (the peer brings its own properties, so both sides get the same
numbers), length and fitting K. dravik solves all of them on one thread and
on every core; the peer loop solves a random subsample (--peer-cases, default
20,000, in the same mix) and its time is scaled to the whole set.

    PYTHONPATH=build/python /usr/bin/python3 bench/peers/solve_many_vs_fluids.py

Needs python3-numpy, python3-fluids and python3-scipy (Debian). Build with
-DCMAKE_BUILD_TYPE=Release for figures worth quoting, and run on an idle
machine: the all-core figure counts whatever else the cores are doing.
"""

import argparse
import math
import os
import time

import numpy as np

import dravik

try:
    import fluids
    from scipy.optimize import brentq
except ImportError as missing:  # pragma: no cover - a tool, not a test
    raise SystemExit("needs python3-fluids and python3-scipy: %s" % missing)

MODES = ("volume_flow", "mass_flow", "velocity", "pressure_drop")


def make_cases(n, seed):
    """n mixed-mode cases as arrays (SI units); NaN where not given."""
    rng = np.random.default_rng(seed)
    pipes = [(name, d) for name, d in dravik.pipes() if 0.02 <= d <= 0.6]
    pick = rng.integers(0, len(pipes), n)
    cases = {
        "pipe": np.array([p for p, _ in pipes], dtype=object)[pick],
        "diameter_m": np.array([d for _, d in pipes])[pick],
        "length": rng.uniform(5.0, 2000.0, n),
        "k": rng.uniform(0.0, 20.0, n),
        "density": rng.uniform(700.0, 1300.0, n),
        "viscosity": 10.0 ** rng.uniform(-3.5, -1.0, n),
    }
    mode = rng.integers(0, 4, n)
    area = math.pi / 4 * cases["diameter_m"] ** 2
    velocity = 10.0 ** rng.uniform(-1.0, 0.6, n)  # 0.1 .. 4 m/s
    given = {
        "volume_flow": velocity * area,
        "mass_flow": velocity * area * cases["density"],
        "velocity": velocity,
        "pressure_drop": 10.0 ** rng.uniform(2.0, 6.0, n),
    }
    for m, name in enumerate(MODES):
        cases[name] = np.where(mode == m, given[name], np.nan)
    cases["mode"] = mode
    return cases


def dravik_keywords(cases, rows=slice(None)):
    kw = {name: cases[name][rows] for name in
          ("pipe", "length", "k", "density", "viscosity") + MODES}
    kw["material"] = "CS"
    return kw


def peer_case(i, cases, roughness):
    """One case the python3-fluids way: Darcy factor, forward pressure drop,
    brentq on the velocity when the pressure drop is given."""
    D = cases["diameter_m"][i]
    L = cases["length"][i]
    K = cases["k"][i]
    rho = cases["density"][i]
    mu = cases["viscosity"][i]
    mode = cases["mode"][i]
    A = math.pi / 4 * D * D
    eD = roughness / D

    def pressure_drop(V):
        Re = rho * V * D / mu
        fd = fluids.friction.friction_factor(Re, eD=eD)
        return (fd * L / D + K) * rho * V * V / 2, Re

    if mode == 0:
        V = cases["volume_flow"][i] / A
    elif mode == 1:
        V = cases["mass_flow"][i] / rho / A
    elif mode == 2:
        V = cases["velocity"][i]
    else:
        target = cases["pressure_drop"][i]
        V = brentq(lambda v: pressure_drop(v)[0] - target, 1e-9, 1e3, xtol=1e-12, rtol=1e-10)
    dp, Re = pressure_drop(V)
    return V * A, dp, Re


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--cases", type=int, default=1_000_000)
    ap.add_argument("--peer-cases", type=int, default=20_000)
    ap.add_argument("--seed", type=int, default=15)
    args = ap.parse_args()

    cases = make_cases(args.cases, args.seed)
    roughness = dravik.materials()["CS"]
    kw = dravik_keywords(cases)

    timings = {}
    results = {}
    for label, threads in (("dravik.solve_many, 1 thread", 1),
                           ("dravik.solve_many, all threads", 0)):
        t0 = time.perf_counter()
        results[label] = dravik.solve_many(threads=threads, **kw)
        timings[label] = time.perf_counter() - t0
    one, every = results.values()
    same = all(np.array_equal(one[k], every[k], equal_nan=True)
               for k in one if one[k].dtype != object)
    solved = int((one["status"] >= 0).sum())

    rng = np.random.default_rng(args.seed + 1)
    sample = np.sort(rng.choice(args.cases, size=min(args.peer_cases, args.cases),
                                replace=False))
    # A careful user loops over plain Python floats: indexing numpy arrays
    # element by element boxes every value and costs the loop two to three
    # times its own work.
    plain = {name: np.asarray(cases[name])[sample].tolist()
             for name in ("diameter_m", "length", "k", "density", "viscosity", "mode")
             + MODES}
    t0 = time.perf_counter()
    peer = [peer_case(i, plain, roughness) for i in range(len(sample))]
    peer_time = time.perf_counter() - t0
    peer_scaled = peer_time * args.cases / len(sample)

    # The two agree to the difference of their friction-factor formulas.
    q_peer = np.array([p[0] for p in peer])
    dp_peer = np.array([p[1] for p in peer])
    ok = one["status"][sample] >= 0
    rel_q = np.abs(one["volume_flow"][sample][ok] / q_peer[ok] - 1)
    rel_dp = np.abs(one["pressure_drop"][sample][ok] / dp_peer[ok] - 1)

    cores = os.cpu_count()
    print("%d mixed-mode cases (a quarter each of %s), %d cores, load average %.1f"
          % (args.cases, ", ".join(MODES), cores, os.getloadavg()[0]))
    print("%-44s %10s %12s %10s" % ("", "total s", "us per case", "speed-up"))
    print("%-44s %10.2f %12.3f %10s" % (
        "python3-fluids + scipy loop (%d cases, scaled)" % len(sample), peer_scaled,
        peer_scaled / args.cases * 1e6, "1"))
    for label, seconds in timings.items():
        print("%-44s %10.2f %12.3f %10.1f" % (label, seconds, seconds / args.cases * 1e6,
                                               peer_scaled / seconds))
    print("solved %d of %d; 1 thread and all threads identical: %s" % (
        solved, args.cases, same))
    print("dravik vs peer on the sample: volume flow median %.2g, max %.2g; "
          "pressure drop median %.2g, max %.2g (relative)" % (
              np.median(rel_q), rel_q.max(), np.median(rel_dp), rel_dp.max()))


if __name__ == "__main__":
    main()
