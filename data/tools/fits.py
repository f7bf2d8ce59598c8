"""Fits for the records whose constants are fitted over a temperature and
pressure grid (water, the steam bands), and the grid itself.

The program's equations are reproduced here only as far as the fits need
them; the ranges and errors that docs/fluids.md reports are measured with the
program itself (dravik-fluidb check on data/fluids-grid.csv).
"""
import math

import numpy as np
from scipy.optimize import linprog, minimize

R_BAR = 83.144  # bar cm3/(mol K), as the program holds it


def f32(x):
    import struct
    return struct.unpack('<f', struct.pack('<f', float(x)))[0]


# --- grid over a record's range ---------------------------------------------------
def grid(fl, nT=8, nP=5, sat_line=None):
    """Points over the record's whole T and P range, corners included, that lie
    in the record's phase (fl.phase). sat_line(P) -> T or (T) -> P adds the
    points on the edge of the phase where the range crosses the saturation line."""
    t0, t1 = fl.T
    p0, p1 = fl.P[0] * 1000.0, fl.P[1] * 1000.0
    Ts = [float(t) for t in np.linspace(t0, t1, nT)]
    Ps = [float(p) for p in np.geomspace(p0, p1, nP)] if p1 > p0 else [p0]
    phase = getattr(fl, 'phase', None)
    pts = [(T, P) for T in Ts for P in Ps if phase is None or phase(T, P)]
    edge = getattr(fl, 'edge', None)
    if edge is not None:
        for T, P in edge(Ts, Ps):
            if t0 <= T <= t1 and p0 <= P <= p1:
                pts.append((T, P))
    return pts


def corners_and_middle(fl):
    """Reference points at the four corners and the middle of the range; a
    corner outside the record's phase moves onto the edge of the phase."""
    t0, t1 = fl.T
    p0, p1 = fl.P[0] * 1000.0, fl.P[1] * 1000.0
    pm = math.sqrt(p0 * p1)
    tm = 0.5 * (t0 + t1)
    out = []
    for T, P in [(t0, p0), (t0, p1), (t1, p0), (t1, p1), (tm, pm)]:
        phase = getattr(fl, 'phase', None)
        if phase is not None and not phase(T, P):
            mover = getattr(fl, 'move_into_phase', None)
            if mover is None:
                continue
            T, P = mover(T, P)
        out.append((round(T, 2), round(P)))
    return out


# --- minimax polynomial in the program's form --------------------------------------
BASIS = ['1', '1/T', 'T', 'T2', 'T3']


def poly_eval(c, T):
    T = f32(T)
    A, B, C, D, E = (f32(x) for x in c)
    return ((E * T + D) * T + C) * T + B / T + A


def minimax_poly(Ts, ys, relative, terms=('1', '1/T', 'T', 'T2', 'T3')):
    """Coefficients of A + B/T + C T + D T2 + E T3 (the given terms) that
    minimise the largest error: relative (y/fit - 1) or absolute (for ln values)."""
    Ts = np.asarray(Ts, float)
    ys = np.asarray(ys, float)
    T0 = float(np.mean(Ts))
    u = Ts / T0
    cols = {'1': np.ones_like(u), '1/T': 1 / u, 'T': u, 'T2': u ** 2, 'T3': u ** 3}
    scale = {'1': 1, '1/T': T0, 'T': 1 / T0, 'T2': 1 / T0 ** 2, 'T3': 1 / T0 ** 3}
    X = np.column_stack([cols[k] for k in terms])
    w = 1 / np.abs(ys) if relative else np.ones_like(ys)
    n = X.shape[1]
    # variables: coefficients, then t; minimise t with |w (X c - y)| <= t
    A_ub = np.vstack([np.column_stack([X * w[:, None], -np.ones(len(ys))]),
                      np.column_stack([-X * w[:, None], -np.ones(len(ys))])])
    b_ub = np.concatenate([ys * w, -ys * w])
    cost = np.zeros(n + 1)
    cost[-1] = 1
    res = linprog(cost, A_ub=A_ub, b_ub=b_ub, bounds=[(None, None)] * (n + 1), method='highs')
    c = [0.0] * 5
    for k, v in zip(terms, res.x[:n]):
        c[BASIS.index(k)] = v * scale[k]
    fitted = np.array([poly_eval(c, T) for T in Ts])
    err = np.max(np.abs(fitted / ys - 1)) if relative else np.max(np.abs(fitted - ys))
    return c, float(err)


# --- Soave-Redlich-Kwong as the program solves it ----------------------------------
def _srk_ab(T, Tc, Pc, w):
    m = 0.48 + 1.57 * w - 0.176 * w * w
    alpha = (1 + m * (1 - math.sqrt(T / Tc))) ** 2
    return 0.42748 * R_BAR ** 2 * Tc * Tc / Pc * alpha, 0.08664 * R_BAR * Tc / Pc


def srk_roots(T, P, Tc, Pc, w):
    a, b = _srk_ab(T, Tc, Pc, w)
    Pb = P * 1e-5
    A = a * Pb / (R_BAR ** 2 * T * T)
    B = b * Pb / (R_BAR * T)
    r = np.roots([1, -1, A - B - B * B, -A * B])
    return sorted(x.real for x in r if abs(x.imag) < 1e-7), A, B


def _lnphi(Z, A, B):
    return Z - 1 - math.log(Z - B) - A / B * math.log(1 + B / Z)


def srk_psat(T, Tc, Pc, w):
    """Vapour pressure where the SRK liquid and vapour fugacities agree, Pa."""
    if T >= Tc:
        return float('nan')
    P = 1e5 * Pc * math.exp(5.373 * (1 + w) * (1 - Tc / T))
    for _ in range(400):
        r, A, B = srk_roots(T, P, Tc, Pc, w)
        if len(r) < 3:
            P *= 1.1 if r[-1] > 0.5 else 0.908265  # one root: vapour-like, raise P
            continue
        if r[0] <= B:
            P *= 0.999
            continue
        Pn = P * math.exp(_lnphi(r[0], A, B) - _lnphi(r[-1], A, B))
        if abs(Pn / P - 1) < 1e-10:
            return Pn
        P = Pn
    return P


def srk_vapour_density(T, P, M, Tc, Pc, w, shift):
    r, _, _ = srk_roots(T, P, Tc, Pc, w)
    return M / (8314.4 * r[-1] * T / P - shift)


def peneloux_constant(shift, Tc, Pc):
    """The record constant whose Peneloux shift is `shift` m3/kmol."""
    if shift == 0:
        return 0.0
    mag = 0.29441 - abs(shift) * Pc / (3389.614592e-5 * Tc)
    return math.copysign(mag, shift)


def fit_srk_vapour(M, points, sat_points, start):
    """Tc, Pc, acentric factor and Peneloux shift that minimise the largest
    density error over points [(T, P, rho)], with the vapour pressure at
    sat_points [(T, Psat)] held within about three times that error."""
    def measure(x):
        Tc, Pc, w, s = x
        de = max(abs(srk_vapour_density(T, P, M, Tc, Pc, w, s) / rho - 1) for T, P, rho in points)
        pe = max(abs(srk_psat(T, Tc, Pc, w) / P - 1) for T, P in sat_points)
        return de, pe

    def objective(x):
        try:
            de, pe = measure(x)
        except (ValueError, ZeroDivisionError, IndexError):
            return 9.0
        return max(de, pe / 3) if math.isfinite(pe) else 9.0

    x0 = list(start) + [0.0]
    simplex = [x0, [x0[0] + 12, x0[1], x0[2], 0], [x0[0], x0[1] + 20, x0[2], 0],
               [x0[0], x0[1], x0[2] + 0.05, 0], [x0[0], x0[1], x0[2], 0.005]]
    res = minimize(objective, x0, method='Nelder-Mead',
                   options=dict(maxiter=800, xatol=1e-5, fatol=1e-6, initial_simplex=simplex))
    return list(res.x), measure(res.x)
