#!/usr/bin/env python3
"""Builds data/fluids.csv (the shipped fluids database), data/fluids-reference.csv
(the reference points it is checked against) and data/fluids-grid.csv (each
record's source on a grid over its whole range, which measures the range).

Run by hand with Debian's python3 (python3-iapws, python3-numpy, python3-scipy):
    /usr/bin/python3 data/tools/make_fluids.py
The build does not run this; the three tables are committed. Check the result
with the program itself:
    dravik-fluidb check data/fluids.csv data/fluids-grid.csv --markdown

Method per record:
  steam    - Soave-Redlich-Kwong with a Peneloux shift (density method 9) per
             pressure band, its critical data, acentric factor and shift fitted
             to IAPWS-95 densities and vapour pressures over the band; minimax
             ln(viscosity) polynomial (2) over the band's T and P grid
  water    - density polynomial (2) fitted minimax over T and P (pressure up
             to 100 bar), ln(viscosity) polynomial the same way
  gases    - Soave-Redlich-Kwong (density method 6, vapour root) or the ideal
             gas (1) for hydrogen and helium; Chapman-Enskog viscosity (1)
             with the Lennard-Jones parameters of Poling et al. where it holds
             within 3 % of the reference, otherwise ln(viscosity) polynomial (2)
  liquids  - COSTALD saturated liquid (11) with the characteristic volumes of
             Hankinson & Thomson where it holds within 1.5 %, otherwise a
             temperature polynomial (2) fitted to the reference density;
             ln(viscosity) polynomial (2) fitted to the reference viscosity
  solutions, brines, oils
           - density polynomial (2); ln(viscosity) (2) or, for petroleum
             products, ln(kinematic viscosity) polynomial (3)
Critical data and acentric factors: Poling, Prausnitz & O'Connell, The
Properties of Gases and Liquids, 5th ed., Appendix A; ammonia, water and
R-134a from their reference formulations.
"""
import csv
import math
import os
import struct
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sources as S  # noqa: E402
import fits  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.dirname(HERE)

GAS, LIQUID, SAT_VAPOUR, SAT_LIQUID = 1, 2, 3, 4


def f32(x):
    return struct.unpack('<f', struct.pack('<f', float(x)))[0]


class Fluid:
    def __init__(self, name, symbol, state, M, Tc, Pc, Vc, omega, T, P, density, viscosity,
                 ref, source, source_name, points):
        self.__dict__.update(locals())
        del self.__dict__['self']


# Lennard-Jones parameters (epsilon/k in K, sigma in Angstrom), Poling et al. Table B-1
LJ = {
    'air': (78.6, 3.711), 'nitrogen': (71.4, 3.798), 'oxygen': (106.7, 3.467),
    'hydrogen': (59.7, 2.827), 'helium': (10.22, 2.551), 'argon': (93.3, 3.542),
    'carbon dioxide': (195.2, 3.941), 'carbon monoxide': (91.7, 3.69),
    'methane': (148.6, 3.758), 'ethane': (215.7, 4.443), 'propane': (237.1, 5.118),
    'n-butane': (531.4, 4.687), 'isobutane': (330.1, 5.278), 'water': (809.1, 2.641),
    'ammonia': (558.3, 2.9),
}
# COSTALD characteristic volume (m3/kmol) and SRK acentric factor, Hankinson & Thomson 1979
COSTALD = {
    'benzene': (0.2564, 0.2137), 'toluene': (0.3137, 0.2651), 'n-pentane': (0.3113, 0.2522),
    'n-hexane': (0.3682, 0.3007), 'n-heptane': (0.4304, 0.3507), 'n-octane': (0.4904, 0.3998),
    'methanol': (0.1198, 0.5536), 'ethanol': (0.1752, 0.6378), 'acetone': (0.208, 0.3149),
    'ethylene glycol': (0.212, 0.228), 'propane': (0.2001, 0.1532), 'n-butane': (0.2544, 0.2008),
    'isobutane': (0.2568, 0.1825), 'carbon dioxide': (0.09384, 0.2373),
    'ammonia': (0.07013, 0.262), 'water': (0.04357, 0.3852),
}


def gas_points(T, P, extra=()):
    t0, t1 = T
    pts = [(t0 + 1, 1e5), (300.0, 1e5), (t1 - 1, 1e5)] if t0 < 300 < t1 else \
          [(t0 + 1, 1e5), ((t0 + t1) / 2, 1e5), (t1 - 1, 1e5)]
    return pts + list(extra)


def liquid_points(T, P=101325.0, n=5):
    """n points from just inside the lower limit to just inside the upper one."""
    t0, t1 = T[0] + 0.5, T[1] - 0.5
    return [(round(t0 + (t1 - t0) * k / (n - 1), 2), P) for k in range(n)]


def fluids():
    F = []
    perry_l, perry_g = S.perry_liquid, S.perry_gas
    # --- water and steam -----------------------------------------------------------
    # Liquid water up to 100 bar: the density polynomial is fitted over the whole
    # pressure range (compression changes it by 0.7 % at 200 C), so that the
    # pressure it ignores costs less than 0.5 %.
    water = Fluid('Water', 'H2O', LIQUID, 18.015, 647.096, 220.64, 55.95, 0.3443,
                  (273, 473), (101, 10000), 'poly2d', 'lnv2d', 'IAPWS-95', S.iapws_water,
                  'IAPWS-95', liquid_points((274, 373)) + [(298.15, 1.0e6), (423.15, 1.0e6)])
    water.phase = lambda T, P: P >= 1.001 * S.iapws_psat(T)
    water.edge = lambda Ts, Ps: [(T, 1.002 * S.iapws_psat(T)) for T in Ts]
    water.move_into_phase = lambda T, P: (T, 1.002 * S.iapws_psat(T))
    F.append(water)
    # Superheated steam in three pressure bands. Each band has its own
    # Soave-Redlich-Kwong constants (critical data, acentric factor and a
    # Peneloux shift fitted to IAPWS-95 over the band, vapour pressure
    # included, so that the state test still finds the saturation line).
    for name, P, T, pts in [
            ('Steam 0.1-10 bar', (10, 1000), (320, 800),
             [(453.15, 5e5), (393.15, 101325.0), (500.0, 1e5), (650.0, 2e5), (600.0, 1.5e4)]),
            ('Steam 10-40 bar', (1000, 4000), (454, 800),
             [(573.15, 1e6), (623.15, 2e6), (523.15, 1e6)]),
            ('Steam 40-80 bar', (4000, 8000), (524, 800), [(673.15, 6e6), (723.15, 8e6)])]:
        st = Fluid(name, 'H2O', GAS, 18.015, 647.096, 220.64, 55.95, 0.3443, T, P,
                   'srk_fit', 'lnv2d', 'IAPWS-95', S.iapws_water, 'IAPWS-95', pts)
        st.phase = lambda T, P: T >= S.iapws_tsat(P) + 0.2
        st.edge = lambda Ts, Ps: [(S.iapws_tsat(P) + 0.3, P) for P in Ps]
        st.move_into_phase = lambda T, P: (S.iapws_tsat(P) + 0.3, P)
        F.append(st)
    # --- permanent gases ------------------------------------------------------------
    F.append(Fluid('Air', 'N2+O2+Ar', GAS, 28.965, 132.53, 37.86, 84.7, 0.0335,
                   (200, 1000), (10, 2000), 'srk', 'ce', 'Lemmon 2000', S.iapws_air, 'Lemmon 2000',
                   gas_points((200, 1000), None, [(300, 1e6), (300, 2e6), (500, 2e6)])))
    for name, sym, M, Tc, Pc, Vc, w, dens in [
            ('nitrogen', 'N2', 28.0134, 126.2, 33.98, 90.1, 0.037, 'srk'),
            ('oxygen', 'O2', 31.9988, 154.58, 50.43, 73.37, 0.022, 'srk'),
            ('argon', 'Ar', 39.948, 150.86, 48.98, 74.57, 0.0, 'srk'),
            ('carbon monoxide', 'CO', 28.0101, 132.85, 34.94, 93.1, 0.045, 'srk'),
            ('methane', 'CH4', 16.0428, 190.56, 45.99, 98.6, 0.011, 'srk'),
            ('hydrogen', 'H2', 2.01588, 33.19, 13.13, 64.14, -0.216, 'ideal'),
            ('helium', 'He', 4.002602, 5.19, 2.27, 57.3, -0.39, 'ideal')]:
        pmax = 1000 if dens == 'ideal' else 2000
        F.append(Fluid(name.capitalize(), sym, GAS, M, Tc, Pc, Vc, w, (200, 700), (10, pmax),
                       dens, 'ce', 'Poling;DIPPR', perry_g(name), 'Perry 8th ed.',
                       gas_points((200, 700), None, [(300, 1e6)])))
    F.append(Fluid('Carbon dioxide', 'CO2', GAS, 44.0095, 304.13, 73.77, 94.07, 0.225,
                   (260, 1000), (10, 1000), 'srk', 'ce', 'Poling;DIPPR', perry_g('carbon dioxide'),
                   'Perry 8th ed.', gas_points((260, 1000), None, [(300, 1e6)])))
    F.append(Fluid('Ethane', 'C2H6', GAS, 30.069, 305.32, 48.72, 145.5, 0.099,
                   (250, 700), (10, 1000), 'srk', 'ce', 'Poling;DIPPR', perry_g('ethane'),
                   'Perry 8th ed.', gas_points((250, 700), None, [(300, 1e6)])))
    F.append(Fluid('Propane', 'C3H8', GAS, 44.0956, 369.83, 42.48, 200.0, 0.152,
                   (300, 700), (10, 500), 'srk', 'ce', 'Poling;DIPPR', perry_g('propane'),
                   'Perry 8th ed.', gas_points((300, 700), None, [(320, 5e5)])))
    F.append(Fluid('n-Butane', 'C4H10', GAS, 58.1222, 425.12, 37.96, 255.0, 0.2,
                   (300, 700), (10, 200), 'srk', 'ce', 'Poling;DIPPR', perry_g('n-butane'),
                   'Perry 8th ed.', gas_points((300, 700), None, [(330, 2e5)])))
    F.append(Fluid('Isobutane', 'C4H10', GAS, 58.1222, 407.81, 36.29, 259.0, 0.184,
                   (300, 700), (10, 300), 'srk', 'ce', 'Poling;DIPPR', perry_g('isobutane'),
                   'Perry 8th ed.', gas_points((300, 700), None, [(320, 3e5)])))
    F.append(Fluid('Ammonia', 'NH3', GAS, 17.0305, 405.40, 113.33, 72.47, 0.256,
                   (300, 700), (10, 500), 'srk', 'ce', 'Tillner-Roth', S.iapws_ammonia,
                   'Tillner-Roth 1993', gas_points((300, 700), None, [(320, 5e5)])))
    F.append(Fluid('R-134a', 'CH2FCF3', GAS, 102.032, 374.21, 40.593, 199.3, 0.327,
                   (298, 450), (10, 400), 'srk', 'lnv', 'NIST WebBook', S.r134a_gas,
                   'NIST WebBook', [(298.15, 101325.0)]))
    # --- liquefied gases (saturated liquid) -----------------------------------------
    for name, sym, M, Tc, Pc, Vc, w, T, P in [
            ('propane', 'C3H8', 44.0956, 369.83, 42.48, 200.0, 0.152, (200, 340), (100, 4000)),
            ('n-butane', 'C4H10', 58.1222, 425.12, 37.96, 255.0, 0.2, (200, 400), (100, 4000)),
            ('isobutane', 'C4H10', 58.1222, 407.81, 36.29, 259.0, 0.184, (200, 310), (100, 4000)),
            ('carbon dioxide', 'CO2', 44.0095, 304.13, 73.77, 94.07, 0.225, (220, 288),
             (500, 8000))]:
        label = {'n-butane': 'n-Butane'}.get(name, name.capitalize())
        F.append(Fluid(label, sym, SAT_LIQUID, M, Tc, Pc, Vc, w, T, P, 'costald', 'lnv',
                       'Poling;DIPPR', perry_l(name), 'Perry 8th ed.',
                       liquid_points(T, P[0] * 1000.0 + 1000.0)))
        if name == 'isobutane':
            # Perry's Table 2-313 line for isobutane puts its viscosity above
            # n-butane's (171.5 against 155.4 uPa s at 300 K); the VDI Heat Atlas
            # (148.8 uPa s) and the published tables put it below: VDI is used.
            F[-1].source = S.perry_density_vdi_viscosity(name)
            F[-1].source_name = 'Perry 8th ed.; VDI Heat Atlas'
            F[-1].ref = 'DIPPR;VDI'
    F.append(Fluid('Ammonia', 'NH3', SAT_LIQUID, 17.0305, 405.40, 113.33, 72.47, 0.256,
                   (200, 380), (100, 6000), 'costald', 'lnv', 'Tillner-Roth',
                   S.iapws_ammonia_sat_liquid, 'Tillner-Roth 1993',
                   liquid_points((200, 380), 2e5)))
    F.append(Fluid('R-134a', 'CH2FCF3', SAT_LIQUID, 102.032, 374.21, 40.593, 199.3, 0.327,
                   (263, 323), (100, 2000), 'poly_fixed', 'lnv_fixed', 'NIST WebBook',
                   S.table(S.R134A_LIQUID), 'NIST WebBook',
                   [(273.15, 3e5), (298.15, 7e5), (313.15, 1.1e6)]))
    # --- organic liquids at atmospheric pressure --------------------------------------
    for name, sym, M, Tc, Pc, Vc, w, T in [
            ('n-pentane', 'C5H12', 72.1488, 469.7, 33.70, 311.0, 0.252, (150, 305)),
            ('n-hexane', 'C6H14', 86.1754, 507.6, 30.25, 368.0, 0.300, (180, 340)),
            ('n-heptane', 'C7H16', 100.2019, 540.2, 27.40, 428.0, 0.350, (190, 370)),
            ('n-octane', 'C8H18', 114.2285, 568.7, 24.90, 492.0, 0.399, (220, 395)),
            ('benzene', 'C6H6', 78.1118, 562.05, 48.95, 256.0, 0.210, (280, 350)),
            ('toluene', 'C7H8', 92.1384, 591.75, 41.08, 316.0, 0.264, (180, 380)),
            ('methanol', 'CH3OH', 32.0419, 512.64, 80.97, 118.0, 0.565, (180, 335)),
            ('ethanol', 'C2H5OH', 46.0684, 513.92, 61.48, 167.0, 0.649, (200, 350)),
            ('acetone', 'C3H6O', 58.0791, 508.2, 47.01, 209.0, 0.307, (190, 325)),
            ('ethylene glycol', 'C2H6O2', 62.0678, 719.7, 77.0, 191.0, 0.507, (261, 450))]:
        label = name[0].upper() + name[1:] if not name.startswith('n-') else 'n-' + name[2:].capitalize()
        F.append(Fluid(label, sym, LIQUID, M, Tc, Pc, Vc, w, T, (101, 2000), 'costald', 'lnv',
                       'Poling;DIPPR', perry_l(name), 'Perry 8th ed.', liquid_points(T)))
    # --- solutions and oils -------------------------------------------------------------
    # Glycol solutions from their freezing point (Melinder's correlation) to 40 C.
    for kind, pct in [('EG', 20), ('EG', 30), ('EG', 40), ('EG', 50), ('EG', 60),
                      ('PG', 20), ('PG', 30), ('PG', 40), ('PG', 50), ('PG', 60)]:
        # short names: the fluids view's columns show about 22 characters
        label = f'{kind}-water {pct} %'
        T = (math.ceil(S.melinder_freezing(kind, pct)), 313)
        # apparent molar mass of the solution, from its mass fractions
        Mg = 62.0678 if kind == 'EG' else 76.0944
        M = 100.0 / (pct / Mg + (100 - pct) / 18.0153)
        F.append(Fluid(label, 'C2H6O2/H2O' if kind == 'EG' else 'C3H8O2/H2O', LIQUID,
                       round(M, 3), 0, 0, 0, 0, T, (101, 1000), 'poly', 'lnv', 'Melinder2010',
                       S.melinder(kind, pct), 'Melinder 2010', liquid_points(T)))
    # Calcium chloride brines, from just above their freezing points (-18 C and
    # -49 C; the 30 % brine is held to -30 C, where the water values it is built
    # on are still measured) to 70 C.
    for pct, T in [(20, (256, 343)), (30, (243, 343))]:
        M = 100.0 / (pct / 110.984 + (100 - pct) / 18.0153)
        F.append(Fluid(f'CaCl2 brine {pct} %', 'CaCl2/H2O', LIQUID, round(M, 3),
                       0, 0, 0, 0, T, (101, 1000), 'poly', 'lnv', 'Conde2004',
                       S.conde_cacl2(pct / 100.0), 'Conde 2004; IAPWS-95', liquid_points(T)))
    F.append(Fluid('Sea water', 'H2O+NaCl', LIQUID, 18.0, 0, 0, 0, 0, (273, 353), (101, 2000),
                   'poly', 'lnv', 'IAPWS-08', S.sea_water, 'IAPWS-08; Sharqawy 2010',
                   liquid_points((273, 353))))
    F.append(Fluid('Diesel fuel', 'C12-C20', LIQUID, 200.0, 0, 0, 0, 0, (263, 373), (101, 2000),
                   'poly', 'lnk', 'D1250/D341', S.DIESEL, 'ASTM D1250/D341',
                   liquid_points((263, 373))))
    F.append(Fluid('Kerosene', 'C9-C16', LIQUID, 170.0, 0, 0, 0, 0, (233, 373), (101, 2000),
                   'poly', 'lnk', 'D1250/D341', S.KEROSENE, 'ASTM D1250/D341',
                   liquid_points((233, 373))))
    F.append(Fluid('Hydraulic oil ISO VG 32', 'mineral oil', LIQUID, 400.0, 0, 0, 0, 0, (263, 373),
                   (101, 20000), 'poly', 'lnk', 'ISO3448/D341', S.HYDRAULIC_VG32,
                   'ISO 3448; ASTM D341', liquid_points((263, 373))))
    F.append(Fluid('Light fuel oil', 'C10-C22', LIQUID, 200.0, 0, 0, 0, 0, (263, 373), (101, 2000),
                   'poly', 'lnk', 'D396/D341', S.LIGHT_FUEL_OIL, 'ASTM D396/D1250/D341',
                   liquid_points((263, 373))))
    F.append(Fluid('Gasoline', 'C4-C12', LIQUID, 100.0, 0, 0, 0, 0, (233, 313), (101, 2000),
                   'poly', 'lnk', 'EN228/D341', S.GASOLINE, 'EN 228; ASTM D1250/D341',
                   liquid_points((233, 313))))
    F.append(Fluid('Jet fuel Jet A-1', 'C8-C16', LIQUID, 165.0, 0, 0, 0, 0, (233, 373), (101, 2000),
                   'poly', 'lnk', 'D1655/D341', S.JET_FUEL, 'ASTM D1655/D1250/D341',
                   liquid_points((233, 373))))
    for vg, oil, T in [(46, S.HYDRAULIC_VG46, (263, 373)), (68, S.HYDRAULIC_VG68, (268, 373))]:
        F.append(Fluid(f'Hydraulic oil ISO VG {vg}', 'mineral oil', LIQUID, 400.0 + 25 * (vg > 46),
                       0, 0, 0, 0, T, (101, 20000), 'poly', 'lnk', 'ISO3448/D341', oil,
                       'ISO 3448; ASTM D341', liquid_points(T)))
    return F


# ---------------------------------------------------------------------------------------
BASIS = ['1', '1/T', 'T', 'T2', 'T3']
SUBSETS = [('1', 'T'), ('1', '1/T'), ('1', '1/T', 'T'), ('1', 'T', 'T2'), ('1', '1/T', 'T', 'T2'),
           ('1', 'T', 'T2', 'T3'), ('1', '1/T', 'T', 'T2', 'T3')]


def poly_eval(c, T):
    """The record's polynomial as the program evaluates it: float constants, double sums."""
    T = f32(T)
    A, B, C, D, E = (f32(x) for x in c)
    return ((E * T + D) * T + C) * T + B / T + A


def fit_poly(Ts, ys, log_error, tol):
    """Fewest terms of A + B/T + C T + D T2 + E T3 meeting tol after rounding to float."""
    Ts = np.asarray(Ts, float)
    ys = np.asarray(ys, float)
    if len(Ts) >= 10:
        # A point far off a smooth curve through the others is a fault of the
        # source, not of the fluid (python3-iapws' ammonia viscosity has one
        # near the critical temperature): leave it out.
        X = np.column_stack([np.ones_like(Ts), 1 / Ts, Ts, Ts ** 2])
        sol, *_ = np.linalg.lstsq(X, ys, rcond=None)
        res = np.abs(X @ sol - ys) / (1 if log_error else np.abs(ys))
        keep = res < max(0.05, 10 * np.median(res))
        if not keep.all():
            print('    left out of the fit at T =', ', '.join('%.1f' % t for t in Ts[~keep]))
            Ts, ys = Ts[keep], ys[keep]
    T0 = float(np.mean(Ts))
    u = Ts / T0
    cols = {'1': np.ones_like(u), '1/T': 1 / u, 'T': u, 'T2': u ** 2, 'T3': u ** 3}
    scale = {'1': 1, '1/T': T0, 'T': 1 / T0, 'T2': 1 / T0 ** 2, 'T3': 1 / T0 ** 3}
    best = None
    for sub in SUBSETS:
        if len(sub) > len(Ts):
            continue
        X = np.column_stack([cols[k] for k in sub])
        sol, *_ = np.linalg.lstsq(X, ys, rcond=None)
        c = [0.0] * 5
        for k, v in zip(sub, sol):
            c[BASIS.index(k)] = v * scale[k]
        fitted = np.array([poly_eval(c, T) for T in Ts])
        err = np.max(np.abs(fitted - ys)) if log_error else np.max(np.abs(fitted / ys - 1))
        if best is None or err < best[0] - 1e-12:
            best = (err, c)
        if err < tol:
            return c, err
    return best[1], best[0]


OMEGA_LOW = [0.4618537622897848, -0.503845975284046, 0.1321263266566622, 0.7928074844932853,
             2.925121875267678, 6.048447289698514, 6.646083889235367, 3.715527736592196,
             0.8347233325243156]
OMEGA_HIGH = [0.4619856331376264, -0.502001992604925, 0.05538548211846789, 0.1058247789703832,
              -0.0768117827007313, 0.02441504546620309, -0.00419004505591005,
              0.0003779266067629492, -1.40763711600793e-05]


def chapman_enskog(M, eps, sigma, T):
    """The program's Chapman-Enskog viscosity (its collision-integral fit), Pa s."""
    L = math.log(f32(T / eps))
    c = OMEGA_LOW if T / eps <= 1 else OMEGA_HIGH
    omega = math.exp(sum(ci * L ** i for i, ci in enumerate(c)))
    return 2.6693e-6 * math.sqrt(M * T) / (sigma ** 2 * omega)


def costald(Tc, vstar, w, T):
    """The program's saturated-liquid molar volume (COSTALD), m3/kmol."""
    Tr = T / Tc
    tau = (1 - Tr) ** (1 / 3)
    v0 = 1 - 1.52816 * tau + 1.43907 * tau ** 2 - 0.81446 * (1 - Tr) + 0.190454 * tau ** 4
    vd = (0.296123 - 0.386914 * Tr + 0.0427258 * Tr ** 2 + 0.0480645 * Tr ** 3) / (Tr - 1.00001)
    return vstar * v0 * (1 + w * vd)


def build(fl):
    den = [0.0] * 5
    vis = [0.0] * 5
    t0, t1 = fl.T
    grid = np.linspace(t0, t1, 40)
    pref = max(fl.P[0] * 1000.0, min(101325.0, fl.P[1] * 1000.0))
    if fl.density == 'srk_fit':
        pts = [(T, P, fl.source(T, P)[0]) for T, P in fits.grid(fl, 10, 7)]
        sat = [(S.iapws_tsat(P), P) for P in np.geomspace(fl.P[0] * 1e3, fl.P[1] * 1e3, 7)]
        (Tc, Pc, w, shift), (de, pe) = fits.fit_srk_vapour(fl.M, pts, sat, (fl.Tc, fl.Pc, fl.omega))
        fl.Tc, fl.Pc = round(Tc, 2), round(Pc, 2)
        dm, den = 9, [1.0, round(w, 4), round(fits.peneloux_constant(shift, fl.Tc, fl.Pc), 5), 0, 0]
        print(f'  {fl.name}: SRK+Peneloux Tc {fl.Tc} Pc {fl.Pc} w {den[1]} c {den[2]}: '
              f'density {100 * de:.2f} %, vapour pressure {100 * pe:.2f} %')
    elif fl.density == 'poly2d':
        pts = fits.grid(fl, 24, 9)
        dm = 2
        den, err = fits.minimax_poly([T for T, P in pts], [fl.source(T, P)[0] for T, P in pts], True)
        print(f'  {fl.name}: density poly over T and P max err {100 * err:.3f} %')
    elif fl.density == 'srk':
        dm, den = 6, [1.0, fl.omega, 0, 0, 0]
    elif fl.density == 'ideal':
        dm, den = 1, [1.0, 0, 0, 0, 0]
    elif fl.density == 'costald':
        v, w = COSTALD[fl.source_key]
        dm, den = 11, [0.0, fl.omega, fl.Tc, v, w]
        err = max(abs(fl.M / costald(fl.Tc, v, w, T) / fl.source(T, pref)[0] - 1) for T in grid)
        if err > 0.015:
            print(f'  {fl.name}: COSTALD off by {100 * err:.1f} %, fitted polynomial instead')
            fl.density = 'poly'
            fl.ref = fl.ref.replace('Poling;', '')
    if fl.density == 'poly':
        dm = 2
        den, err = fit_poly(grid, [fl.source(T, pref)[0] for T in grid], False, 0.002)
        print(f'  {fl.name}: density poly max err {100 * err:.3f} %')
    elif fl.density == 'poly_fixed':
        dm = 2
        Ts = [p[0] for p in fl.points]
        den, err = fit_poly(Ts, [fl.source(T, 0)[0] for T in Ts], False, 0.002)
    if fl.viscosity == 'ce':
        vm = 1
        eps, sig = LJ[fl.source_key]
        vis = [eps, sig, 0, 0, 0]
        err = max(abs(chapman_enskog(fl.M, eps, sig, T) / fl.source(T, pref)[1] - 1) for T in grid)
        if err > 0.03:
            print(f'  {fl.name}: Chapman-Enskog off by {100 * err:.1f} %, fitted polynomial instead')
            fl.viscosity = 'lnv'
    if fl.viscosity == 'ce':
        pass
    elif fl.viscosity == 'lnv2d':
        pts = fits.grid(fl, 24, 9)
        vm = 2
        best = None
        for terms in [('1', '1/T', 'T'), ('1', '1/T', 'T', 'T2'), ('1', '1/T', 'T', 'T2', 'T3')]:
            c, err = fits.minimax_poly([T for T, P in pts],
                                       [math.log(fl.source(T, P)[1]) for T, P in pts], False, terms)
            if best is None or err < best[1] - 1e-4:
                best = (c, err)
        vis, err = best
        print(f'  {fl.name}: ln viscosity poly over T and P max err {100 * err:.3f} %')
    elif fl.viscosity in ('lnv', 'lnv_fixed'):
        vm = 2
        Ts = grid if fl.viscosity == 'lnv' else [p[0] for p in fl.points]
        vis, err = fit_poly(Ts, [math.log(fl.source(T, pref)[1]) for T in Ts], True, 0.005)
        if fl.viscosity == 'lnv':
            print(f'  {fl.name}: ln viscosity poly max err {100 * err:.3f} %')
    elif fl.viscosity == 'lnk':
        vm = 3
        vals = [fl.source(T, pref) for T in grid]
        vis, err = fit_poly(grid, [math.log(mu / rho) for rho, mu in vals], True, 0.005)
        print(f'  {fl.name}: ln kinematic viscosity poly max err {100 * err:.3f} %')
    return dm, den, vm, vis


def fmt(x):
    """The float as std::to_chars writes it: the fewest digits that read back to
    the same float, in fixed or exponent form, whichever is shorter."""
    x = f32(x)
    if x == 0:
        return '0'
    for digits in range(1, 10):
        e = '%.*e' % (digits - 1, x)
        if f32(float(e)) == x:
            break
    mant, exp = e.split('e')
    exp = int(exp)
    neg = mant.startswith('-')
    ds = mant.lstrip('-').replace('.', '')
    sci = ds[0] + ('.' + ds[1:] if len(ds) > 1 else '') + 'e' + ('-' if exp < 0 else '+') + \
        '%02d' % abs(exp)
    if exp >= 0:
        fixed = ds + '0' * (exp + 1 - len(ds)) if len(ds) <= exp + 1 else \
            ds[:exp + 1] + '.' + ds[exp + 1:]
    else:
        fixed = '0.' + '0' * (-exp - 1) + ds
    out = fixed if len(fixed) <= len(sci) else sci
    return ('-' if neg else '') + out


SOURCE_KEYS = {'Water': 'water', 'Steam': 'water', 'Air': 'air', 'R-134a': 'r134a',
               'Sea water': 'water'}


def widen_to_round_ends(fl):
    """The range a liquid record stores, once its fit is made: whole kelvin and
    kPa would leave out the round end points an engineer types (200 degC is
    473.15 K, above a stored 473; 1 bar is below a stored 101 kPa). The upper
    temperature of a range that ends on a round Celsius value goes up by 1 K
    and a lower pressure of 101 kPa down to 100 kPa; the grid then measures the
    record against its source out to the new ends."""
    if fl.state != LIQUID:
        return
    t0, t1 = fl.T
    if (t1 - 273) % 10 == 0:
        fl.T = (t0, t1 + 1)
    p0, p1 = fl.P
    if p0 == 101:
        fl.P = (100, p1)


def main():
    rows, points, grid = [], [], []
    rows.append(['User Defined', 'None', 'User', 0, 1.0, 0, 0, 0, 273, 274, 101, 102,
                 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0])
    for fl in fluids():
        fl.source_key = SOURCE_KEYS.get(fl.name, fl.name.lower())
        if fl.density in ('costald',) and fl.source_key not in COSTALD:
            raise SystemExit(fl.name + ': no COSTALD parameters')
        assert len(fl.ref) <= 12, fl.ref
        dm, den, vm, vis = build(fl)
        widen_to_round_ends(fl)
        rows.append([fl.name, fl.symbol, fl.ref, fl.state, fl.M, fl.Tc, fl.Pc, fl.Vc,
                     fl.T[0], fl.T[1], fl.P[0], fl.P[1], dm] + den + [vm] + vis)
        seen = set()
        # The R-134a records rest on a few tabulated points and no formulation
        # that could be evaluated over their range: they get no grid.
        measurable = fl.ref != 'NIST WebBook'
        for T, P in list(fl.points) + (fits.corners_and_middle(fl) if measurable else []):
            if (round(T, 2), round(P)) in seen:
                continue
            seen.add((round(T, 2), round(P)))
            rho, mu = fl.source(T, P)
            points.append([fl.name, fl.state, '%.2f' % T, '%.0f' % P, '%.6g' % rho, '%.6g' % mu,
                           fl.source_name])
        for T, P in fits.grid(fl) if measurable else []:
            rho, mu = fl.source(T, P)
            if fl.state == GAS and not 0.5 < rho * 8314.4 * T / (P * fl.M) < 1.5:
                # python3-iapws' ammonia returns a density of 1e-20 kg/m3 at a few
                # states; a gas this far from the ideal gas is a fault of the source
                print(f'    {fl.name}: source fails at {T:.2f} K, {P:.0f} Pa, left out of the grid')
                continue
            grid.append([fl.name, fl.state, '%.2f' % T, '%.0f' % P, '%.6g' % rho, '%.6g' % mu,
                         fl.source_name])
    cols = ['name', 'symbol', 'reference', 'state', 'mol_wt', 'tc_K', 'pc_bar', 'vc_cm3mol',
            'tmin_K', 'tmax_K', 'pmin_kPa', 'pmax_kPa', 'den_method', 'den_A', 'den_B', 'den_C',
            'den_D', 'den_E', 'vis_method', 'vis_A', 'vis_B', 'vis_C', 'vis_D', 'vis_E']
    with open(os.path.join(DATA, 'fluids.csv'), 'w', newline='') as f:
        w = csv.writer(f, lineterminator='\n')
        w.writerow(cols)
        for r in rows:
            w.writerow([fmt(x) if isinstance(x, float) else x for x in r])
    with open(os.path.join(DATA, 'fluids-reference.csv'), 'w', newline='') as f:
        w = csv.writer(f, lineterminator='\n')
        w.writerow(['fluid', 'state', 'T_K', 'P_Pa', 'density_kg_m3', 'viscosity_Pa_s', 'source'])
        w.writerows(points)
    with open(os.path.join(DATA, 'fluids-grid.csv'), 'w', newline='') as f:
        w = csv.writer(f, lineterminator='\n')
        w.writerow(['fluid', 'state', 'T_K', 'P_Pa', 'density_kg_m3', 'viscosity_Pa_s', 'source'])
        w.writerows(grid)
    print(f'{len(rows)} records, {len(points)} reference points, {len(grid)} grid points')


if __name__ == '__main__':
    main()
