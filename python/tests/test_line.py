"""dravik.Line and dravik.fittings() against the command line (the same
core must give the same bits), python3-fluids (Darby's 3-K constants and
formula) and IAPWS-IF97 (python3-iapws) for the vapour pressure of water."""

import json
import math
import os
import pathlib
import subprocess

import numpy as np
import pytest

import dravik

CLI = os.environ.get("DRAVIK_CLI", "")

SEGMENTS = [
    dict(segment="suction", length=40, pipe="4 in Sch 40", material="CS",
         fittings="2 elbow-90-lr; 1 gate"),
    dict(segment="discharge", length="180 m", pipe="3 in Sch 40", material="CS",
         elevation=18, fittings="1 contraction; 9 elbow-90; 1 globe; 1 exit",
         fixed_loss="35kPa@12L/s"),
]


def water_line():
    return dravik.Line(SEGMENTS, fluid="Water", temperature="20 degC", pressure="6 bar")


def test_given_flow_adds_up_and_follows_the_sign_conventions():
    r = water_line().solve(volume_flow="12 L/s")
    seg = r["segments"]
    parts = seg["friction_loss"] + seg["fittings_loss"] + seg["fixed_loss"] + seg["static_head"]
    np.testing.assert_allclose(seg["pressure_drop"], parts, rtol=1e-12)
    assert r["pressure_drop"] == pytest.approx(parts.sum(), rel=1e-12)
    assert r["inlet_pressure"] == 6e5
    assert r["outlet_pressure"] == pytest.approx(6e5 - parts.sum(), rel=1e-12)
    np.testing.assert_allclose(r["boundary_pressure"][1:], seg["outlet_pressure"])
    rho = r["mass_flow"] / r["volume_flow"]
    assert seg["static_head"][1] == pytest.approx(rho * 9.80665 * 18, rel=1e-12)
    assert seg["static_head"][0] == 0
    assert seg["fixed_loss"][1] == pytest.approx(35000)
    # Fanning factors, Darcy = 4 x Fanning; Crane's f_T by hand:
    # 1/sqrt(f_T) = -2 log10(e / (3.7 D)).
    D, e = seg["diameter"], 4.572e-5
    ft = 1 / (-2 * np.log10(e / (3.7 * D))) ** 2
    np.testing.assert_allclose(seg["turbulent_darcy"], ft, rtol=2e-3)
    assert all(x == "Turbulent" for x in seg["regime"])
    assert (seg["fanning"] * 4 > seg["turbulent_darcy"]).all()


@pytest.mark.skipif(not CLI, reason="the command line is not built")
def test_module_and_command_line_give_the_same_numbers(tmp_path):
    text = water_line().text().replace(",1,,,,,0,1\n", ",0.012,,,,,0,1\n", 1)
    (tmp_path / "l.csv").write_text(text)
    out = subprocess.run([CLI, "line", "--json", "l.csv"], cwd=tmp_path, check=False,
                         capture_output=True, text=True)
    assert out.returncode == 0, out.stderr
    j = json.loads(out.stdout.splitlines()[0])
    r = water_line().solve(volume_flow=0.012)
    assert j["outlet_pressure"] == r["outlet_pressure"]
    for k in ("velocity", "reynolds", "fanning", "friction_loss", "fittings_loss",
              "fixed_loss", "static_head", "pressure_drop", "outlet_pressure"):
        assert [s[k] for s in j["segments"]] == list(r["segments"][k]), k


def test_given_pressures_reproduce_themselves():
    line = water_line()
    r = line.solve(inlet_pressure="6 bar", outlet_pressure="1.5 bar")
    assert r["solves"] < 30
    back = line.solve(volume_flow=r["volume_flow"])
    available = 6e5 - 1.5e5 - back["static_head"]
    assert back["outlet_pressure"] == pytest.approx(1.5e5, abs=1e-9 * available + 1e-6)
    with pytest.raises(dravik.CalculationError) as e:
        line.solve(inlet_pressure="6 bar", outlet_pressure="5 bar")  # below the 18 m rise
    assert "No flow reaches the outlet pressure" in str(e.value)


def test_three_k_fittings_match_python3_fluids():
    from fluids.fittings import Darby, Darby3K
    names = {
        "elbow-90-3k": "Elbow, 90°, threaded, standard, (r/D = 1)",
        "elbow-90-lr-3k": "Elbow, 90°, threaded, long radius, (r/D = 1.5)",
        "elbow-45-3k": "Elbow, 45°, threaded standard, (r/D = 1)",
        "elbow-45-lr-3k": "Elbow, 45°, long radius, (r/D = 1.5)",
        "return-180-3k": "Elbow, 180°, threaded, close-return bend, (r/D = 1)",
        "tee-run-3k": "Tee, Run-through, threaded, (r/D = 1)",
        "tee-branch-3k": "Tee, Through-branch, (as elbow), threaded, (r/D = 1)",
        "gate-3k": "Valve, Gate valve, standard, β = 1",
        "globe-3k": "Valve, Globe valve, standard, β = 1",
        "angle-3k": "Valve, Angle valve, 90°, full line size, β = 1",
        "ball-3k": "Valve, Ball valve, standard, β = 1",
        "plug-3k": "Valve, Plug valve, straight through",
        "check-swing-3k": "Valve, Swing check",
        "check-lift-3k": "Valve, Lift check",
    }
    library = {f["name"]: f for f in dravik.fittings()}
    for ours, theirs in names.items():
        assert library[ours]["method"] == "3k"
        assert tuple(library[ours]["constants"]) == pytest.approx(Darby[theirs]), ours
    # The formula, laminar and turbulent, in a 2 in pipe of 52.5 mm.
    for Re, mu in ((100.0, 1000 * 1.0 * 0.0525 / 100.0), (1e6, 1000 * 1.0 * 0.0525 / 1e6)):
        line = dravik.Line([dict(length=1, diameter=0.0525, roughness=4.6e-5,
                                 fittings="1 globe-3k")],
                           density=1000, viscosity=mu, pressure=5e5)
        r = line.solve(volume_flow=np.pi / 4 * 0.0525 ** 2)
        assert r["segments"]["reynolds"][0] == pytest.approx(Re, rel=1e-9)
        ref = Darby3K(NPS=0.0525 / 0.0254, Re=Re, K1=1500, Ki=1.7, Kd=3.6)
        assert r["segments"]["fittings_k"][0] == pytest.approx(ref, rel=1e-9)


def test_vapour_pressure_of_water_is_iapws_if97():
    iapws = pytest.importorskip("iapws")
    psat = iapws.IAPWS97(T=333.15, x=0).P * 1e6
    line = dravik.Line([dict(length=5, diameter=0.05, roughness=4.6e-5, elevation=9.0),
                        dict(length=5, diameter=0.05, roughness=4.6e-5, elevation=-9.0)],
                       fluid="Water", temperature="60 degC", pressure="1.05 bar")
    r = line.solve(volume_flow="0.1 L/s")
    assert r["vapour_pressure"] == pytest.approx(psat, rel=1e-6)
    below = [w for w in r["warnings"] if w["code"] == 3020]
    assert [w["where"] for w in below] == [1]
    assert r["boundary_pressure"][1] < psat < r["boundary_pressure"][2]
    # The user's own liquid without a vapour pressure has none known: None,
    # not a pressure of zero; given one, it is the one given.
    own = dict(density=998.2, viscosity=1.0016e-3, pressure="1.05 bar")
    segs = [dict(length=5, diameter=0.05, roughness=4.6e-5)]
    assert dravik.Line(segs, **own).solve(volume_flow="0.1 L/s")["vapour_pressure"] is None
    given = dravik.Line(segs, vapour_pressure="2.3392 kPa", **own)
    assert given.solve(volume_flow="0.1 L/s")["vapour_pressure"] == pytest.approx(2339.2)


def test_tables_and_refusals():
    pandas = pytest.importorskip("pandas")
    frame = pandas.DataFrame(SEGMENTS)
    a = dravik.Line(frame, fluid="Water", temperature="20 degC", pressure="6 bar")
    assert a.solve(volume_flow=0.012)["outlet_pressure"] == \
        water_line().solve(volume_flow=0.012)["outlet_pressure"]
    with pytest.raises(ValueError, match="segment 2: fittings: unknown fitting"):
        dravik.Line([SEGMENTS[0], dict(SEGMENTS[1], fittings="1 elbow-99")],
                    fluid="Water", pressure=6e5)
    with pytest.raises(ValueError, match="negative count"):
        dravik.Line([dict(SEGMENTS[0], fittings="-1 globe")], fluid="Water", pressure=6e5)
    with pytest.raises(TypeError):
        water_line().solve(volume_flow=0.01, mass_flow=10)
    for key in ("volume_flow", "mass_flow", "outlet_pressure", "inlet_pressure"):
        given = {key: math.nan} if key != "inlet_pressure" else {key: math.nan,
                                                                  "volume_flow": 0.01}
        with pytest.raises(ValueError, match=key + ": a number is needed, not NaN"):
            water_line().solve(**given)
    with pytest.raises(dravik.CalculationError, match="segment 1"):
        dravik.Line([dict(length=0, diameter=0.05, roughness=1e-5)], density=1000,
                    viscosity=1e-3, pressure=1e5).solve(volume_flow=1e-3)


def test_fittings_library():
    items = dravik.fittings()
    assert len(items) > 40
    for f in items:
        assert {"name", "method", "constants", "source"} <= set(f)
        assert f["source"]
    methods = {f["method"] for f in items}
    assert {"crane", "3k", "k", "contraction", "expansion"} <= methods
