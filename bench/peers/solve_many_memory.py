#!/usr/bin/python3
"""Peak memory of dravik.solve_many over the arrays it returns.

10,000,000 cases by default, in the mix of solve_many_vs_fluids.py (every
input mode, catalogue pipes named by text, each case its own liquid). The
inputs are made first; then the process's peak resident size is reset and
solve_many runs on every core. Printed: the bytes of the arrays returned
(their buffers, and the distinct Python objects the object arrays point to),
the peak above the resident size before the call, and their ratio. The peak
includes whatever the call needed on the way and freed again.

    PYTHONPATH=build/python /usr/bin/python3 bench/peers/solve_many_memory.py [--cases N]
"""

import argparse
import os
import sys
import time

import numpy as np

import dravik

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from solve_many_vs_fluids import dravik_keywords, make_cases  # noqa: E402


def status_kib(field):
    with open("/proc/self/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise SystemExit("no %s in /proc/self/status" % field)


def kept_bytes(result):
    total = 0
    objects = {}
    for a in result.values():
        if isinstance(a, np.ndarray):
            total += a.nbytes
            if a.dtype == object:
                for o in set(map(id, a.ravel().tolist())):
                    objects[o] = True
        else:
            total += sys.getsizeof(a)
    return total, len(objects)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--cases", type=int, default=10_000_000)
    ap.add_argument("--threads", type=int, default=0)
    args = ap.parse_args()

    kw = dravik_keywords(make_cases(args.cases, 15))
    inputs = sum(a.nbytes for a in kw.values() if isinstance(a, np.ndarray))
    # Forget the peak of making the inputs: only the call's own counts.
    with open("/proc/self/clear_refs", "w") as f:
        f.write("5")
    before = status_kib("VmRSS") * 1024
    t0 = time.perf_counter()
    result = dravik.solve_many(threads=args.threads, **kw)
    seconds = time.perf_counter() - t0
    peak = status_kib("VmHWM") * 1024
    kept, distinct = kept_bytes(result)
    over = peak - before
    print("%d cases in %.2f s; inputs %.0f MiB" % (args.cases, seconds, inputs / 2**20))
    print("arrays returned %.0f MiB (%d distinct objects in the object arrays)"
          % (kept / 2**20, distinct))
    print("peak above the size before the call %.0f MiB: %.1f %% of the arrays returned, "
          "%+.1f %% over them" % (over / 2**20, 100.0 * over / kept, 100.0 * (over - kept) / kept))


if __name__ == "__main__":
    main()
