#pragma once

class CFluProp;

// Lee-Kesler vapour-pressure correlation: Tr reduced temperature, omega the
// acentric factor, pc in bar. Returns Pa.
float LeeKeslerPsat(double Tr, double omega, double pc);

// The saturation-pressure kind that follows the cubic equations' EosKind
// values: the Lee-Kesler correlation instead of a fugacity iteration.
constexpr int kLeeKeslerPsatKind = 3;

// Saturation pressure by equal fugacities of the vapour and liquid roots of
// the cubic equation of the given kind, started from the halved Lee-Kesler
// estimate (near the critical point from the full one, with Newton steps).
// The estimate replaces P and is kept in rec.m_fPsatEst. Returns the root of
// the phase chosen by density constant A (restored on return). Warnings:
// 2111 (critical data missing), 2114 (T above Tc), 2112 (slow).
double ZPsat(CFluProp& rec, float T, float& P, int kind);

// Fugacity in bar of one root Z of the cubic equation with parameters a, b
// (as returned by Z_srkpr) at T (K) and P (Pa).
double fugacity(float T, float P, int kind, double a, double b, double Z);
