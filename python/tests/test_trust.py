"""What a script running unattended can trust: every case that once came back
as a plain success says what happened (status, flags), the command line and
the module give the same answers for random cases, and no number carries
more digits than its precision holds."""

import csv
import io
import json
import math
import os
import random
import subprocess

import numpy as np
import pytest

import dravik

CLI = os.environ.get("DRAVIK_CLI", "")
needs_cli = pytest.mark.skipif(not CLI or not os.access(CLI, os.X_OK),
                               reason="the command-line program is not in this build")

WATER_LINE = dict(length=100.0, pipe="2 in Sch 40", material="CS", fluid="Water",
                  volume_flow="5 L/s")
AIR_LINE = dict(length="100 m", diameter="50 mm", roughness="0.045 mm", fluid="Air",
                temperature="20 degC")

# (what, keywords, status, range_reset, compressibility)
SEEN = [
    ("bare numbers are K and Pa", dict(WATER_LINE, temperature=20, pressure=3),
     3002, "T,P", None),
    ("only T moved", dict(WATER_LINE, temperature="250 degC", pressure="20 bar"),
     3000, "T", None),
    ("only P moved", dict(WATER_LINE, temperature="20 degC", pressure="0.5 bar"),
     3001, "P", None),
    ("water at 1 bar", dict(WATER_LINE, temperature="20 degC", pressure="1 bar"), 0, None, None),
    ("water at 200 degC", dict(WATER_LINE, temperature="200 degC", pressure="20 bar"),
     0, None, None),
    ("below absolute zero", dict(WATER_LINE, temperature=-5.0), -1030, None, None),
    ("-300 degC", dict(WATER_LINE, temperature="-300 degC"), -1030, None, None),
    ("negative pressure", dict(WATER_LINE, pressure="-2 bar"), -1031, None, None),
    ("zero pressure", dict(WATER_LINE, pressure=0.0), -1031, None, None),
    ("NaN temperature", dict(WATER_LINE, temperature=float("nan")), -1032, None, None),
    ("outlet below zero", dict(length="2000 m", pipe="2 in Sch 40", material="CS",
                               fluid="Air", pressure="3 bar", velocity=30.0), -1033, None, None),
    ("gas line at 30 %", dict(AIR_LINE, pressure="5 bar", pressure_drop="1.5 bar"),
     0, None, "use_compressible"),
    # Judged on the compressible solution, which holds at 50 %.
    ("gas line at 50 %", dict(AIR_LINE, pressure="5 bar", pressure_drop="2.5 bar"),
     0, None, "use_compressible"),
    ("gas line at 2 %", dict(AIR_LINE, pressure="5 bar", pressure_drop="0.1 bar"),
     0, None, "fine"),
    ("gauge pressure", dict(AIR_LINE, pressure="2 barg", pressure_drop="0.1 bar"),
     0, None, "fine"),
    ("material forgotten", dict(length=100.0, pipe="2 in Sch 40", fluid="Water",
                                volume_flow="5 L/s"), -1003, None, None),
    ("smooth wall", dict(length=100.0, diameter="50 mm", roughness=0.0, fluid="Water",
                         temperature="20 degC", volume_flow="5 L/s"), 0, None, None),
]


@pytest.mark.parametrize("what, kw, status, reset, verdict", SEEN, ids=[s[0] for s in SEEN])
def test_every_seen_case_says_what_happened(what, kw, status, reset, verdict):
    if status == -1032:
        # In arrays NaN means "not given"; a NaN keyword of one case is refused.
        with pytest.raises(dravik.CalculationError) as raised:
            dravik.solve(**kw)
        assert raised.value.status == status and "NaN" in raised.value.message
        return
    many = dravik.solve_many(**kw)
    assert int(many["status"]) == status, many["message"]
    assert many["range_reset"][()] == reset
    assert many["compressibility"][()] == verdict
    if status < 0:
        with pytest.raises(dravik.CalculationError) as raised:
            dravik.solve(**kw)
        assert raised.value.status == status
        assert "Calculation Error" not in raised.value.message
        assert "dravik-cli" not in raised.value.message
        assert math.isnan(float(many["pressure_drop"]))
        return
    r = dravik.solve(**kw)
    assert r.status == status and r.range_reset == reset and r.compressibility == verdict
    assert r.as_dict()["range_reset"] == reset
    if status > 0:
        with pytest.raises(dravik.CalculationError) as raised:
            dravik.solve(strict=True, **kw)
        assert raised.value.status == -1034
        assert int(dravik.solve_many(strict=True, **kw)["status"]) == -1034


def test_a_reset_names_the_values_given_and_used():
    r = dravik.solve(**dict(WATER_LINE, temperature=20, pressure=3))
    assert (r.given_temperature, r.given_pressure) == (20.0, 3.0)
    assert (r.temperature, r.pressure) == (273.0, 100000.0)


def test_an_ambiguous_fluid_is_refused_and_outputs_carry_the_tag():
    with pytest.raises(dravik.CalculationError) as raised:
        dravik.solve(**dict(WATER_LINE, fluid="Propane"))
    assert '"Propane {g}"' in raised.value.message
    assert '"Propane {sl}"' in raised.value.message
    r = dravik.solve(**dict(WATER_LINE, fluid="Propane {sl}", temperature="15 degC",
                            pressure="10 bar"))
    assert r.fluid_name == "Propane {sl}"


@pytest.mark.parametrize("temperature, pressure", [
    (float("nan"), 101325.0), (300.0, float("nan")), (-5.0, 101325.0), (0.0, 101325.0),
    (300.0, 0.0), (300.0, -2e5)])
def test_a_fluid_has_no_state_below_zero_or_of_no_number(temperature, pressure):
    for name in ("Water", "Air"):
        fluid = dravik.Fluid(name)
        with pytest.raises(dravik.CalculationError):
            fluid.density(temperature, pressure)
        e = fluid.evaluate(np.array([temperature, 300.0]), np.array([pressure, 2e5]))
        assert math.isnan(e["density"][0]) and e["status"][0] < 0
        assert not math.isnan(e["density"][1])


def test_friction_factor_has_no_sentinel():
    fluids = pytest.importorskip("fluids")
    # Smooth walls: the laminar law and the smooth limit of the same
    # turbulent law, near the Colebrook smooth-pipe value (Darcy / 4).
    f = dravik.friction_factor([100.0, 1e5, 1e6], 0.0)
    assert f[0] == pytest.approx(0.16, rel=1e-12)
    for re, value in zip([1e5, 1e6], f[1:]):
        assert value == pytest.approx(fluids.friction.Colebrook(re, 0.0) / 4, rel=0.01)
    # No answer is NaN, never a number.
    bad = dravik.friction_factor([0.0, -1.0, float("nan"), 1e5, 1e5],
                                 [1e-4, 1e-4, 1e-4, -1e-4, float("nan")])
    assert np.isnan(bad).all()


@pytest.mark.parametrize("call", [
    lambda: dravik.friction_factor(np.ones((100000, 1)) * 1e5, np.ones((1, 100000)) * 1e-3),
    lambda: dravik.Fluid("Water").evaluate(np.ones((100000, 1)) * 300.0,
                                           np.ones((1, 100000)) * 1e5),
    lambda: dravik.solve_many(**dict(WATER_LINE, length=np.ones((100000, 1)) * 100.0,
                                     k=np.ones((1, 100000)))),
], ids=["friction_factor", "Fluid.evaluate", "solve_many"])
def test_arrays_too_large_to_make_raise_memory_error(call):
    with pytest.raises(MemoryError):
        call()


@pytest.mark.parametrize("value", [
    np.array([1 + 2j]), np.array([True]), np.array([b"\xff"], dtype="S1"),
    np.array(["x"], dtype=object)])
def test_arrays_that_cannot_be_numbers_are_refused(value):
    with pytest.raises((TypeError, ValueError)):
        dravik.friction_factor(value, 1e-4)


# ---------------------------------------------------------------------------
# The command line and the module agree on random cases

PIPES = ["2 in Sch 40", "3 in Sch 80", "1 in Sch 40", "6 in Sch 40"]
FLUIDS = ["Water", "Air", "Propane {g}", "Propane {sl}", "EG-water 30 %", "Sea water",
          "Hydraulic oil ISO VG 46", "Methane", None]
MODES = [("volume_flow", "L/s", (0.01, 50)), ("mass_flow", "kg/s", (0.001, 40)),
         ("velocity", "m/s", (0.01, 40)), ("pressure_drop", "kPa", (0.01, 500))]


def random_cases(n, seed=20):
    rng = random.Random(seed)
    cases = []
    for _ in range(n):
        c = {"length": "%.6g" % rng.choice([rng.uniform(1, 3000), -5.0, 0.0])
             if rng.random() < 0.05 else "%.6g m" % rng.uniform(1, 3000)}
        c["pipe"] = rng.choice(PIPES)
        if rng.random() < 0.8:
            c["material"] = rng.choice(["CS", "CI", "GI", "DT", "CM"])
        elif rng.random() < 0.9:
            c["roughness"] = rng.choice(["0", "0.05 mm", "0.2 mm"])
        fluid = rng.choice(FLUIDS)
        if fluid:
            c["fluid"] = fluid
        else:
            c["density"] = "%.5g" % rng.uniform(1, 1200)
            c["viscosity"] = "%.4g cP" % rng.uniform(0.01, 50)
        c["temperature"] = rng.choice(["%.5g degC" % rng.uniform(-60, 350),
                                       "%.5g" % rng.uniform(-10, 700)])
        c["pressure"] = rng.choice(["%.5g bar" % rng.uniform(-1, 60),
                                    "%.5g barg" % rng.uniform(0, 20),
                                    "%.6g" % rng.uniform(-1e3, 5e6)])
        c["k"] = "%.3g" % rng.uniform(0, 20)
        mode, unit, (lo, hi) = rng.choice(MODES)
        c[mode] = "%.5g %s" % (rng.uniform(lo, hi), unit)
        cases.append(c)
    return cases


NUMBER_KEYS = ["volume_flow", "mass_flow", "velocity", "pressure_drop", "reynolds", "fanning",
               "density", "viscosity", "temperature", "pressure", "diameter", "flow_area",
               "roughness", "given_temperature", "given_pressure", "compressibility_ratio"]
# What the calculator holds in single precision: the fluid state and the
# catalogue's dimensions and roughness.
SINGLE_KEYS = ["density", "viscosity", "temperature", "pressure", "diameter", "flow_area"]


def same(a, b):
    return (a is None and b is None) or (
        a is not None and b is not None and (a == b or (math.isnan(a) and math.isnan(b))))


def number_texts(line):
    """Each number of a JSON line as its text, by key."""
    out = {}
    for key in NUMBER_KEYS:
        at = line.find('"%s":' % key)
        assert at >= 0, key
        start = at + len(key) + 3
        end = start
        while line[end] not in ",}":
            end += 1
        text = line[start:end]
        if text != "null":
            out[key] = text
    return out


def shortest_single(value):
    return float(np.format_float_positional(np.float32(value), unique=True, trim="-")) == value


@needs_cli
def test_random_cases_agree_through_every_front_end_with_clean_numbers(tmp_path):
    cases = random_cases(20000)
    columns = ["length", "pipe", "material", "roughness", "fluid", "density", "viscosity",
               "temperature", "pressure", "k"] + [m[0] for m in MODES]
    text = io.StringIO()
    w = csv.writer(text, lineterminator="\n")
    w.writerow(columns)
    for c in cases:
        w.writerow([c.get(k, "") for k in columns])
    (tmp_path / "cases.csv").write_text(text.getvalue(), encoding="utf-8")
    ini, db = dravik.data_files()
    done = subprocess.run([CLI, "--ini", ini, "--db", db, "batch", "cases.csv", "--json", "-j",
                           "4"], capture_output=True, text=True, cwd=tmp_path, timeout=240)
    assert done.returncode in (0, 1), done.stderr
    lines = done.stdout.splitlines()
    assert len(lines) == len(cases)

    arrays = {k: np.array([c.get(k) for c in cases], dtype=object) for k in columns}
    many = dravik.solve_many(threads=4, **arrays)
    statuses = set()
    for i, (c, line) in enumerate(zip(cases, lines)):
        j = json.loads(line)
        statuses.add(j["status"])
        assert j["status"] == int(many["status"][i]), (i, c, j["message"], many["message"][i])
        if j["status"] == -1:
            continue
        assert j["message"] == many["message"][i], (i, c)
        assert j["range_reset"] == many["range_reset"][i], (i, c)
        assert j["compressibility"] == many["compressibility"][i], (i, c)
        for key in NUMBER_KEYS:
            a = j[key]
            b = float(many[key][i])
            if a is None:
                assert math.isnan(b) or key.startswith("given_"), (i, key, b)
            else:
                assert a == b, (i, c, key, a, b)
        if i % 40 == 0:
            # One case at a time gives the same.
            try:
                one = dravik.solve(**c).as_dict()
            except dravik.CalculationError as e:
                assert e.status == j["status"] and e.message == j["message"]
            else:
                for key in NUMBER_KEYS:
                    if j[key] is not None:
                        assert one[key] == j[key], (i, key)
                assert one["range_reset"] == j["range_reset"]
        # No number has more digits than its precision holds: a double is
        # its shortest text, a single-precision value the shortest text of
        # its float.
        for key, t in number_texts(line).items():
            v = float(t)
            assert float(t) == v and len(t.replace(".0", "")) <= len(repr(v)), (key, t)
            if key in SINGLE_KEYS and j["status"] >= 0 and j["fluid"] != "User Defined":
                if key in ("density", "viscosity", "temperature", "pressure"):
                    assert shortest_single(v), (i, key, t)
    # The random table holds clean rows, warnings and each refusal.
    assert {0, 3000, 3001, 3002, -1030, -1031, -1033}.issubset(statuses), statuses

    # The CSV results carry the same numbers, each as short as its precision allows.
    table = subprocess.run([CLI, "--ini", ini, "--db", db, "batch", "cases.csv"],
                           capture_output=True, text=True, cwd=tmp_path, timeout=240)
    rows = list(csv.DictReader(io.StringIO(table.stdout)))
    assert len(rows) == len(cases)
    pairs = {"out_volume_flow [m3/s]": "volume_flow", "out_mass_flow [kg/s]": "mass_flow",
             "out_velocity [m/s]": "velocity", "out_pressure_drop [Pa]": "pressure_drop",
             "reynolds": "reynolds", "fanning": "fanning", "out_density [kg/m3]": "density",
             "out_viscosity [Pa*s]": "viscosity", "out_temperature [K]": "temperature",
             "out_pressure [Pa]": "pressure", "out_hydraulic_diameter [m]": "diameter",
             "out_flow_area [m2]": "flow_area"}
    for row, line in zip(rows, lines):
        j = json.loads(line)
        assert int(row["status"]) == j["status"]
        assert row["range_reset"] == (j["range_reset"] or "")
        assert row["compressibility"] == (j["compressibility"] or "")
        for column, key in pairs.items():
            t = row[column]
            if j[key] is None:
                assert t == "", (column, t)
                continue
            v = float(t)
            assert v == j[key], (column, t, j[key])
            assert len(t.replace(".0", "")) <= len(repr(v)), (column, t)


def test_the_examples_of_help_fluid_run():
    import doctest
    test = doctest.DocTestParser().get_doctest(dravik.Fluid.__doc__, {"dravik": dravik},
                                                "dravik.Fluid", None, 0)
    assert test.examples
    runner = doctest.DocTestRunner()
    runner.run(test)
    assert runner.failures == 0


def test_python_conventions():
    import inspect
    import pickle
    base = dict(pipe="2 in Sch 40", material="CS", fluid="Water", volume_flow=0.005)
    # Not found is the same kind of error as a refused case.
    with pytest.raises(dravik.CalculationError):
        dravik.Fluid("nope")
    with pytest.raises(dravik.CalculationError) as raised:
        dravik.Fluid("Propane")
    assert "Propane {g}" in raised.value.message
    # A masked entry is not given; flags are no numbers; shapes name keywords.
    masked = dravik.solve_many(length=np.ma.masked_array([100.0, 50.0], mask=[True, False]),
                               **base)
    assert list(masked["message"]) == ["length is missing", ""]
    texts = np.ma.masked_array(np.array(["Water", "Air"], dtype=object), mask=[False, True])
    fluids_masked = dravik.solve_many(length=100.0, **dict(base, fluid=texts))
    assert fluids_masked["status"][1] == -1004
    with pytest.raises(TypeError, match="length"):
        dravik.solve_many(length=np.array([True, False]), **base)
    with pytest.raises(ValueError, match=r"length \(3,\), k \(4,\)"):
        dravik.solve_many(length=np.ones(3), k=np.ones(4), **base)
    # A look-alike of pandas' missing marker from another module is no marker.
    NAType = type("NAType", (), {})
    marked = np.array([NAType(), 80.0], dtype=object)
    with pytest.raises(TypeError, match="NAType"):
        dravik.solve_many(length=marked, **base)
    # Results pickle; the signature is visible; unit strings in arrays.
    r = dravik.solve(length=100.0, temperature=500.0, **base)
    back = pickle.loads(pickle.dumps(r))
    # Fields that do not apply are NaN, equal to NaN here.
    same = {k: (v, back.as_dict()[k]) for k, v in r.as_dict().items()}
    assert back.as_dict().keys() == r.as_dict().keys() and back.range_reset == "T"
    assert all(a == b or (isinstance(a, float) and math.isnan(a) and math.isnan(b))
               for a, b in same.values()), same
    assert {"strict", "length", "volume_flow"} <= set(inspect.signature(dravik.solve).parameters)
    assert "threads" in inspect.signature(dravik.solve_many).parameters
    water = dravik.Fluid("Water")
    assert list(water.density(["20 degC", 293.15])) == [water.density(293.15)] * 2


def test_pandas_nullable_columns_and_masked_arrays_are_not_given():
    pd = pytest.importorskip("pandas")
    base = dict(pipe="2 in Sch 40", material="CS", fluid="Water", volume_flow=0.005)
    lengths = [pd.Series([pd.NA, 80.0], dtype="Float64"),
               pd.array([pd.NA, 80.0], dtype="Float64"),
               pd.Series([None, 80.0]),
               np.ma.masked_array([100.0, 80.0], mask=[True, False])]
    for length in lengths:
        out = dravik.solve_many(length=length, **base)
        assert list(out["message"]) == ["length is missing", ""], type(length)
        assert math.isnan(out["pressure_drop"][0]) and out["pressure_drop"][1] > 0
    # A nullable text column: the missing fluid is the fluid's own error.
    fluids = pd.Series(["Water", pd.NA], dtype="string")
    out = dravik.solve_many(length=80.0, **dict(base, fluid=fluids))
    assert list(out["status"]) == [0, -1004]
    # A frame's columns as keywords, one row each.
    frame = pd.DataFrame({"length": pd.array([80.0, pd.NA, 40.0], dtype="Float64"),
                          "volume_flow": pd.array([0.005, 0.005, pd.NA], dtype="Float64")})
    out = dravik.solve_many(pipe="2 in Sch 40", material="CS", fluid="Water",
                            **{c: frame[c] for c in frame})
    assert out["status"][0] == 0 and min(out["status"][1:]) < 0
    assert out["message"][1] == "length is missing" and "flow" in out["message"][2]

    # Fluid.density: a point not given is NaN, never evaluated at a default.
    water = dravik.Fluid("Water")
    given = water.density(293.15)
    for temperatures in (pd.Series([293.15, pd.NA], dtype="Float64"),
                         np.ma.masked_array([293.15, 350.0], mask=[False, True]),
                         np.array(["20 degC", pd.NA], dtype=object)):
        rho = water.density(temperatures)
        assert rho[0] == given and math.isnan(rho[1]), type(temperatures)
    points = water.evaluate(np.ma.masked_array([293.15, 350.0], mask=[False, True]),
                            pd.Series([101325.0, 101325.0], dtype="Float64"))
    assert list(points["status"]) == [0, -1]
    with pytest.raises(dravik.CalculationError, match="temperature is missing"):
        water.density(float("nan"))
