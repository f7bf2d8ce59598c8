"""The pump curve and pipe sizing in Python: against hand calculations, the
command line, and IAPWS-95 (python3-iapws) for the vapour pressure."""

import json
import math
import os
import subprocess

import pytest

import dravik

CLI = os.environ.get("DRAVIK_CLI", "")

WATER = dict(density=998.2, viscosity="1.0016 cP", roughness="0.045 mm")


def three_point_pump(**more):
    return dravik.Pump(volume_flow=[0.0, "10 L/s", "20 L/s"], head=[40.0, 36.0, "25 m"],
                       efficiency=[0.0, "65 %", 0.70], npsh_required=[1.0, 2.0, 4.5],
                       speed=2900, **more)


def test_pump_curve_passes_through_its_points_and_falls():
    p = three_point_pump()
    assert p.head(0.0) == pytest.approx(40.0, abs=1e-12)
    assert p.head("10 L/s") == pytest.approx(36.0, abs=1e-12)
    assert p.head(0.02) == pytest.approx(25.0, abs=1e-12)
    assert p.efficiency(0.01) == pytest.approx(0.65, abs=1e-12)
    heads = p.head([i * 0.02 / 200 for i in range(201)])
    assert all(b <= a + 1e-12 for a, b in zip(heads, heads[1:]))
    # No value beyond the curve's flows.
    assert math.isnan(p.head(0.021))
    assert p.points["head"] == [40.0, 36.0, 25.0]


def test_affinity_laws_at_three_quarter_speed():
    # By hand: Q x 0.75, H x 0.5625; 36 m at 10 L/s becomes 20.25 m at 7.5 L/s.
    p = three_point_pump()
    s = p.at_speed(2175)
    assert s.speed == pytest.approx(2175)
    assert s.head(0.0075) == pytest.approx(20.25, abs=1e-12)
    assert s.max_flow == pytest.approx(0.015)
    assert s.npsh_required(0.015) == pytest.approx(4.5 * 0.5625)
    assert p.at_speed_ratio(0.75).head(0.0075) == pytest.approx(20.25, abs=1e-12)
    assert p.trimmed(0.9).head(0.009) == pytest.approx(36.0 * 0.81, abs=1e-12)


def test_pump_refuses_bad_points():
    with pytest.raises(dravik.CalculationError) as e:
        dravik.Pump(volume_flow=[0, 0.01], head=[40, 30])
    assert e.value.status == -1060
    with pytest.raises(dravik.CalculationError):
        dravik.Pump(volume_flow=[0, 0.02, 0.01], head=[40, 30, 20])
    with pytest.raises(ValueError):
        dravik.Pump(volume_flow=[0, 0.01, 0.02], head=[40, 30])
    # Scaled past any number (Q x inf; 40 m x 1e400) or to heads of zero
    # (40 m x 1e-600): no curve, as for points given so.
    p = three_point_pump()
    for scaled in (lambda: p.at_speed_ratio(math.inf), lambda: p.at_speed_ratio(1e200),
                   lambda: p.at_speed(1e300), lambda: p.trimmed(1e-300)):
        with pytest.raises(dravik.CalculationError) as e:
            scaled()
        assert e.value.status == -1060
        assert "pump curve point 1" in str(e.value)


def test_pump_reads_a_curve_file(tmp_path):
    f = tmp_path / "pump.csv"
    f.write_text("volume_flow [gpm],head [ft],efficiency [%]\n0,120,0\n100,110,60\n200,85,72\n")
    p = dravik.Pump.read(str(f))
    # 100 gpm = 6.309e-3 m3/s; 110 ft = 33.528 m.
    assert p.head(100 * 3.785411784e-3 / 60) == pytest.approx(33.528, abs=1e-9)
    assert p.has_efficiency and not p.has_npsh_required


def test_size_picks_the_hand_tables_size():
    # 10 L/s: 3 in Sch 40 (77.92 mm) 2.097 m/s but 55.1 kPa per 100 m, more
    # than 45; 3-1/2 in (90.12 mm) 1.568 m/s and 26.5 kPa (Colebrook,
    # python3-fluids): the smallest that meets both.
    r = dravik.size(volume_flow="10 L/s", **WATER)
    assert r["pipe"] == "3-1/2 in Sch 40"
    assert r["status"] == 0
    assert r["service"] == "liquid"
    assert r["max_velocity"] == 3.0 and r["max_drop_per_100m"] == 45000.0
    by_name = {c["pipe"]: c for c in r["candidates"]}
    assert by_name["3 in Sch 40"]["velocity"] == pytest.approx(0.010 / (math.pi / 4 * 0.07792 ** 2),
                                                               rel=1e-6)
    assert by_name["3 in Sch 40"]["drop_per_100m"] == pytest.approx(55.1e3, rel=0.02)
    assert not by_name["3 in Sch 40"]["pass"] and by_name["3 in Sch 40"]["velocity_pass"]
    assert r == dravik.size(volume_flow=0.010, family="sch 40", max_velocity="3 m/s",
                            max_drop_per_100m="45 kPa", **WATER)
    assert dravik.size(volume_flow="10 L/s", max_velocity="1.5 m/s", **WATER)["pipe"] == \
        "4 in Sch 40"


def test_size_when_nothing_fits_or_nothing_can_be_sized():
    r = dravik.size(volume_flow="10 L/s", max_velocity=3.0, min_velocity=3.5, **WATER)
    assert r["pipe"] is None and r["status"] == -1066
    with pytest.raises(dravik.CalculationError) as e:
        dravik.size(volume_flow="10 L/s", family="Sch 999", **WATER)
    assert e.value.status == -1065
    with pytest.raises(dravik.CalculationError) as e:
        dravik.size(pressure_drop="10 kPa", **WATER)
    assert e.value.status == -1067
    with pytest.raises(TypeError):
        dravik.size(volume_flow="10 L/s", pipe="2 in Sch 40", **WATER)


@pytest.mark.skipif(not CLI, reason="the command line is not built")
def test_size_agrees_with_the_command_line():
    out = subprocess.run([CLI, "size", "--density", "998.2", "--viscosity", "1.0016cP",
                          "--roughness", "0.045mm", "--volume-flow", "10L/s", "--json"],
                         capture_output=True, text=True, check=True).stdout
    j = json.loads(out)
    r = dravik.size(volume_flow="10 L/s", **WATER)
    assert j["pipe"] == r["pipe"]
    for a, b in zip(j["candidates"], r["candidates"]):
        assert a["pipe"] == b["pipe"]
        assert a["velocity"] == b["velocity"]
        assert a["drop_per_100m"] == b["drop_per_100m"]
        assert a["pass"] == b["pass"]


# The line of the core's test: open tank to open tank, a 6 m flooded suction
# of 4 in pipe falling 2 m, 150 m of 3 in pipe rising 20 m: 18 m of static
# head. Water 998.2 kg/m3, 1.0016 mPa s, vapour pressure 2339.2 Pa.
def line_18m(**more):
    keywords = dict(pressure="101.325 kPa", density=998.2, viscosity="1.0016 cP",
                    vapour_pressure=2339.2)
    keywords.update(more)
    return dravik.Line([dict(segment="suction", length="6 m", diameter="102.26 mm",
                             roughness="0.045 mm", elevation="-2 m"),
                        dict(segment="discharge", length="150 m", diameter="77.92 mm",
                             roughness="0.045 mm", elevation="20 m")], **keywords)


def catalogue_pump():
    return dravik.Pump(volume_flow=["0 m3/h", "14.4 m3/h", "28.8 m3/h", "43.2 m3/h",
                                    "57.6 m3/h", "72 m3/h"],
                       head=[42, 41, 38.5, 34, 27.5, 19],
                       efficiency=["0 %", "45 %", "64 %", "72 %", "70 %", "62 %"],
                       npsh_required=[1.2, 1.4, 1.9, 2.8, 4.2, 6.3], speed=2900)


def friction_head(q, d, length):
    """Straight pipe friction head by Colebrook (python3-fluids), m."""
    fluids = pytest.importorskip("fluids")
    v = q / (math.pi / 4 * d * d)
    re = 998.2 * v * d / 1.0016e-3
    return fluids.friction.Colebrook(re, 0.045e-3 / d) * length / d * v * v / (2 * 9.80665)


def test_operating_point_on_a_line_with_18_m_of_static_head():
    line = line_18m()
    op = line.operating_point(catalogue_pump(), at=1)
    q, h = op["volume_flow"], op["head"]
    assert op["status"] == 0 and op["static_head"] == pytest.approx(18.0)
    # The line solved at that flow needs exactly the pump's head.
    solved = line.solve(volume_flow=q)
    assert (101325.0 - solved["outlet_pressure"]) / (998.2 * 9.80665) == pytest.approx(h, abs=1e-6)
    # By hand: 18 m plus the two pipes' friction.
    hand = 18.0 + friction_head(q, 0.10226, 6) + friction_head(q, 0.07792, 150)
    assert hand == pytest.approx(h, abs=0.01 * (h - 18.0))
    assert op["power"] == pytest.approx(998.2 * 9.80665 * q * h / op["efficiency"])
    assert op["npsh_margin"] == pytest.approx(op["npsh_available"] - op["npsh_required"])
    assert line.npsh_available(q, at=1) == pytest.approx(op["npsh_available"], abs=1e-9)


def test_no_operating_point_raises_with_its_own_status():
    line = dravik.Line([dict(length="6 m", diameter="102.26 mm", roughness="0.045 mm",
                             elevation="-2 m"),
                        dict(length="150 m", diameter="77.92 mm", roughness="0.045 mm",
                             elevation="45 m")],
                       pressure="101.325 kPa", density=998.2, viscosity="1.0016 cP")
    with pytest.raises(dravik.CalculationError) as e:
        line.operating_point(catalogue_pump(), at=1)
    assert e.value.status == -1061
    with pytest.raises(dravik.CalculationError) as e:
        line_18m().operating_point(catalogue_pump(), at=5)
    assert e.value.status == -1063
    # A flow or pressure of NaN or infinity is refused as such, not as a line
    # that cannot be solved.
    for call in (lambda: line_18m().operating_point(catalogue_pump(), outlet_pressure=math.nan),
                 lambda: line_18m().npsh_available(math.inf, at=1),
                 lambda: line_18m().npsh_available(0.01, at=1, vapour_pressure=math.nan),
                 lambda: dravik.size(line=line_18m(), volume_flow=math.nan)):
        with pytest.raises(ValueError, match="a finite number is needed"):
            call()


@pytest.mark.filterwarnings("ignore::DeprecationWarning")  # python3-iapws on newer scipy
def test_npsh_available_flooded_and_lift_with_hot_water():
    iapws = pytest.importorskip("iapws")
    pv = iapws.IAPWS95(T=353.15, x=0).P * 1e6  # 47.414 kPa
    seg = dict(length="6 m", pipe="4 in Sch 40", roughness="0.045 mm")
    flooded = dravik.Line([dict(seg, elevation="-2 m"), dict(seg, elevation="1 m")],
                          fluid="Water", temperature="80 degC", pressure="101.325 kPa")
    lift = dravik.Line([dict(seg, elevation="2 m"), dict(seg, elevation="1 m")],
                       fluid="Water", temperature="80 degC", pressure="101.325 kPa")
    a = flooded.npsh_available("12 L/s", at=1)
    b = lift.npsh_available("12 L/s", at=1)
    assert a - b == pytest.approx(4.0, abs=1e-9)  # +2 m against -2 m of level
    # The vapour pressure the line takes for water: within 1 % of IAPWS-95.
    rho = flooded.solve(volume_flow="12 L/s")["density"]
    mine = flooded.npsh_available("12 L/s", at=1, vapour_pressure=pv)
    assert a == pytest.approx(mine, abs=0.01 * pv / (rho * 9.80665))
    # Without a vapour pressure for the user's own fluid: not known.
    with pytest.raises(dravik.CalculationError) as e:
        line_18m(vapour_pressure=None).npsh_available(0.01, at=1)
    assert e.value.status == -1069


def test_size_every_segment_of_a_line():
    # 10 L/s: 3-1/2 in for the 0.045 mm wall; a 1 mm wall puts 3-1/2 in at
    # 54.0 kPa per 100 m (Colebrook), over 45: 4 in (27.6 kPa).
    line = dravik.Line([dict(length="6 m", diameter="102.26 mm", roughness="0.045 mm"),
                        dict(length="150 m", diameter="77.92 mm", roughness="1 mm")],
                       pressure="101.325 kPa", density=998.2, viscosity="1.0016 cP")
    sizes = dravik.size(line=line, volume_flow="10 L/s")
    assert [s["pipe"] for s in sizes] == ["3-1/2 in Sch 40", "4 in Sch 40"]


@pytest.mark.skipif(not CLI, reason="the command line is not built")
def test_operating_point_agrees_with_the_command_line(tmp_path):
    (tmp_path / "line.csv").write_text(
        "line,segment,length [m],diameter [mm],roughness [mm],elevation [m],density,"
        "viscosity [cP],pressure [kPa],outlet_pressure [kPa],vapour_pressure [Pa]\n"
        "P-101,suction,6,102.26,0.045,-2,998.2,1.0016,101.325,101.325,2339.2\n"
        "P-101,discharge,150,77.92,0.045,20,,,,,\n")
    (tmp_path / "pump.csv").write_text(
        "volume_flow [m3/h],head [m],efficiency [%],npsh_required [m],speed\n"
        "0,42,0,1.2,2900\n14.4,41,45,1.4,\n28.8,38.5,64,1.9,\n43.2,34,72,2.8,\n"
        "57.6,27.5,70,4.2,\n72,19,62,6.3,\n")
    out = subprocess.run([CLI, "pump", "line.csv", "--curve", "pump.csv", "--at", "1", "--json"],
                         cwd=tmp_path, capture_output=True, text=True, check=True).stdout
    j = json.loads(out)
    op = line_18m().operating_point(catalogue_pump(), at=1)
    for key in ("volume_flow", "head", "efficiency", "power", "npsh_available",
                "npsh_required", "npsh_margin"):
        assert j[key] == pytest.approx(op[key], rel=1e-12), key
