"""solve_many() row by row against solve(): names given by many distinct
Python objects (each looked up once), several hundred patterns of names and
input modes in one call, and the texts most rows lack (messages, warnings,
record names, verdicts) in exactly the rows that have them, from every
thread."""

import math

import numpy as np
import pytest

import dravik

NUMBERS = ["volume_flow", "mass_flow", "velocity", "pressure_drop", "reynolds",
           "fanning", "density", "viscosity", "temperature", "pressure",
           "psat_estimate", "diameter", "flow_area", "roughness",
           "given_temperature", "given_pressure", "compressibility_ratio"]
TEXTS = ["status", "message", "regime", "fluid_name", "range_reset",
         "compressibility", "pressure_ignored"]


def objects(values):
    out = np.empty(len(values), dtype=object)
    for i, v in enumerate(values):
        out[i] = v
    return out


def single(kw):
    """solve()'s answer as solve_many() gives it: a failed case as its status
    and message."""
    try:
        r = dravik.solve(**kw).as_dict()
    except dravik.CalculationError as e:
        return {"status": e.status, "message": e.message}
    r["warnings"] = tuple(r["warnings"])
    return r


def check_rows(many, cases):
    for i, kw in enumerate(cases):
        one = single(kw)
        assert many["status"][i] == one["status"], (i, kw)
        assert many["message"][i] == one["message"], (i, kw)
        if one["status"] < 0:
            continue
        for name in NUMBERS:
            x, y = float(many[name][i]), float(one[name])
            assert (math.isnan(x) and math.isnan(y)) or x == y, (i, name, x, y, kw)
        for name in TEXTS + ["warnings"]:
            assert many[name][i] == one[name], (i, name, kw)


def test_each_name_object_finds_its_own_pipe_material_and_fluid():
    # Equal names as distinct objects, names that differ only in case or
    # blanks, unknown and ambiguous names, next to each other in every
    # order: each row takes the records of its own name, never those of the
    # row before.
    pipes = [dravik.pipes()[k][0] for k in (3, 9, 15, 21)]
    pipe_names = [p for p in pipes] + ["".join(list(pipes[0]))] + \
        [" " + pipes[1] + " ", pipes[2].upper(), "no such pipe"]
    materials = ["CS", "ci", " GI", "DT", "no such material"]
    fluids = ["Water", "".join(list("Water")), "Air", "#3", "no such fluid"]
    rng = np.random.default_rng(27)
    n = 600
    cases = []
    for i in range(n):
        kw = dict(length=float(rng.uniform(5, 500)),
                  pipe=pipe_names[rng.integers(len(pipe_names))],
                  material=materials[rng.integers(len(materials))],
                  fluid=fluids[rng.integers(len(fluids))],
                  temperature=float(rng.uniform(280, 340)),
                  pressure=float(rng.uniform(2e5, 8e5)))
        kw[("velocity", "mass_flow", "volume_flow", "pressure_drop")[i % 4]] = \
            float(rng.uniform(0.1, 3.0)) * (1000.0 if i % 4 == 3 else 1.0)
        cases.append(kw)
    keys = sorted({k for kw in cases for k in kw})
    columns = {k: objects([kw.get(k) for kw in cases]) for k in keys}
    many = dravik.solve_many(threads=1, **columns)
    check_rows(many, cases)
    # Every kind of row is there: solved, unknown pipe, material and fluid.
    messages = " ".join(m for m in many["message"])
    assert (many["status"] >= 0).sum() > n // 3
    for word in ("unknown pipe", "unknown material", "unknown fluid"):
        assert word in messages


def test_hundreds_of_patterns_and_several_threads_keep_each_rows_texts():
    # Every pipe of the catalogue in each input mode, user fluids and
    # records, in a shuffled order: some hundreds of patterns, more than a
    # thread's cache of recent ones has slots for without collisions; rows
    # with warnings (a record's range reset, strictness), failed rows and
    # gas-line verdicts scattered over several threads' blocks of rows.
    pipes = [name for name, _ in dravik.pipes()]
    rng = np.random.default_rng(5)
    cases = []
    for i in range(3000):
        kw = dict(length=float(rng.uniform(1, 3000)),
                  pipe=pipes[rng.integers(len(pipes))], material="CS")
        kind = rng.integers(5)
        if kind == 0:
            kw.update(fluid="Water", temperature=float(rng.uniform(270, 520)))
        elif kind == 1:
            kw.update(fluid="Air", pressure=float(rng.uniform(1.2e5, 2e6)))
        elif kind == 2:
            kw.update(density=float(rng.uniform(0.5, 1200)),
                      viscosity=float(10 ** rng.uniform(-5, -1)))
        elif kind == 3:
            kw.update(fluid="Methane", temperature=float(rng.uniform(200, 400)),
                      pressure=float(rng.uniform(1e5, 5e6)))
        else:
            kw.update(density=1000.0, viscosity=1e-3, length=-1.0)
        mode = ("velocity", "mass_flow", "volume_flow", "pressure_drop")[i % 4]
        kw[mode] = float(10 ** rng.uniform(-1, 1)) * (1e4 if mode == "pressure_drop" else 1)
        cases.append(kw)
    keys = sorted({k for kw in cases for k in kw})
    columns = {}
    for k in keys:
        values = [kw.get(k) for kw in cases]
        if all(v is None or isinstance(v, float) for v in values):
            columns[k] = np.array([np.nan if v is None else v for v in values])
        else:
            columns[k] = objects(values)
    for threads in (1, 4):
        many = dravik.solve_many(threads=threads, **columns)
        check_rows(many, cases)
    assert any(len(w) for w in many["warnings"])
    assert any(r is not None for r in many["range_reset"])
    assert any(c is not None for c in many["compressibility"])
    # A strict run refuses exactly the rows with a warning, on any thread.
    strict = dravik.solve_many(threads=4, strict=True, **columns)
    warned = np.array([len(w) > 0 and s > 0 for w, s in zip(many["warnings"], many["status"])])
    assert ((strict["status"] == -1034) == warned).all()
    for i in np.flatnonzero(warned)[:50]:
        assert strict["message"][i].startswith("warning %d refused" % many["status"][i])


@pytest.mark.parametrize("threads", [1, 3])
def test_no_slot_is_left_empty(threads):
    # Every object array holds a real object in every row, whatever text
    # the row has (an empty one, a known one or its own).
    n = 2000
    d = np.where(np.arange(n) % 7 == 0, -0.1, np.linspace(0.01, 0.5, n))
    many = dravik.solve_many(threads=threads, diameter=d, length=10.0, roughness=0.0,
                             density=1000.0, viscosity=1e-3, velocity=1.0)
    for name in ("regime", "message", "fluid_name", "warnings", "range_reset",
                 "compressibility"):
        values = many[name].tolist()
        assert len(values) == n
        if name in ("regime", "message", "fluid_name"):
            assert all(isinstance(v, str) for v in values), name
        if name == "warnings":
            assert all(isinstance(v, tuple) for v in values)
    assert all(m.startswith("diameter is negative") for m in many["message"][::7])
    assert all(m == "" for m in np.delete(many["message"], np.s_[::7]))


def test_the_arrays_hold_one_reference_per_row_to_their_objects():
    # The rows take None by its address and its references are added once
    # at the end: the arrays hold one per row, and letting them go gives
    # back exactly those, from any thread. (The interpreter's own use of
    # None moves its count by some tens.)
    import sys
    n = 3000
    d = np.where(np.arange(n) % 5 == 0, -0.1, np.linspace(0.01, 0.5, n))
    kw = dict(diameter=d, length=10.0, roughness=0.0, density=1000.0, viscosity=1e-3,
              velocity=1.0)
    dravik.solve_many(threads=2, **kw)  # anything made once is made
    for threads in (1, 3):
        before = sys.getrefcount(None)
        many = dravik.solve_many(threads=threads, **kw)
        # range_reset and compressibility are None in every row.
        assert abs(sys.getrefcount(None) - before - 2 * n) < 100
        assert all(v is None for v in many["range_reset"].tolist())
        del many
        assert abs(sys.getrefcount(None) - before) < 100
