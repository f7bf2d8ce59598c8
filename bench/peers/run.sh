#!/bin/sh
# The batch benchmark and its Python peer on the same million rows; the line
# benchmark and its peer.
#   bench/peers/run.sh [build folder]     (make peers runs it)
set -e
BUILD=${1:-build}
CASES=${TMPDIR:-/tmp}/dravik-bench-cases.csv
RESULTS=${TMPDIR:-/tmp}/dravik-bench-results.csv
DRAVIK_BENCH_CASES=$CASES "$BUILD/bench/bench_batch"
"$BUILD/src/cli/dravik-cli" batch -j 0 "$CASES" -o "$RESULTS"
/usr/bin/python3 "$(dirname "$0")/fluids_loop.py" "$RESULTS"
rm -f "$CASES" "$RESULTS"
# solve_many against a plain-float python3-fluids loop, a vectorised numpy
# solver and a loop that brings IAPWS-97 water properties per row.
PEERS=$(dirname "$0")
PYTHONPATH="$BUILD/python" /usr/bin/python3 "$PEERS/solve_many_vs_fluids.py"
PYTHONPATH="$BUILD/python" /usr/bin/python3 "$PEERS/numpy_vectorised.py"
PYTHONPATH="$BUILD/python" /usr/bin/python3 "$PEERS/iapws_water_loop.py"
# The line benchmark's ten-segment line beside python3-fluids and scipy.
"$BUILD/bench/bench_line" --benchmark_filter='Line'
PYTHONPATH="$BUILD/python" /usr/bin/python3 "$(dirname "$0")/line_fluids.py"
# Peak memory of solve_many on 10,000,000 cases over the arrays it returns.
PYTHONPATH="$BUILD/python" /usr/bin/python3 "$PEERS/solve_many_memory.py"
