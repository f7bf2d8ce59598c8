"""Reference values of density and viscosity, each from a published source.

Every function returns (density kg/m3, viscosity Pa s) at T in K and P in Pa.
These are the data that the shipped records are fitted to or checked against;
the build does not run this (the tables it produces are committed).

Sources:
  IAPWS95   - IAPWS-95 formulation with the IAPWS 2008 viscosity (python3-iapws)
  Lemmon00  - Lemmon et al. 2000 air formulation, Lemmon & Jacobsen 2004
              transport (python3-iapws)
  TillnerR  - Tillner-Roth et al. 1993 ammonia formulation with its transport
              correlation (python3-iapws)
  IAPWS08   - IAPWS-08 sea water density (python3-iapws); viscosity by
              Sharqawy, Lienhard & Zubair 2010 on the IAPWS 2008 water value
  Perry8    - Perry's Chemical Engineers' Handbook, 8th ed. (DIPPR): liquid
              density Table 2-32 (eq. 105), liquid viscosity Table 2-313
              (eq. 101), vapour viscosity Table 2-312 (eq. 102); gas density
              from the ideal gas with the second virial coefficient of the CRC
              Handbook (virial polynomials)
  Melinder  - Melinder, Properties of Secondary Working Fluids for Indirect
              Systems, IIR 2010 (aqueous glycol correlations)
  NIST      - NIST Chemistry WebBook, fluid properties (R-134a)
  D1250     - petroleum products: density at 15 C and the ASTM D1250 / API
              MPMS 11.1 thermal expansion; kinematic viscosity through the
              ASTM D341 (Walther) line of two published viscosities
  VDI       - VDI Heat Atlas, 2nd ed., PPDS equations for saturated liquids
              (the second source of the liquefied-gas and glycol data)
  Conde04   - Conde 2004, aqueous calcium chloride, on IAPWS-95 water
"""
import math

R = 8.314462618  # J/(mol K)

# --- DIPPR coefficients as printed in Perry's 8th ed. -------------------------
# eq. 105: rho = C1 / C2**(1 + (1 - T/C3)**C4), mol/m3
PERRY_105 = {
    'benzene': (1025.9, 0.26666, 562.05, 0.28394),
    'toluene': (879.2, 0.27136, 591.75, 0.29241),
    'n-pentane': (849.47, 0.26726, 469.7, 0.27789),
    'n-hexane': (708.24, 0.26411, 507.6, 0.27537),
    'n-heptane': (612.59, 0.26211, 540.2, 0.28141),
    'n-octane': (526.6, 0.25693, 568.7, 0.28571),
    'methanol': (2326.7, 0.27073, 512.5, 0.24713),
    'ethanol': (1628.8, 0.27469, 514.0, 0.23178),
    'acetone': (1233.2, 0.25886, 508.2, 0.2913),
    'ethylene glycol': (1315.0, 0.25125, 720.0, 0.21868),
    'propane': (1375.7, 0.27453, 369.83, 0.29359),
    'n-butane': (1067.7, 0.27188, 425.12, 0.28688),
    'isobutane': (1063.1, 0.27506, 407.8, 0.2758),
    'carbon dioxide': (2768.0, 0.26212, 304.21, 0.2908),
}
# eq. 101: mu = exp(C1 + C2/T + C3 ln T + C4 T**C5), Pa s
PERRY_101 = {
    'benzene': (7.5117, 294.68, -2.794, 0, 0),
    'toluene': (-226.08, 6805.7, 37.542, -0.060853, 1),
    'n-pentane': (-53.509, 1836.6, 7.1409, -1.9627e-05, 2),
    'n-hexane': (-6.3276, 640, -0.694, 5.6884e21, -10),
    'n-heptane': (-9.4622, 877.07, -0.23445, 1.4022e22, -10),
    'n-octane': (-7.556, 881.09, -0.52502, 4.6342e22, -10),
    'methanol': (-25.317, 1789.2, 2.069, 0, 0),
    'ethanol': (7.875, 781.98, -3.0418, 0, 0),
    'acetone': (-14.918, 1023.4, 0.5961, 0, 0),
    'ethylene glycol': (-20.515, 2468.5, 1.2435, 2.4998e12, -5),
    'propane': (-17.156, 646.25, 1.1101, -7.3439e-11, 4),
    'n-butane': (-7.2471, 534.82, -0.57469, -4.6625e-27, 10),
    'isobutane': (-13.912, 797.09, 0.45308, 0, 0),
    'carbon dioxide': (18.775, -402.92, -4.6854, -6.9171e-26, 10),
}
# eq. 102: mu = C1 T**C2 / (1 + C3/T + C4/T**2), Pa s
PERRY_102 = {
    'nitrogen': (6.5592e-07, 0.6081, 54.714, 0),
    'oxygen': (1.101e-06, 0.5634, 96.3, 0),
    'hydrogen': (1.797e-07, 0.685, -0.59, 140),
    'helium': (3.253e-07, 0.7162, -9.6, 107),
    'argon': (9.2121e-07, 0.60529, 83.24, 0),
    'carbon dioxide': (2.148e-06, 0.46, 290, 0),
    'carbon monoxide': (1.1127e-06, 0.5338, 94.7, 0),
    'methane': (5.2546e-07, 0.59006, 105.67, 0),
    'ethane': (2.5906e-07, 0.67988, 98.902, 0),
    'propane': (4.9054e-08, 0.90125, 0, 0),
    'n-butane': (3.4387e-08, 0.94604, 0, 0),
    'isobutane': (1.0871e-07, 0.78135, 70.639, 0),
}
# CRC Handbook second virial coefficients: B = sum a_i (298.15/T - 1)**(i-1), cm3/mol
CRC_VIRIAL = {
    'nitrogen': (-4, -56, -12, 0, 0),
    'oxygen': (-16, -62, -8, -3, 0),
    'hydrogen': (15.4, -9, -0.2, 0, 0),
    'helium': (12, -1, 0, 0, 0),
    'argon': (-16, -60, -10, 0, 0),
    'carbon dioxide': (-127, -288, -118, 0, 0),
    'carbon monoxide': (-9, -58, -18, 0, 0),
    'methane': (-43, -114, -19, -7, 0),
    'ethane': (-184, -376, -143, -54, 0),
    'propane': (-386, -844, -720, -574, 0),
    'n-butane': (-735, -1835, -1922, -1330, 0),
    'isobutane': (-707, -1719, -1282, 0, 0),
}
MOLAR_MASS = {  # g/mol
    'nitrogen': 28.0134, 'oxygen': 31.9988, 'hydrogen': 2.01588, 'helium': 4.002602,
    'argon': 39.948, 'carbon dioxide': 44.0095, 'carbon monoxide': 28.0101,
    'methane': 16.0428, 'ethane': 30.069, 'propane': 44.0956, 'n-butane': 58.1222,
    'isobutane': 58.1222, 'benzene': 78.1118, 'toluene': 92.1384, 'n-pentane': 72.1488,
    'n-hexane': 86.1754, 'n-heptane': 100.2019, 'n-octane': 114.2285, 'methanol': 32.0419,
    'ethanol': 46.0684, 'acetone': 58.0791, 'ethylene glycol': 62.0678,
}


def perry_liquid(name):
    c1, c2, c3, c4 = PERRY_105[name]
    v1, v2, v3, v4, v5 = PERRY_101[name]
    M = MOLAR_MASS[name] / 1000.0

    def f(T, P):
        rho = c1 / c2 ** (1 + (1 - T / c3) ** c4) * M
        mu = math.exp(v1 + v2 / T + v3 * math.log(T) + v4 * T ** v5)
        return rho, mu
    return f


def perry_gas(name):
    c1, c2, c3, c4 = PERRY_102[name]
    a = CRC_VIRIAL[name]
    M = MOLAR_MASS[name] / 1000.0

    def f(T, P):
        x = 298.15 / T - 1
        B = sum(ai * x ** i for i, ai in enumerate(a)) * 1e-6  # m3/mol
        Z = 1 + B * P / (R * T)
        rho = P * M / (Z * R * T)
        mu = c1 * T ** c2 / (1 + c3 / T + c4 / T ** 2)
        return rho, mu
    return f


def iapws_water(T, P):
    from iapws import IAPWS95
    w = IAPWS95(T=T, P=P / 1e6)
    return w.rho, w.mu


def iapws_air(T, P):
    from iapws.humidAir import Air
    a = Air(T=T, P=P / 1e6)
    return a.rho, a.mu


def iapws_ammonia(T, P):
    from iapws.ammonia import NH3
    n = NH3(T=T, P=P / 1e6)
    return n.rho, n.mu


def iapws_ammonia_sat_liquid(T, P):
    from iapws.ammonia import NH3
    n = NH3(T=T, x=0)
    return n.Liquid.rho, n.Liquid.mu


SEA_SALINITY = 0.03516504  # kg/kg, standard sea water


def sea_water(T, P):
    from iapws.iapws08 import SeaWater
    from iapws._iapws import _Viscosity
    from iapws import IAPWS95
    rho = SeaWater(T=T, P=P / 1e6, S=SEA_SALINITY).rho
    w = IAPWS95(T=T, P=P / 1e6)
    mu_w = _Viscosity(w.rho, T)
    t = T - 273.15
    A = 1.541 + 1.998e-2 * t - 9.52e-5 * t * t
    B = 7.974 - 7.561e-2 * t + 4.724e-4 * t * t
    return rho, mu_w * (1 + A * SEA_SALINITY + B * SEA_SALINITY ** 2)


# Melinder 2010: f = sum c_ij (x - xm)**i (T - Tm)**j, x in mass %, T in C;
# columns: freezing point, density, cp, conductivity, ln(viscosity in mPa s).
MELINDER = {
    'EG': (31.728, 30.8462, [
        [-15.25, 1034, 3737, 0.472, 0.4705],
        [-0.000001566, -0.4781, 2.93, 0.0008903, -0.0255],
        [-0.0000002278, -0.002692, -0.004675, -0.000001058, 0.0001782],
        [0.000000002169, 0.000004725, -0.00001389, -0.000000002789, -0.0000007669],
        [-0.808, 1.311, -17.99, -0.004286, 0.02471],
        [-0.000001339, -0.006876, 0.1046, -0.00001473, -0.0001171],
        [0.00000002047, 0.00004805, -0.0004147, 0.0000001059, 0.000001052],
        [-0.00000000002717, 0.0000000169, 0.0000001847, -0.0000000001142, -0.00000001634],
        [-0.01334, 0.0000749, -0.09933, 0.00001747, 0.000003328],
        [0.00000006322, 0.00007855, 0.0003516, 0.00000006814, 0.000001086],
        [0.0000000002373, -0.0000003995, 0.000005109, -0.000000003612, 0.00000001051],
        [-0.000000000002183, 0.000000004982, -0.00000007138, 0.000000000002365, -0.0000000006475],
        [-0.00007293, -0.0001062, 0.00261, 0.00000003017, 0.000001659],
        [0.000000001764, 0.000001229, -0.000001189, -0.000000002412, 0.000000003157],
        [-0.00000000002442, -0.00000001153, -0.0000001643, 0.00000000004004, 0.0000000004063],
        [0.000001006, -0.0000009623, 0.00001537, -0.000000001322, 0.00000003089],
        [-0.00000000007662, -0.00000007211, -0.0000004272, 0.00000000002555, 0.0000000001831],
        [0.00000000114, 0.00000004891, -0.000001618, 0.00000000002678, -0.000000001865]]),
    'PG': (32.7083, 30.7031, [
        [-13.25, 1018, 3882, 0.4513, 0.6837],
        [-0.0000382, -0.5406, 2.699, 0.0007955, -0.03045],
        [0.0000007865, -0.002666, -0.001659, 0.00000003482, 0.0002525],
        [-0.000000001733, 0.00001347, -0.00001032, -0.000000005966, -0.000001399],
        [-0.6631, 0.7604, -13.04, -0.004795, 0.03328],
        [0.000006774, -0.00945, 0.0507, -0.00001678, -0.0003984],
        [-0.00000006242, 0.00005541, -0.00004752, 0.00000008941, 0.000004332],
        [-0.0000000007819, -0.0000001343, 0.000001522, 0.0000000001493, -0.0000000186],
        [-0.01094, -0.002498, -0.1598, 0.00002076, 0.00005453],
        [0.00000005332, 0.000027, 0.00009534, 0.0000001563, -0.000000086],
        [-0.000000004169, -0.0000004018, 0.00001167, -0.000000004615, -0.00000001593],
        [0.00000000003288, 0.000000003376, -0.0000000487, 0.000000000009897, -0.00000000004465],
        [-0.0002283, -0.000155, 0.0003539, -0.00000009083, -0.0000039],
        [-0.00000001131, 0.000002829, 0.00003102, -0.000000002518, 0.0000001054],
        [0.0000000001918, -0.000000007175, -0.000000295, 0.00000000006543, -0.000000001589],
        [-0.000003409, -0.000001131, 0.00005, -0.0000000005952, -0.00000001587],
        [0.00000000008035, -0.00000002221, -0.0000007135, -0.00000000003605, 0.0000000004475],
        [0.00000001465, 0.00000002342, -0.0000004959, 0.00000000002104, 0.000000003564]]),
}
# Row order of the published matrix: (i = power of x, j = power of T)
_MELINDER_IJ = [(0, 0), (0, 1), (0, 2), (0, 3), (1, 0), (1, 1), (1, 2), (1, 3),
                (2, 0), (2, 1), (2, 2), (2, 3), (3, 0), (3, 1), (3, 2), (4, 0), (4, 1), (5, 0)]


def melinder(kind, mass_percent):
    tm, xm, rows = MELINDER[kind]

    def prop(col, T):
        t = T - 273.15
        return sum(rows[k][col] * (mass_percent - xm) ** i * (t - tm) ** j
                   for k, (i, j) in enumerate(_MELINDER_IJ))

    def f(T, P):
        return prop(1, T), math.exp(prop(4, T)) * 1e-3
    return f


def melinder_freezing(kind, mass_percent):
    tm, xm, rows = MELINDER[kind]
    return 273.15 + sum(rows[k][0] * (mass_percent - xm) ** i * (0 - tm) ** j
                        for k, (i, j) in enumerate(_MELINDER_IJ) if j == 0)


# NIST WebBook values for R-134a (saturated liquid; vapour at 1 bar)
R134A_LIQUID = {273.15: (1294.8, 266.5e-6), 298.15: (1206.7, 194.9e-6),
                313.15: (1146.7, 161.6e-6)}
R134A_GAS_DENSITY = {298.15: 4.25}  # kg/m3 at 1 atm


def r134a_dilute_viscosity(T):
    """Huber, Laesecke & Perkins 2003, dilute-gas part, Pa s."""
    M, sigma, eps = 102.032, 0.46893, 299.363
    lt = math.log(T / eps)
    omega = math.exp(0.355404 - 0.464337 * lt + 0.0257353 * lt * lt)
    return 0.021357 * math.sqrt(M * T) / (sigma ** 2 * omega) * 1e-6


def r134a_gas(T, P):
    return R134A_GAS_DENSITY.get(round(T, 2), float('nan')), r134a_dilute_viscosity(T)


def table(values):
    def f(T, P):
        return values[T]
    return f


# Petroleum products: ASTM D1250 (metric) expansion and ASTM D341 viscosity line.
def d1250_density(rho15, K0, K1):
    alpha = K0 / rho15 ** 2 + K1 / rho15

    def rho(T):
        dt = T - 288.15
        return rho15 * math.exp(-alpha * dt * (1 + 0.8 * alpha * dt))
    return rho


def walther(t1, nu1, t2, nu2):
    """Kinematic viscosity (mm2/s) through two points (C, mm2/s), ASTM D341."""
    def z(nu):
        return math.log10(math.log10(nu + 0.7))
    b = (z(nu1) - z(nu2)) / (math.log10(t2 + 273.15) - math.log10(t1 + 273.15))
    a = z(nu1) + b * math.log10(t1 + 273.15)

    def nu(T):
        return 10 ** (10 ** (a - b * math.log10(T))) - 0.7
    return nu


def petroleum(rho15, K0, K1, t1, nu1, t2, nu2):
    rho = d1250_density(rho15, K0, K1)
    nu = walther(t1, nu1, t2, nu2)

    def f(T, P):
        r = rho(T)
        return r, nu(T) * 1e-6 * r
    return f


# Jet fuels band of D1250 covers 787.5..838.3 kg/m3, lubricating oils use K1 only.
DIESEL = petroleum(835.0, 594.5418, 0.0, 20.0, 4.6, 40.0, 3.0)
KEROSENE = petroleum(804.0, 594.5418, 0.0, -20.0, 4.0, 40.0, 1.3)
HYDRAULIC_VG32 = petroleum(870.0, 0.0, 0.6278, 40.0, 32.0, 100.0, 5.4)


# --- VDI Heat Atlas, 2nd ed., PPDS equations (chapter D3.1) ---------------------
# saturated-liquid viscosity: mu = E exp(A x**(1/3) + B x**(4/3)), x = (C - T)/(T - D), Pa s
VDI_PPDS_VISCOSITY = {
    'propane': (2.56344, 0.16137, 372.533, 38.033, 1.751e-5),
    'n-butane': (2.62924, 0.23703, 428.069, 37.093, 1.801e-5),
    'isobutane': (2.79529, 0.37315, 419.63, 28.072, 1.567e-5),
    'ethylene glycol': (-2.46697, 5.00103, 587.004, 10.679, 0.00132759),
}
# saturated-liquid density: rho = rhoc + A t**0.35 + B t**(2/3) + C t + D t**(4/3), t = 1 - T/Tc
VDI_PPDS_DENSITY = {
    'propane': (221.0, 369.82, 373.2481, 324.1771, -431.6048, 327.5258),
    'n-butane': (228.0, 425.13, 418.6986, 246.8434, -317.6272, 274.8875),
    'isobutane': (226.0, 407.81, 383.6237, 363.6942, -483.9167, 353.6428),
    'ethylene glycol': (325.0, 719.15, 1305.5931, -1374.2561, 1691.0501, -665.0358),
}


def vdi_liquid(name):
    A, B, C, D, E = VDI_PPDS_VISCOSITY[name]
    rc, Tc, a, b, c, d = VDI_PPDS_DENSITY[name]

    def f(T, P):
        x = (C - T) / (T - D)
        t = 1 - T / Tc
        return (rc + a * t ** 0.35 + b * t ** (2 / 3) + c * t + d * t ** (4 / 3),
                E * math.exp(A * x ** (1 / 3) + B * x ** (4 / 3)))
    return f


def perry_density_vdi_viscosity(name):
    """Perry's liquid density with the VDI Heat Atlas viscosity."""
    p, v = perry_liquid(name), vdi_liquid(name)

    def f(T, P):
        return p(T, P)[0], v(T, P)[1]
    return f


# --- Conde 2004: aqueous calcium chloride on the IAPWS-95 water values ----------
# M. R. Conde, Int. J. Thermal Sciences 43 (2004) 367-382, eqs. for density
# (rho = rho_w (1 + sum rho_i (x/(1-x))**i)) and viscosity.
CONDE_CACL2_RHO = (0.836014, -0.436300, 0.105642)
CONDE_CACL2_ETA = (-0.169310, 0.817350, 0.574230, 0.398750)


def conde_cacl2(mass_fraction):
    def f(T, P):
        from iapws import IAPWS95
        w = IAPWS95(T=T, P=max(P, 101325.0) / 1e6)
        x = mass_fraction / (1 - mass_fraction)
        rho = w.rho * (1 + sum(c * x ** (i + 1) for i, c in enumerate(CONDE_CACL2_RHO)))
        xi = mass_fraction / (1 - mass_fraction) ** (1 / 0.6)
        theta = T / 647.226
        e1, e2, e3, e4 = CONDE_CACL2_ETA
        mu = w.mu * math.exp(e1 * xi ** 3.6 + e2 * xi + e3 * xi / theta + e4 * xi ** 2)
        return rho, mu
    return f


# --- further petroleum products (ASTM D1250 bands of API MPMS 11.1) ------------
FUEL_OIL_K = (186.9696, 0.4862)   # fuel oils, 838.3..1163.5 kg/m3
GASOLINE_K = (346.4228, 0.4388)   # gasolines, 653..770.4 kg/m3
JET_K = (594.5418, 0.0)           # jet fuels, 787.5..838.3 kg/m3
LUBE_K = (0.0, 0.6278)            # lubricating oils
LIGHT_FUEL_OIL = petroleum(850.0, *FUEL_OIL_K, 20.0, 5.0, 40.0, 3.2)
GASOLINE = petroleum(745.0, *GASOLINE_K, 20.0, 0.65, 40.0, 0.52)
JET_FUEL = petroleum(800.0, *JET_K, -20.0, 3.5, 40.0, 1.2)
HYDRAULIC_VG46 = petroleum(875.0, *LUBE_K, 40.0, 46.0, 100.0, 6.8)
HYDRAULIC_VG68 = petroleum(880.0, *LUBE_K, 40.0, 68.0, 100.0, 8.7)


def iapws_psat(T):
    """Saturation pressure of water, Pa (IAPWS-IF97 region 4, within 0.01 % of
    IAPWS-95); below the triple point the triple-point pressure."""
    from iapws.iapws97 import _PSat_T
    return _PSat_T(min(max(T, 273.16), 647.096)) * 1e6


def iapws_tsat(P):
    """Saturation temperature of water at P in Pa (IAPWS-IF97 region 4)."""
    from iapws.iapws97 import _TSat_P
    return _TSat_P(P / 1e6)
