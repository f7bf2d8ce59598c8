"""The ten-segment line of bench/bench_line.cpp as a careful user would
solve it with python3-fluids and scipy: Colebrook's friction factor per
segment, Crane K = n f_T and Darby's 3-K from fluids.fittings, a contraction
and an expansion from the two areas, a fixed loss scaled with the square of
the flow, the static head; given its end pressures, the flow by brentq.
Prints the time of one given-flow and one given-pressures solve, and how
far its pressure drop is from dravik.Line's (when the module is built).

    PYTHONPATH=build/python /usr/bin/python3 bench/peers/line_fluids.py
"""

import math
import time

from fluids.fittings import Darby3K
from fluids.friction import Colebrook
from scipy.optimize import brentq

RHO, MU, E = 999.25, 1.002e-3, 4.572e-5   # water at 20 degC as dravik's database gives it
D4, D3 = 0.10226, 0.07793                  # 4 in and 3 in Sch 40
G = 9.80665
CRANE = {"elbow-90-lr": 14, "gate": 8, "elbow-90": 30, "globe": 340, "check-swing": 100,
         "tee-branch": 60, "plug": 18, "exit": None}
THREE_K = {"tee-run-3k": (200, 0.091, 4), "elbow-45-3k": (500, 0.071, 4.2),
           "ball-3k": (300, 0.017, 3.5), "elbow-90-3k": (800, 0.14, 4),
           "gate-3k": (300, 0.037, 3.9)}
FITTINGS = [[(2, "elbow-90-lr")], [(1, "gate"), (1, "tee-run-3k")],
            [(1, "contraction"), (1, "elbow-90")], [(2, "elbow-45-3k")],
            [(1, "globe"), (1, "check-swing")], [(1, "tee-branch"), (1, "ball-3k")],
            [(2, "elbow-90-3k")], [(1, "expansion"), (1, "elbow-90-lr")],
            [(1, "plug"), (1, "gate-3k")], [(1, "exit"), (1, "elbow-90")]]
SEGMENTS = [dict(D=D3 if 2 <= i < 7 else D4, L=10.0 + 7.0 * i, dz=(i % 3) - 0.5,
                 fittings=FITTINGS[i]) for i in range(10)]


def pressure_drop(q):
    total = 0.0
    for i, s in enumerate(SEGMENTS):
        D = s["D"]
        A = math.pi / 4 * D * D
        v = q / A
        Re = RHO * v * D / MU
        fd = Colebrook(Re, E / D)
        ft = 0.25 / math.log10(E / (3.7 * D)) ** 2
        K = 0.0
        for n, name in s["fittings"]:
            if name in ("contraction", "expansion"):
                Dp = SEGMENTS[i - 1]["D"]
                small, large = min(D, Dp), max(D, Dp)
                b2 = (small / large) ** 2
                k1 = 0.5 * (1 - b2) if name == "contraction" else (1 - b2) ** 2
                K += n * k1 * (D / small) ** 4
            elif name == "exit":
                K += n * 1.0
            elif name in CRANE:
                K += n * CRANE[name] * ft
            else:
                K1, Ki, Kd = THREE_K[name]
                K += n * Darby3K(NPS=D / 0.0254, Re=Re, K1=K1, Ki=Ki, Kd=Kd)
        fixed = 35000 * (q / 0.012) ** 2 if i == 4 else 0.0
        total += (fd * s["L"] / D + K) * RHO * v * v / 2 + fixed + RHO * G * s["dz"]
    return total


def main():
    n = 2000
    t0 = time.perf_counter()
    for _ in range(n):
        dp = pressure_drop(0.012)
    t1 = time.perf_counter()
    m = 200
    for _ in range(m):
        q = brentq(lambda x: pressure_drop(x) - 5.5e5, 1e-6, 1.0, xtol=1e-12, rtol=1e-12)
    t2 = time.perf_counter()
    print(f"python3-fluids peer: given flow {1e6 * (t1 - t0) / n:.1f} us, "
          f"given pressures {1e6 * (t2 - t1) / m:.1f} us "
          f"(dP at 12 L/s {dp:.1f} Pa; flow at 8 -> 2.5 bar {1000 * q:.4f} L/s)")
    try:
        import dravik
    except ImportError:
        return
    segs = []
    for i, seg in enumerate(SEGMENTS):
        segs.append(dict(length=seg["L"], pipe="3 in Sch 40" if seg["D"] == D3 else "4 in Sch 40",
                         material="CS", elevation=seg["dz"],
                         fittings="; ".join(f"{n} {name}" for n, name in seg["fittings"]),
                         fixed_loss="35kPa@12L/s" if i == 4 else None))
    line = dravik.Line(segs, fluid="Water", temperature=293.15, pressure=8e5)
    t3 = time.perf_counter()
    for _ in range(n):
        r = line.solve(volume_flow=0.012)
    t4 = time.perf_counter()
    rq = line.solve(inlet_pressure=8e5, outlet_pressure=2.5e5)
    print(f"dravik.Line (Python call included): given flow {1e6 * (t4 - t3) / n:.1f} us; "
          f"dP {r['pressure_drop']:.1f} Pa ({100 * (r['pressure_drop'] / dp - 1):+.3f} %), "
          f"flow {1000 * rq['volume_flow']:.4f} L/s ({100 * (rq['volume_flow'] / q - 1):+.3f} %)")


if __name__ == "__main__":
    main()
