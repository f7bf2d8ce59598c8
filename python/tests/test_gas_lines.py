"""Gas lines solved as compressible flow and the phase always checked: the
seen cases through the module and the command line, with their verdicts,
statuses and fields."""

import json
import math
import os
import subprocess

import pytest

import dravik

CLI = os.environ.get("DRAVIK_CLI", "")

AIR_LINE = dict(length="100 m", diameter="50 mm", roughness="0.045 mm", fluid="Air",
                temperature="20 degC")

# name: (inputs, status, compressibility, phase, compressibility ratio or None)
SEEN = {
    # Air's range starts at 10 kPa: 5 kPa given, 3 kPa lost is 60 % of it.
    "air 5 kPa, 3 kPa lost": (dict(AIR_LINE, pressure="0.05 bar", pressure_drop="0.03 bar"),
                              3001, "use_compressible", "clear", 0.6),
    # Air's range ends at 20 bar: 8 bar lost of 30 bar given is 26.7 %.
    "air 30 bar, 8 bar lost": (dict(AIR_LINE, pressure="30 bar", pressure_drop="8 bar"),
                               3001, "use_compressible", "clear", 8 / 30),
    "air 5 bar, 0.1 % lost": (dict(AIR_LINE, pressure="5 bar", pressure_drop="0.005 bar"),
                              0, "fine", "clear", 0.001),
    # A short fast line past its choking limit (whose incompressible answer
    # still ends above zero: 2 bar lost).
    "air 5 bar, 250 m/s in 5 m of 100 mm": (
        dict(length="5 m", diameter="100 mm", roughness="0.15 mm", k=0, fluid="Air",
             temperature="20 degC", pressure="5 bar", velocity="250 m/s"),
        -1040, None, None, None),
    # The water there is liquid: the steam record's answer is not one.
    "steam at 330 K and 500 kPa": (dict(length="100 m", diameter="50 mm", roughness="0.045 mm",
                                        fluid="Steam 0.1-10 bar", temperature="330 K",
                                        pressure="500 kPa", mass_flow="0.1 kg/s"),
                                   3011, "fine", "would_condense", None),
    # Water at 150 degC boils below 476 kPa.
    "water at 150 degC and 2 bar": (dict(length="100 m", diameter="50 mm",
                                         roughness="0.045 mm", fluid="Water",
                                         temperature="150 degC", pressure="2 bar",
                                         velocity="1 m/s"),
                                    3010, None, "would_boil", None),
    "water at 150 degC and 10 bar": (dict(length="100 m", diameter="50 mm",
                                          roughness="0.045 mm", fluid="Water",
                                          temperature="150 degC", pressure="10 bar",
                                          velocity="1 m/s"),
                                     0, None, "clear", None),
}


def module_record(kw):
    try:
        r = dravik.solve(**kw)
    except dravik.CalculationError as e:
        # A refused case raises; its status and message are the exception's.
        return e.status, {"message": e.message}
    return r.status, r.as_dict()


def cli_record(kw):
    ini, db = dravik.data_files()
    args = [CLI, "--ini", ini, "--db", db, "solve", "--json"]
    for key, value in kw.items():
        args += ["--" + key.replace("_", "-"), value if isinstance(value, str) else repr(value)]
    done = subprocess.run(args, capture_output=True, text=True, timeout=60)
    record = json.loads(done.stdout)
    assert (done.returncode == 0) == (record["status"] >= 0), done.stderr
    return record["status"], record


@pytest.mark.parametrize("name", SEEN)
@pytest.mark.parametrize("front", ["module", "cli"])
def test_seen_cases(name, front):
    if front == "cli" and not (CLI and os.access(CLI, os.X_OK)):
        pytest.skip("the command-line program is not in this build")
    kw, status, verdict, phase, ratio = SEEN[name]
    got, rec = (module_record if front == "module" else cli_record)(kw)
    assert got == status, rec["message"]
    if status >= 0:
        assert rec["compressibility"] == verdict
        assert rec["phase"] == phase
    if ratio is not None:
        assert rec["compressibility_ratio"] == pytest.approx(ratio, rel=1e-9)
    if status == -1040:
        assert rec["message"].startswith(
            "choked: the flow cannot pass this line at these pressures (largest mass flow ")
        if front == "cli":
            assert rec["choked_mass_flow"] > 0


def test_a_line_whose_incompressible_answer_ends_below_zero_keeps_that_status():
    kw = dict(length="20 m", diameter="100 mm", roughness="0.15 mm", k=0, fluid="Air",
              temperature="20 degC", pressure="5 bar", velocity="250 m/s")
    with pytest.raises(dravik.CalculationError) as e:
        dravik.solve(**kw)
    assert e.value.status == -1033


def test_compressible_results_beside_the_incompressible_answer():
    # A short fast air line: without the acceleration of the gas the
    # incompressible drop is far short of the compressible one.
    r = dravik.solve(length="20 m", diameter="100 mm", roughness="0.15 mm", k=0, fluid="Air",
                     temperature="20 degC", pressure="5 bar", mass_flow="4 kg/s")
    assert r.status == 0
    assert r.as_dict()["compressibility"] == "use_compressible"
    assert r.pressure_drop_compressible > 1.1 * r.pressure_drop
    assert r.outlet_pressure_compressible == pytest.approx(5e5 - r.pressure_drop_compressible)
    assert r.outlet_velocity_compressible > r.velocity
    assert r.mass_flow_compressible == pytest.approx(4.0)
    assert r.choked_mass_flow > 4.0
    # A liquid carries no compressible answer.
    w = dravik.solve(length="100 m", diameter="50 mm", roughness="0.045 mm", fluid="Water",
                     temperature="20 degC", pressure="2 bar", velocity="1 m/s")
    assert w.as_dict()["compressibility"] is None
    assert math.isnan(w.pressure_drop_compressible)
    assert w.as_dict()["phase"] == "clear"
    assert w.saturation_pressure == pytest.approx(2339.2, rel=1e-3)  # IAPWS-95 at 20 degC


def test_line_list_carries_the_phase_and_the_compressible_columns(tmp_path):
    if not (CLI and os.access(CLI, os.X_OK)):
        pytest.skip("the command-line program is not in this build")
    import csv
    import io
    (tmp_path / "lines.csv").write_text(
        "length,diameter,roughness,k,fluid,temperature,pressure,mass_flow,velocity\n"
        "20 m,100 mm,0.15 mm,0,Air,20 degC,5 bar,4 kg/s,\n"
        "100 m,50 mm,0.045 mm,0,Water,150 degC,2 bar,,1 m/s\n", encoding="utf-8")
    ini, db = dravik.data_files()
    done = subprocess.run([CLI, "--ini", ini, "--db", db, "batch", "lines.csv", "-o", "-"],
                          capture_output=True, text=True, cwd=tmp_path, timeout=60)
    assert done.returncode in (0, 1), done.stderr
    rows = list(csv.DictReader(io.StringIO(done.stdout)))
    assert len(rows) == 2
    air, water = rows

    def column(row, name):
        return next(v for k, v in row.items() if k == name or k.startswith(name + " ["))

    r = dravik.solve(length="20 m", diameter="100 mm", roughness="0.15 mm", k=0, fluid="Air",
                     temperature="20 degC", pressure="5 bar", mass_flow="4 kg/s")
    assert column(air, "phase") == "clear"
    assert float(column(air, "out_pressure_drop_compressible")) == pytest.approx(
        r.pressure_drop_compressible, rel=1e-5)
    assert float(column(air, "choked_mass_flow")) == pytest.approx(r.choked_mass_flow, rel=1e-5)
    assert column(water, "phase") == "would_boil"
    assert column(water, "out_pressure_drop_compressible") == ""
    assert column(water, "status") == "3010"


def test_a_pickled_result_keeps_the_phase_and_the_compressible_solution():
    import pickle
    r = dravik.solve(length="20 m", diameter="100 mm", roughness="0.15 mm", k=0, fluid="Air",
                     temperature="20 degC", pressure="5 bar", mass_flow="4 kg/s")
    back = pickle.loads(pickle.dumps(r))
    for name in ("pressure_drop_compressible", "outlet_pressure_compressible",
                 "choked_mass_flow", "mass_flow_compressible"):
        assert getattr(back, name) == getattr(r, name), name
    assert back.as_dict()["phase"] == "clear"
    assert back.as_dict()["compressibility"] == "use_compressible"
