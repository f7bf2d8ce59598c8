#pragma once

// The Fanning friction factor of one conduit (hydraulic diameter D,
// roughness e) at any Reynolds number: laminar 16/Re below 2000, the iterated
// Colebrook-type turbulent value, and the linear transition blend up to 3800.
// What does not depend on the Reynolds number is worked out once, when first
// needed: the fully rough constant and, for the blend, the turbulent value at
// its upper end. An object lives for one calculation, so the passes of the
// pressure-drop iteration share that work and every result stays the same
// number it would be when computed afresh.
class CConduitFriction {
  public:
    // smooth: a roughness of zero is a smooth wall (the limit e/D -> 0 of the
    // same law) instead of the calculator's "no answer".
    CConduitFriction(double D, double e, bool smooth = false) : m_D(D), m_e(e), m_bSmooth(smooth) {}

    // f at Re; average turns the transition blend on. 0.001 for a
    // non-positive Re or roughness (a zero roughness when smooth is set
    // gives the smooth-wall value).
    double At(double Re, bool average);

    // The factor at Re and relative roughness e/D as a script wants it: the
    // same law, e/D = 0 a smooth wall, and NaN for a Re or e/D that is not
    // a number, a Re not above zero and a negative e/D.
    static double Factor(double Re, double relativeRoughness, bool average);

  private:
    // The turbulent value at Re, iterated from the fully rough one.
    double Turbulent(double Re);
    // The turbulent value of a smooth wall at Re.
    static double Smooth(double Re);

    double m_D, m_e;
    bool m_bSmooth;
    double m_c0 = 0;   // 1.737 ln(D/e) + 2.28, once m_bC0
    double m_fTop = 0; // the turbulent value at 3800, once m_bTop
    bool m_bC0 = false, m_bTop = false;
};
