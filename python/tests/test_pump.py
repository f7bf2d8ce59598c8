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
