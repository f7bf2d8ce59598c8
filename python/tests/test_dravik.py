"""The Python module against the program's own command line, against itself
(one case, many cases, any number of threads) and against independent
references (the friction factor of python3-fluids, water at 20 degC of
IAPWS-95)."""

import ast
import json
import math
import os
import pathlib
import shutil
import subprocess
import sys

import numpy as np
import pytest

import dravik

MODULE_DIR = pathlib.Path(dravik.__file__).resolve().parent
CLI = os.environ.get("DRAVIK_CLI", "")
BINARY_DIR = os.environ.get("DRAVIK_BINARY_DIR", "")
SOURCE_DIR = pathlib.Path(os.environ.get("DRAVIK_SOURCE_DIR",
                                         pathlib.Path(__file__).resolve().parents[2]))

NUMBERS = ["volume_flow", "mass_flow", "velocity", "pressure_drop", "reynolds",
           "fanning", "density", "viscosity", "temperature", "pressure",
           "psat_estimate", "diameter", "flow_area", "roughness"]
TEXTS = ["regime", "message", "fluid_name"]

# Every input mode, every kind of conduit, database and user fluids, units
# of several kinds, laminar, transition and turbulent flow.
CASES = {
    "water volume flow, catalogue pipe": dict(
        length="100 m", pipe="2 in Sch 40", material="CS", fluid="Water",
        temperature="20 degC", volume_flow="5 L/s", k=0),
    "oil mass flow, laminar": dict(
        length="30 m", diameter="25 mm", roughness="0.05 mm",
        fluid="Hydraulic oil ISO VG 32", temperature="40 degC",
        mass_flow="0.2 kg/s", k=1.5),
    "user fluid velocity, duct": dict(
        length=50.0, duct=("300 mm", 0.2), roughness=1e-4, density=1.2,
        viscosity="1.8e-5 Pa*s", velocity="8 m/s", k=3),
    "glycol pressure drop, annulus": dict(
        length="20 m", annulus=(0.1, 0.05), material="DT",
        fluid="EG-water 30 %", temperature="5 degC",
        pressure_drop="15 kPa"),
    "air pressure drop, gas line": dict(
        length="200 m", pipe="4 in Sch 40", material="GI", fluid="Air",
        pressure="6 bar", temperature=300.0, pressure_drop=5000.0),
    "water velocity, part-full pipe": dict(
        length=10, part_full=(0.3, 0.1), roughness="1 mm", fluid="Water",
        velocity=1.0),
    "water volume flow, trough": dict(
        length=10, trough="0.5, 0.2 m, 60", roughness="1 mm", fluid="Water",
        volume_flow="50 L/s"),
    "user fluid mass flow, transition": dict(
        length=5.0, diameter=0.02, roughness=2e-6, density=1000.0,
        viscosity=1e-3, mass_flow=0.045, k=0.5),
    "propane liquid, test state": dict(
        length="3000 ft", pipe="3 in Sch 80", material="CS", fluid="Propane {sl}",
        temperature="15 degC", pressure="10 bar", test_state=True,
        volume_flow="10 m3/h"),
    "hot water outside the range": dict(
        length=100.0, pipe="1 in Sch 40", material="CS", fluid="Water",
        temperature="220 degC", velocity=1.5),
}


def solve_row(result_arrays, i):
    """Row i of solve_many()'s dict as a plain dict."""
    row = {name: result_arrays[name].reshape(-1)[i] for name in result_arrays
           if not name.startswith("sweep_")}
    row["warnings"] = list(row["warnings"])
    return row


def same_numbers(a, b):
    """Exact agreement of the numbers of two results (NaN equal to NaN)."""
    for name in NUMBERS:
        x, y = float(a[name]), float(b[name])
        assert (math.isnan(x) and math.isnan(y)) or x == y, (name, x, y)


def as_object_array(values):
    out = np.empty(len(values), dtype=object)
    for i, v in enumerate(values):
        out[i] = v
    return out


def table_keywords(cases):
    """The cases as one solve_many() call: one object array per keyword,
    None where a case does not give it."""
    names = sorted({key for kw in cases for key in kw})
    return {name: as_object_array([kw.get(name) for kw in cases]) for name in names}


# ---------------------------------------------------------------------------
# solve, solve_many and the command line agree exactly


@pytest.mark.parametrize("name", CASES)
def test_solve_and_solve_many_agree(name):
    kw = CASES[name]
    one = dravik.solve(**kw).as_dict()
    many = dravik.solve_many(**kw)
    assert many["status"].shape == ()
    row = solve_row(many, 0)
    same_numbers(one, row)
    for text in TEXTS + ["status", "warnings", "range_reset", "pressure_ignored"]:
        assert one[text] == row[text], text


def test_the_whole_table_in_one_call():
    # Forwards, then backwards with a refused row after each case, on one
    # thread: each case follows others on the same reused document.
    table = list(CASES.values())
    refused = dict(table[0], length=0.0)
    cases = table + [kw for case in reversed(table) for kw in (case, refused)]
    many = dravik.solve_many(threads=1, **table_keywords(cases))
    assert many["status"].shape == (len(cases),)
    for i, kw in enumerate(cases):
        row = solve_row(many, i)
        if kw is refused:
            assert row["status"] == -1001
            continue
        one = dravik.solve(**kw).as_dict()
        same_numbers(one, row)
        for text in TEXTS + ["status", "warnings", "range_reset", "pressure_ignored"]:
            assert one[text] == row[text], (i, text)


def test_the_table_covers_modes_regimes_and_warnings():
    results = [dravik.solve(**kw) for kw in CASES.values()]
    assert {r.regime for r in results} == {"Laminar", "Transition", "Turbulent"}
    assert any(r.range_reset for r in results)
    assert any(r.status > 0 for r in results) or any(r.warnings for r in results)
    assert {next(k for k in ("volume_flow", "mass_flow", "velocity", "pressure_drop")
                 if k in kw) for kw in CASES.values()} == {
        "volume_flow", "mass_flow", "velocity", "pressure_drop"}


def cli_arguments(kw):
    ini, db = dravik.data_files()
    args = [CLI, "--ini", ini, "--db", db, "solve", "--json"]
    for key, value in kw.items():
        if isinstance(value, bool):
            value = "1" if value else "0"
        elif isinstance(value, tuple):
            value = ",".join(v if isinstance(v, str) else repr(float(v)) + " m"
                             for v in value)
        elif not isinstance(value, str):
            value = repr(float(value))
        args += ["--" + key.replace("_", "-"), value]
    return args


def run_cli(kw, cwd):
    done = subprocess.run(cli_arguments(kw), capture_output=True, text=True, cwd=cwd,
                          timeout=60)
    return done, json.loads(done.stdout)


def cli_number(record, name):
    """A number of the command line's JSON record (null: not delivered)."""
    value = record.get(name)
    return math.nan if value is None else float(value)


needs_cli = pytest.mark.skipif(not CLI or not os.access(CLI, os.X_OK),
                               reason="the command-line program is not in this build")


@needs_cli
@pytest.mark.parametrize("name", CASES)
def test_solve_agrees_with_the_command_line(name, tmp_path):
    kw = CASES[name]
    one = dravik.solve(**kw).as_dict()
    done, record = run_cli(kw, tmp_path)
    assert done.returncode == 0, done.stderr
    assert record["status"] == one["status"]
    for field in NUMBERS:
        if field in record:
            assert cli_number(record, field) == one[field], field
    assert record["regime"] == one["regime"]
    assert record["warnings"] == one["warnings"]


@needs_cli
def test_a_refused_case_has_the_command_lines_status_and_message(tmp_path):
    kw = dict(CASES["water volume flow, catalogue pipe"], length="-5 m")
    with pytest.raises(dravik.CalculationError) as raised:
        dravik.solve(**kw)
    done, record = run_cli(kw, tmp_path)
    assert done.returncode != 0
    assert record["status"] == raised.value.status == -1001
    assert record["message"] == raised.value.message


# ---------------------------------------------------------------------------
# values: units as strings, SI floats, broadcasting


@pytest.mark.parametrize("key, text, si", [
    ("length", "100 m", 100.0),
    ("length", "250 ft", 250 * 0.3048),
    ("temperature", "20 degC", 293.15),
    ("temperature", "68 degF", 293.15),
    ("volume_flow", "5 L/s", 0.005),
    ("volume_flow", "18 m3/h", 0.005),
    ("pressure", "3 bar", 3e5),
    ("k", "2.5", 2.5),
])
def test_units_as_strings_and_si_floats_agree(key, text, si):
    base = dict(CASES["water volume flow, catalogue pipe"])
    a = dravik.solve(**{**base, key: text}).as_dict()
    b = dravik.solve(**{**base, key: si}).as_dict()
    # The state as given is echoed as converted (68 degF is 293.15000000000003
    # in doubles); the calculator takes it in single precision.
    for name in ("given_temperature", "given_pressure"):
        assert np.float32(a.pop(name)) == np.float32(b.pop(name)), name
    assert a == b


@pytest.mark.parametrize("key, text, si", [
    ("diameter", "2 in", 0.0508),
    ("roughness", "0.05 mm", 5e-5),
    ("viscosity", "5 cP", 0.005),
    ("density", "850 kg/m3", 850.0),
    ("pressure_drop", "20 kPa", 20000.0),
    ("mass_flow", "3 lb/s", 3 * 0.45359237),
    ("duct", ("300 mm", "200 mm"), (0.3, 0.2)),
])
def test_units_of_the_user_fluid_and_round_pipe(key, text, si):
    base = dict(length=100.0, diameter=0.0508, roughness=5e-5, density=850.0,
                viscosity=0.005, pressure_drop=20000.0)
    if key in ("mass_flow",):
        base.pop("pressure_drop")
    if key == "duct":
        base.pop("diameter")
    a = dravik.solve(**{**base, key: text}).as_dict()
    b = dravik.solve(**{**base, key: si}).as_dict()
    assert a == b


def test_numbers_of_a_shape_are_metres_beside_a_unit():
    # In a typed cell a bare number takes the unit of the other dimension;
    # a Python number is SI wherever it stands.
    a = dravik.solve(**CASES["user fluid velocity, duct"])
    assert a.diameter == pytest.approx(2 * 0.3 * 0.2 / 0.5, rel=1e-7)
    typed = dict(CASES["user fluid velocity, duct"], duct="300, 200 mm")
    assert dravik.solve(**typed).as_dict() == a.as_dict()


def test_arrays_broadcast_against_arrays_and_scalars():
    lengths = np.array([10.0, 100.0, 1000.0])[:, None]
    flows = np.array([0.002, 0.005])
    base = dict(CASES["water volume flow, catalogue pipe"])
    many = dravik.solve_many(**{**base, "length": lengths, "volume_flow": flows})
    assert many["pressure_drop"].shape == (3, 2)
    for i in range(3):
        for j in range(2):
            one = dravik.solve(**{**base, "length": float(lengths[i, 0]),
                                  "volume_flow": float(flows[j])})
            assert many["pressure_drop"][i, j] == one.pressure_drop
            assert many["reynolds"][i, j] == one.reynolds
            assert many["regime"][i, j] == one.regime


def test_texts_with_units_in_an_array_are_the_numbers_in_si():
    base = dict(CASES["water volume flow, catalogue pipe"])
    texts = dravik.solve_many(**dict(base, volume_flow=np.array(["2 L/s", "18 m3/h", ""]),
                                     length=np.array(["100 m", "250 ft", "1 m"])))
    numbers = dravik.solve_many(**dict(base, volume_flow=np.array([0.002, 0.005, np.nan]),
                                       length=np.array([100.0, 250 * 0.3048, 1.0])))
    for name in NUMBERS + ["status"]:
        assert np.array_equal(texts[name], numbers[name], equal_nan=True), name
    assert texts["status"][2] == -1 and "no given quantity" in texts["message"][2]


def test_text_arrays_and_nan_blanks_mix_fluids_and_input_modes():
    fluids = np.array(["Water", "Sea water", "Ethanol", "Water"])
    flow = np.array([0.004, np.nan, 0.004, np.nan])
    drop = np.array([np.nan, 30000.0, np.nan, 30000.0])
    base = dict(length=80.0, pipe="2 in Sch 40", material="CS", temperature=300.0)
    many = dravik.solve_many(**base, fluid=fluids, volume_flow=flow, pressure_drop=drop)
    for i in range(4):
        given = (dict(volume_flow=flow[i]) if not np.isnan(flow[i])
                 else dict(pressure_drop=drop[i]))
        one = dravik.solve(**base, fluid=str(fluids[i]), **given)
        same_numbers(one.as_dict(), solve_row(many, i))
        assert many["fluid_name"][i] == one.fluid_name


CONDUITS = {
    "round pipe": lambda r, n: dict(diameter=r.uniform(0.005, 0.5, n)),
    "duct": lambda r, n: dict(duct=(r.uniform(0.05, 1.0, n), r.uniform(0.05, 1.0, n))),
    "annulus": lambda r, n: dict(annulus=(r.uniform(0.1, 0.3, n), r.uniform(0.0, 0.12, n))),
    "part-full pipe": lambda r, n: dict(part_full=(r.uniform(0.1, 1.0, n),
                                                   r.uniform(0.0, 1.1, n))),
    "trough": lambda r, n: dict(trough=(r.uniform(0.1, 2.0, n), r.uniform(0.05, 1.0, n),
                                        r.uniform(10.0, 90.0, n))),
    "hydraulic diameter": lambda r, n: dict(hydraulic_diameter=r.uniform(0.01, 0.3, n),
                                            flow_area=r.uniform(1e-4, 0.1, n)),
}


@pytest.mark.parametrize("conduit", CONDUITS)
def test_every_number_of_an_array_row_is_read_as_in_one_case(conduit):
    n = 48
    rng = np.random.default_rng(len(conduit))
    mode = rng.integers(0, 4, n)
    kw = dict(CONDUITS[conduit](rng, n),
              length=rng.uniform(-50.0, 300.0, n), roughness=10 ** rng.uniform(-6, -2.5, n),
              density=rng.uniform(-10.0, 1500.0, n), viscosity=10 ** rng.uniform(-5, -1, n),
              k=rng.uniform(-0.5, 20.0, n), temperature=rng.uniform(250.0, 400.0, n),
              pressure=rng.uniform(5e4, 5e6, n))
    for m, name in enumerate(("volume_flow", "mass_flow", "velocity", "pressure_drop")):
        kw[name] = np.where(mode == m, rng.uniform(1e-3, 5e3, n), np.nan)
    kw["length"][3] = np.inf  # refused by the reader, with its message
    many = dravik.solve_many(**kw)
    statuses = set()
    for i in range(n):
        row = {}
        for key, value in kw.items():
            if isinstance(value, tuple):
                row[key] = tuple(float(v[i]) for v in value)
            elif not np.isnan(value[i]):
                row[key] = float(value[i])
        try:
            one = dravik.solve(**row).as_dict()
            statuses.add(0)
        except dravik.CalculationError as e:
            statuses.add(e.status)
            assert (many["status"][i], many["message"][i]) == (e.status, e.message)
            continue
        same_numbers(one, solve_row(many, i))
        assert many["status"][i] == one["status"]
    assert 0 in statuses and -1 in statuses and len(statuses) > 2


def test_empty_and_zero_dimensional_arrays():
    base = CASES["water volume flow, catalogue pipe"]
    empty = dravik.solve_many(**dict(base, length=np.zeros((0, 3))))
    assert empty["pressure_drop"].shape == empty["status"].shape == (0, 3)
    zero = dravik.solve_many(**dict(base, length=np.array(100.0)))
    assert zero["pressure_drop"].shape == ()
    assert zero["pressure_drop"] == dravik.solve(**base).pressure_drop


def test_arrays_that_do_not_broadcast_are_refused():
    with pytest.raises(ValueError, match="broadcast"):
        dravik.solve_many(**dict(CASES["water volume flow, catalogue pipe"],
                                 length=np.ones(3), volume_flow=np.ones(4) * 1e-3))


def test_unknown_keywords_are_type_errors():
    with pytest.raises(TypeError, match="lenght"):
        dravik.solve(lenght=1.0)
    with pytest.raises(TypeError, match="lenght"):
        dravik.solve_many(lenght=np.ones(2))
    with pytest.raises(TypeError):
        dravik.solve(length=[1.0, 2.0], pipe="2 in Sch 40", volume_flow=0.001)


# ---------------------------------------------------------------------------
# failures


@pytest.mark.parametrize("change, status, words", [
    (dict(length=-1.0), -1001, "length is negative"),
    (dict(k=-1.0), -1007, ""),
    (dict(volume_flow="5 furlong"), -1, "unknown unit \"furlong\""),
    (dict(pipe="no such pipe"), -1, "unknown pipe"),
    (dict(fluid="Watr"), -1, "did you mean \"Water\""),
    (dict(volume_flow=None, velocity=None), -1, "no given quantity"),
    (dict(velocity=2.0), -1, "two given quantities"),
    (dict(length=float("inf")), -1, "length"),
])
def test_a_failed_case_raises_while_solve_many_gives_its_status(change, status, words):
    kw = {k: v for k, v in {**CASES["water volume flow, catalogue pipe"], **change}.items()
          if v is not None}
    with pytest.raises(dravik.CalculationError) as raised:
        dravik.solve(**kw)
    assert raised.value.status == status
    assert words in raised.value.message
    assert str(raised.value) == raised.value.message
    assert isinstance(raised.value, ValueError)

    # The same case between two good ones: only its own row fails.
    good = CASES["water volume flow, catalogue pipe"]
    many = dravik.solve_many(**table_keywords([good, kw, good]))
    assert list(many["status"]) == [0, status, 0]
    assert many["message"][1] == raised.value.message
    assert all(np.isnan(many[name][1]) for name in NUMBERS)
    same_numbers(solve_row(many, 0), dravik.solve(**good).as_dict())
    assert many["message"][0] == ""


def test_nan_is_refused_in_one_case_and_a_blank_in_an_array():
    kw = dict(CASES["water volume flow, catalogue pipe"], length=float("nan"))
    with pytest.raises(dravik.CalculationError) as raised:
        dravik.solve(**kw)
    assert raised.value.status == -1032 and raised.value.message == "length is not a number (NaN)"
    many = dravik.solve_many(**dict(kw, length=np.array([np.nan, 100.0])))
    blank = {k: v for k, v in kw.items() if k != "length"}
    with pytest.raises(dravik.CalculationError) as zero:
        dravik.solve(**blank)
    assert many["status"][0] == zero.value.status == -1001
    assert many["message"][0] == zero.value.message == "length is missing"
    assert many["status"][1] == 0


def test_the_programs_message_of_a_calculation_error():
    with pytest.raises(dravik.CalculationError) as raised:
        dravik.solve(**dict(CASES["water volume flow, catalogue pipe"], length=0.0))
    # One sentence naming the input, without the desktop's dialog framing.
    assert raised.value.message == "length is zero"


# ---------------------------------------------------------------------------
# threads


def random_cases(n, seed):
    rng = np.random.default_rng(seed)
    mode = rng.integers(0, 4, n)
    value = [rng.uniform(1e-4, 2e-2, n), rng.uniform(0.1, 20.0, n),
             rng.uniform(0.05, 6.0, n), rng.uniform(100.0, 2e5, n)]
    names = ["volume_flow", "mass_flow", "velocity", "pressure_drop"]
    kw = {names[m]: np.where(mode == m, value[m], np.nan) for m in range(4)}
    kw["length"] = rng.uniform(-5.0, 500.0, n)  # a few refused lengths
    kw["pipe"] = rng.choice(np.array([p for p, _ in dravik.pipes()[:40]]), n)
    kw["fluid"] = rng.choice(np.array(["Water", "Air", "Methanol", "Diesel fuel",
                                       "Propane {sl}", "Steam"]), n)
    kw["temperature"] = rng.uniform(250.0, 450.0, n)
    kw["pressure"] = rng.uniform(5e4, 3e6, n)
    kw["material"] = "CS"
    kw["k"] = rng.uniform(0.0, 10.0, n)
    return kw


def test_one_thread_and_all_cores_give_identical_arrays():
    kw = random_cases(6000, 7)
    one = dravik.solve_many(threads=1, **kw)
    for threads in (None, 0, 3):
        other = dravik.solve_many(threads=threads, **kw)
        assert other.keys() == one.keys()
        for name in one:
            if one[name].dtype == object:
                assert list(one[name]) == list(other[name]), name
            else:
                assert np.array_equal(one[name], other[name], equal_nan=True), name
    assert (one["status"] < 0).any() and (one["status"] == 0).any()
    # Spot checks against single calls.
    for i in range(0, 6000, 997):
        row = {k: (v[i].item() if isinstance(v[i], np.generic) else v[i])
               for k, v in kw.items() if not isinstance(v, str)}
        row = {k: v for k, v in row.items()
               if not (isinstance(v, float) and math.isnan(v))}
        row["material"] = "CS"
        try:
            same_numbers(dravik.solve(**row).as_dict(), solve_row(one, i))
        except dravik.CalculationError as e:
            assert e.status == one["status"][i] and e.message == one["message"][i]


def test_threads_must_not_be_negative():
    with pytest.raises(ValueError):
        dravik.solve_many(threads=-1, **CASES["water volume flow, catalogue pipe"])


# ---------------------------------------------------------------------------
# fluids


def test_fluid_density_over_an_array_equals_scalar_calls():
    water = dravik.Fluid("Water")
    T = np.linspace(270.0, 400.0, 27)  # below, inside and above the range
    P = np.array([1e5, 5e5, 2.5e6])[:, None]
    rho = water.density(T, P)
    mu = water.viscosity(T, P)
    assert rho.shape == mu.shape == (3, 27)
    for i in range(3):
        for j in range(27):
            assert rho[i, j] == water.density(T[j], P[i, 0])
            assert mu[i, j] == water.viscosity(T[j], P[i, 0])
    assert water.density("20 degC", "1 bar") == water.density(293.15, 1e5)


def test_fluid_evaluation_is_the_calculators():
    case = CASES["water volume flow, catalogue pipe"]
    r = dravik.solve(**case)
    water = dravik.Fluid("Water")
    assert water.density(r.temperature, r.pressure) == r.density
    assert water.viscosity(r.temperature, r.pressure) == r.viscosity
    hot = dravik.solve(**CASES["hot water outside the range"])
    e = water.evaluate("220 degC")
    assert e["status"] == 2100 and e["temperature"] == hot.temperature == 474.0
    assert hot.status == 3000 and hot.range_reset == "T" and hot.given_temperature == 493.15
    assert e["density"] == hot.density


def test_water_at_20_degC_against_iapws():
    # IAPWS-95 at 293.15 K, 0.101325 MPa: 998.21 kg/m3; IAPWS 2008
    # viscosity: 1.0016 mPa s. The record's polynomials hold to a few 0.1 %.
    water = dravik.Fluid("Water")
    assert water.density("20 degC") == pytest.approx(998.21, rel=2e-3)
    assert water.viscosity("20 degC") == pytest.approx(1.0016e-3, rel=1e-2)


def test_fluid_records_show_method_range_and_source():
    names = [f.name for f in dravik.fluids()]
    assert "Water" in names and len(names) == len(dravik.fluids())
    water = dravik.Fluid("water")
    assert water.name == "Water" and water.state == "liquid"
    assert water.temperature_range == (273.0, 474.0)  # 0 and 200 degC both inside
    assert water.pressure_range[0] <= 1e5 < 101325.0 < water.pressure_range[1]  # 1 bar inside
    assert water.source and water.density_method_name and water.viscosity_method_name
    assert len(water.density_constants) == 5
    assert dravik.Fluid("#%d" % water.record).name == "Water"
    assert dravik.Fluid("Propane {sl}").state == "saturated liquid"
    assert "Water" in repr(water)
    with pytest.raises(ValueError, match="did you mean"):
        dravik.Fluid("Watr")


def test_a_refused_property_point_raises_or_gives_nan():
    air = dravik.Fluid("Air")
    e = air.evaluate(np.array([300.0, 300.0]), np.array([1e5, -1.0]))
    assert e["status"][0] >= 0
    if e["status"][1] < 0:
        assert np.isnan(e["density"][1])
        with pytest.raises(dravik.CalculationError) as raised:
            air.density(300.0, -1.0)
        assert raised.value.status == e["status"][1]
    with pytest.raises(ValueError, match="unknown unit"):
        air.density("300 furlong")


# ---------------------------------------------------------------------------
# friction factor, catalogue, sweep, report


def test_friction_factor_laminar_and_against_colebrook():
    fluids = pytest.importorskip("fluids")
    assert dravik.friction_factor(1000.0, 1e-4) == 16.0 / 1000.0
    re = np.array([5e3, 2e4, 1e5, 1e6, 1e7])
    for rr in (1e-6, 1e-4, 1e-3, 1e-2):
        f = dravik.friction_factor(re, rr, average=False)
        # Colebrook-White solved exactly (Clamond); Darcy = 4 x Fanning.
        ref = np.array([fluids.friction.Clamond(x, rr) / 4 for x in re])
        assert f == pytest.approx(ref, rel=1.5e-2)


def test_friction_factor_is_the_solvers():
    r = dravik.solve(**CASES["water volume flow, catalogue pipe"])
    # Roughness and diameter are catalogue values in single precision; float32
    # gives back the solver's own.
    e_over_d = float(np.float32(r.roughness)) / float(np.float32(r.diameter))
    assert dravik.friction_factor(r.reynolds, e_over_d) == pytest.approx(r.fanning, rel=1e-12)


def test_pipes_and_materials_of_the_catalogue():
    pipes = dravik.pipes()
    d = dict(pipes)["2 in Sch 40"]
    assert d == pytest.approx(0.05248, rel=1e-6)
    assert dravik.solve(**CASES["water volume flow, catalogue pipe"]).diameter == d
    assert set(dravik.materials()) >= {"CS", "CI", "DT", "GI", "CM"}


def test_a_system_curve_is_the_cases_it_sweeps():
    base = {k: v for k, v in CASES["water volume flow, catalogue pipe"].items()
            if k != "volume_flow"}
    curve = dravik.sweep("volume_flow=1..20 L/s", steps=12, **base)
    assert curve["sweep_variable"] == "volume_flow"
    q = curve["sweep_values"]
    assert q[0] == 0.001 and q[-1] == 0.02 and len(q) == 12
    assert np.all(np.diff(curve["pressure_drop"]) > 0)
    many = dravik.solve_many(volume_flow=q, **base)
    assert np.array_equal(curve["pressure_drop"], many["pressure_drop"])
    logs = dravik.sweep("length=1..1000 m", steps=4, log=True,
                        **CASES["water volume flow, catalogue pipe"])
    assert logs["sweep_values"] == pytest.approx([1, 10, 100, 1000], rel=1e-12)
    with pytest.raises(dravik.CalculationError):
        dravik.sweep("colour=1..2", **base)


def test_report_is_a_page_of_the_case():
    html = dravik.report(units={"volume_flow": "L/s", "pressure": "kPa"},
                         **CASES["water volume flow, catalogue pipe"])
    assert html.startswith("<!DOCTYPE html>")
    assert "Water" in html and "L/s" in html and "2 in Sch 40" in html
    assert dravik.report(units="L/s, kPa", **CASES["water volume flow, catalogue pipe"]) == html
    with pytest.raises(ValueError):
        dravik.report(units={"volume_flow": "furlong/s"},
                      **CASES["water volume flow, catalogue pipe"])
    refused = dravik.report(**dict(CASES["water volume flow, catalogue pipe"], length=0.0))
    assert "1001" in refused
    with pytest.raises(dravik.CalculationError):
        dravik.report(length=1.0)


def test_result_object():
    r = dravik.solve(**CASES["air pressure drop, gas line"])
    d = r.as_dict()
    for name in NUMBERS + TEXTS + ["status", "warnings"]:
        assert getattr(r, name) == d[name]
    text = repr(r)
    assert "pressure_drop=5000 Pa" in text and "regime=" in text
    # The density passed through single precision: float32 gives back the
    # calculator's own value exactly.
    assert r.mass_flow == pytest.approx(r.volume_flow * float(np.float32(r.density)), rel=1e-15)


# ---------------------------------------------------------------------------
# the module as users meet it


README_LINE = ("import dravik; print(dravik.solve(length='100 m', pipe='2 in Sch 40', "
               "material='CS', fluid='Water', temperature='20 degC', "
               "volume_flow='5 L/s', k=0))")


def run_python(code, cwd, path):
    env = dict(os.environ, PYTHONPATH=str(path), PYTHONDONTWRITEBYTECODE="1")
    return subprocess.run([sys.executable, "-c", code], capture_output=True, text=True,
                          cwd=cwd, env=env, timeout=60)


def test_the_readme_line_runs_from_the_build_tree(tmp_path):
    readme = (SOURCE_DIR / "README.md").read_text(encoding="utf-8")
    assert README_LINE in readme
    done = run_python(README_LINE, tmp_path, MODULE_DIR)
    assert done.returncode == 0, done.stderr
    assert "regime='Turbulent'" in done.stdout
    assert "volume_flow=0.005 m3/s" in done.stdout


def test_the_readme_session_runs(tmp_path):
    readme = (SOURCE_DIR / "README.md").read_text(encoding="utf-8")
    section = readme[readme.index("## Python: `import dravik`"):]
    code = section[section.index("```python\n") + 10:section.index("\n```\n")]
    (tmp_path / "lines.csv").write_text(
        "name,length_m,pipe,flow_lps\nP-101,120,2 in Sch 40,4.5\n"
        "P-102,35.5,3 in Sch 40,12\nP-103,80,no such pipe,1\n", encoding="utf-8")
    done = run_python(code, tmp_path, MODULE_DIR)
    assert done.returncode == 0, done.stderr
    out = done.stdout.splitlines()
    assert out[0] == "-1001 length is zero"
    first = dravik.solve(length=120.0, pipe="2 in Sch 40", material="CS", fluid="Water",
                         temperature="15 degC", volume_flow=4.5 / 1000.0)
    assert "P-101 %r kPa %s" % (first.pressure_drop / 1e3, first.regime) in out
    assert any(line.startswith("P-103 unknown pipe") for line in out)


def test_the_working_folders_settings_come_first(tmp_path):
    _, shipped_db = dravik.data_files()
    (tmp_path / "DRAVIK.INI").write_text(
        "[OPTIONS]\nFLUIDB=%s\n[PIPES]\nPipe1=Test pipe,0.125\n" % shipped_db,
        encoding="latin-1")
    done = run_python("import dravik, os; print(dravik.pipes()); "
                      "print(os.path.abspath(dravik.data_files()[0]))", tmp_path, MODULE_DIR)
    assert done.returncode == 0, done.stderr
    pipes, settings = done.stdout.splitlines()
    assert pipes == "[('Test pipe', 0.125)]"
    assert settings == str(tmp_path / "DRAVIK.INI")


def test_a_comma_decimal_locale_changes_nothing(tmp_path):
    code = ("import locale, sys\n"
            "try:\n    locale.setlocale(locale.LC_ALL, 'de_DE.UTF-8')\n"
            "except locale.Error:\n    sys.exit(77)\n" + README_LINE.replace("print(", "print(repr(") + ")")
    here = run_python(README_LINE.replace("print(", "print(repr(") + ")", tmp_path, MODULE_DIR)
    there = run_python(code, tmp_path, MODULE_DIR)
    if there.returncode == 77:
        pytest.skip("no de_DE.UTF-8 locale")
    assert there.returncode == 0, there.stderr
    assert there.stdout == here.stdout


def test_load_names_other_files_and_keeps_the_old_on_failure(tmp_path):
    before = dravik.data_files()
    with pytest.raises(ValueError):
        dravik.load(str(tmp_path / "missing.ini"))
    assert dravik.data_files() == before
    assert dravik.load(*before) == before


@pytest.mark.skipif(not BINARY_DIR or shutil.which("cmake") is None,
                    reason="needs the build tree and cmake")
def test_the_installed_module_finds_the_shipped_files(tmp_path):
    prefix = tmp_path / "usr"
    done = subprocess.run(["cmake", "--install", BINARY_DIR, "--prefix", str(prefix),
                           "--component", "python"], capture_output=True, text=True,
                          timeout=120)
    assert done.returncode == 0, done.stderr
    site = prefix / "lib" / "python3" / "dist-packages"
    assert (site / "dravik.pyi").exists()
    # The program's package puts the settings template and the database here.
    share = prefix / "share" / "dravik"
    share.mkdir(parents=True)
    ini, db = dravik.data_files()
    shutil.copy(ini, share / "DRAVIK.INI")
    shutil.copy(db, share / "DVFLUDB0.DAT")
    work = tmp_path / "work"
    work.mkdir()
    done = run_python(README_LINE + "; print(dravik.__file__, dravik.data_files())",
                      work, site)
    assert done.returncode == 0, done.stderr
    assert "regime='Turbulent'" in done.stdout
    assert str(site) in done.stdout and str(share) in done.stdout


def test_the_stub_names_everything_the_module_has():
    stub = ast.parse((MODULE_DIR / "dravik.pyi").read_text(encoding="utf-8"))
    names = {node.name for node in stub.body
             if isinstance(node, (ast.FunctionDef, ast.ClassDef))}
    names |= {t.id for node in stub.body if isinstance(node, ast.AnnAssign)
              for t in [node.target] if isinstance(t, ast.Name)}
    public = {n for n in dir(dravik) if not n.startswith("_")} | {"__version__"}
    assert public <= names | {"Value"}, public - names
    classes = {node.name: {m.name for m in node.body if isinstance(m, ast.FunctionDef)}
               for node in stub.body if isinstance(node, ast.ClassDef)}
    for cls in ("Result", "Fluid"):
        members = {n for n in dir(getattr(dravik, cls)) if not n.startswith("_")}
        assert members <= classes[cls], members - classes[cls]


def test_everything_public_has_a_docstring():
    assert dravik.__doc__
    for name in dir(dravik):
        if name.startswith("_"):
            continue
        obj = getattr(dravik, name)
        if callable(obj):
            assert obj.__doc__, name
    for cls in (dravik.Result, dravik.Fluid):
        for name in dir(cls):
            if not name.startswith("_"):
                assert getattr(cls, name).__doc__, (cls.__name__, name)
