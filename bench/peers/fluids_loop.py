#!/usr/bin/python3
"""The same line list solved by a Python loop over python3-fluids.

Reads a results table of `dravik-cli batch` (inputs repeated, with the
density and viscosity Dravik evaluated, since python3-fluids has no fluid
records of its own), solves every row again with python3-fluids (Darcy
friction factor by the Clamond solution of Colebrook) and, where the
pressure drop is given, scipy's brentq root finder on the velocity. Times
the loop alone and prints the cost per case, and how far the pressure drops
and velocities lie from Dravik's.

    bench/peers/fluids_loop.py results.csv [--limit N]

Debian: python3-fluids python3-scipy (make peers installs them).
"""
import argparse
import csv
import random
import statistics
import sys
import time

from fluids.friction import friction_factor
from scipy.optimize import brentq


def read_rows(path, limit):
    with open(path, newline="", encoding="utf-8") as f:
        rows = [r for r in csv.DictReader(f) if r["status"] == "0"]
    if limit and len(rows) > limit:
        rows = random.Random(1).sample(rows, limit)
    return rows


def number(row, key):
    text = row.get(key, "")
    return float(text) if text else None


def cases(rows):
    out = []
    for r in rows:
        D = number(r, "out_hydraulic_diameter [m]")
        out.append({
            "L": number(r, "length"),
            "D": D,
            "A": number(r, "out_flow_area [m2]"),
            "e": number(r, "roughness"),
            "K": number(r, "k") or 0.0,
            "rho": number(r, "out_density [kg/m3]"),
            "mu": number(r, "out_viscosity [Pa*s]"),
            "Q": number(r, "volume_flow"),
            "m": number(r, "mass_flow"),
            "V": number(r, "velocity"),
            "dP": number(r, "pressure_drop"),
            "dravik_dP": number(r, "out_pressure_drop [Pa]"),
            "dravik_V": number(r, "out_velocity [m/s]"),
            "Re": number(r, "reynolds"),
        })
    return out


def pressure_drop(V, c):
    Re = c["rho"] * V * c["D"] / c["mu"]
    fd = friction_factor(Re, c["e"] / c["D"])
    return (fd * c["L"] / c["D"] + c["K"]) * c["rho"] * V * V / 2


def solve(c):
    if c["dP"] is not None:
        V = brentq(lambda v: pressure_drop(v, c) - c["dP"], 1e-9, 1e4, xtol=1e-12, rtol=1e-10)
        return V, c["dP"]
    if c["Q"] is not None:
        V = c["Q"] / c["A"]
    elif c["m"] is not None:
        V = c["m"] / (c["rho"] * c["A"])
    else:
        V = c["V"]
    return V, pressure_drop(V, c)


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("results")
    p.add_argument("--limit", type=int, default=100000, help="rows to solve (evenly sampled)")
    a = p.parse_args()
    data = cases(read_rows(a.results, a.limit))
    if not data:
        sys.exit("no solved rows in " + a.results)
    start = time.perf_counter()
    answers = [solve(c) for c in data]
    elapsed = time.perf_counter() - start
    inverse = sum(1 for c in data if c["dP"] is not None)
    print(f"cases: {len(data)} ({inverse} with the pressure drop given)")
    print(f"python3-fluids loop: {elapsed:.3f} s, {elapsed / len(data) * 1e6:.2f} us per case")
    # Dravik blends laminar and turbulent friction between Re 2000 and 3800;
    # python3-fluids switches at 2040: compare outside that band.
    for band, lo, hi in (("laminar", 0, 2000), ("turbulent", 3800, float("inf"))):
        sel = [(c, ans) for c, ans in zip(data, answers) if lo <= c["Re"] < hi]
        dp = [abs(ans[1] / c["dravik_dP"] - 1) for c, ans in sel if c["dP"] is None]
        v = [abs(ans[0] / c["dravik_V"] - 1) for c, ans in sel if c["dP"] is not None]
        for name, d in (("pressure drop", dp), ("velocity", v)):
            if d:
                print(f"{band} {name} against Dravik: median {statistics.median(d) * 100:.3f} %, "
                      f"95th percentile {sorted(d)[int(0.95 * len(d))] * 100:.3f} %, "
                      f"max {max(d) * 100:.2f} % ({len(d)} cases)")


if __name__ == "__main__":
    main()
