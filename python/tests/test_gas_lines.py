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


# Fanno flow of an ideal gas, written out: the friction parameter 4fL*/D
# from a Mach number to the choking point, and the pressure and temperature
# over their values there.
def fanno_length(M, k):
    return ((1 - M * M) / (k * M * M)
            + (k + 1) / (2 * k) * math.log((k + 1) * M * M / (2 + (k - 1) * M * M)))


def fanno_pressure(M, k):
    return math.sqrt((k + 1) / (2 + (k - 1) * M * M)) / M


def fanno_temperature(M, k):
    return (k + 1) / (2 + (k - 1) * M * M)


def test_fanno_relations_match_the_published_table():
    # Fanno-flow table for k = 1.4 at M = 0.5 (e.g. Anderson, Modern
    # Compressible Flow, table A.4): 4fL*/D 1.0691, p/p* 2.1381, T/T* 1.1429.
    assert fanno_length(0.5, 1.4) == pytest.approx(1.0691, abs=1e-4)
    assert fanno_pressure(0.5, 1.4) == pytest.approx(2.1381, abs=1e-4)
    assert fanno_temperature(0.5, 1.4) == pytest.approx(1.1429, abs=1e-4)


@pytest.mark.parametrize("ratio", [None, 1.4, 1.3])
def test_adiabatic_gas_line_is_fanno_flow(ratio):
    case = dict(length=30.0, pipe="2 in Sch 40", material="CS", fluid="Air",
                temperature="20 degC", pressure="5 bar", velocity=40.0, k=0)
    extra = {} if ratio is None else {"heat_capacity_ratio": ratio}
    r = dravik.solve(adiabatic=True, **case, **extra).as_dict()
    k = 1.4 if ratio is None else ratio
    assert r["compressible_model"] == "adiabatic"
    assert dravik.solve(adiabatic=True, **case, **extra).compressible_model == "adiabatic"
    assert dravik.solve(**case).as_dict()["compressible_model"] == "isothermal"
    p1, rho1, v1, T1 = r["pressure"], r["density"], r["velocity"], r["temperature"]
    gas = p1 / (rho1 * T1)  # the gas constant of the inlet state
    p2 = r["outlet_pressure_compressible"]
    rho2, v2 = r["outlet_density_compressible"], r["outlet_velocity_compressible"]
    T2 = p2 / (rho2 * gas)
    M1 = v1 / math.sqrt(k * gas * T1)
    M2 = v2 / math.sqrt(k * gas * T2)
    # The mass flow is kept and the line's friction spans the two Mach numbers.
    assert rho2 * v2 == pytest.approx(rho1 * v1, rel=1e-6)
    fL_D = 4 * r["fanning"] * case["length"] / r["diameter"]
    assert fanno_length(M1, k) - fanno_length(M2, k) == pytest.approx(fL_D, rel=0.01)
    assert p2 / p1 == pytest.approx(fanno_pressure(M2, k) / fanno_pressure(M1, k), rel=1e-4)
    assert T2 / T1 == pytest.approx(fanno_temperature(M2, k) / fanno_temperature(M1, k),
                                    rel=1e-4)
    assert T2 < T1  # the gas cools as it speeds up, unlike the isothermal line


def test_adiabatic_keywords_are_checked():
    case = dict(length=30.0, pipe="2 in Sch 40", material="CS", fluid="Air", velocity=40.0)
    with pytest.raises(ValueError, match="heat_capacity_ratio"):
        dravik.solve(heat_capacity_ratio=1.3, **case)
    with pytest.raises(ValueError, match="heat_capacity_ratio"):
        dravik.solve(adiabatic=True, heat_capacity_ratio=0.9, **case)
    many = dravik.solve_many(adiabatic=True, **dict(case, velocity=[40.0, 20.0]))
    single = dravik.solve(adiabatic=True, **dict(case, velocity=20.0))
    assert many["status"][1] == 0
    assert many["pressure_drop_compressible"][1] == \
        single.as_dict()["pressure_drop_compressible"]
    isothermal = dravik.solve(**dict(case, velocity=20.0)).as_dict()
    assert many["pressure_drop_compressible"][1] != isothermal["pressure_drop_compressible"]


def test_command_line_adiabatic_option_in_solve_batch_and_sweep(tmp_path):
    if not (CLI and os.access(CLI, os.X_OK)):
        pytest.skip("the command-line program is not in this build")
    ini, db = dravik.data_files()
    case = ["--length", "30m", "--pipe", "2 in Sch 40", "--material", "CS", "--fluid", "Air",
            "--temperature", "20degC", "--pressure", "5bar", "--k", "0"]
    module = {ratio: dravik.solve(length=30.0, pipe="2 in Sch 40", material="CS", fluid="Air",
                                  temperature="20 degC", pressure="5 bar", k=0, velocity=40.0,
                                  adiabatic=True, heat_capacity_ratio=ratio).as_dict()
              for ratio in (1.4, 1.3)}

    def run(*args):
        done = subprocess.run([CLI, "--ini", ini, "--db", db, *args], capture_output=True,
                              text=True, cwd=tmp_path, timeout=60)
        assert done.returncode == 0, done.stderr
        return [json.loads(line) for line in done.stdout.splitlines() if line.strip()]

    for tail, ratio in ((["--adiabatic"], 1.4), (["--adiabatic", "1.3"], 1.3)):
        (one,) = run("solve", "--json", *case, "--velocity", "40", *tail)
        assert one["compressible_model"] == "adiabatic"
        assert one["outlet_pressure_compressible"] == pytest.approx(
            module[ratio]["outlet_pressure_compressible"], rel=1e-12)
    (plain,) = run("solve", "--json", *case, "--velocity", "40")
    assert plain["compressible_model"] == "isothermal"

    (tmp_path / "lines.csv").write_text(
        "length,pipe,material,k,fluid,temperature,pressure,velocity\n"
        "30 m,2 in Sch 40,CS,0,Air,20 degC,5 bar,40 m/s\n", encoding="utf-8")
    (row,) = run("batch", "lines.csv", "--json", "--adiabatic", "1.3")
    assert row["compressible_model"] == "adiabatic"
    assert row["outlet_pressure_compressible"] == pytest.approx(
        module[1.3]["outlet_pressure_compressible"], rel=1e-12)

    points = run("sweep", "--json", *case, "--vary", "velocity=20..40", "--steps", "2",
                 "--adiabatic")
    assert [p["compressible_model"] for p in points] == ["adiabatic"] * 2
    assert points[-1]["outlet_pressure_compressible"] == pytest.approx(
        module[1.4]["outlet_pressure_compressible"], rel=1e-12)

    bad = subprocess.run([CLI, "--ini", ini, "--db", db, "solve", *case, "--velocity", "40",
                          "--adiabatic", "0.5"], capture_output=True, text=True, timeout=60)
    assert bad.returncode != 0 and "--adiabatic" in bad.stderr
