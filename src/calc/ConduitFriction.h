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
    CConduitFriction(double D, double e) : m_D(D), m_e(e) {}

    // f at Re; average turns the transition blend on. 0.001 for a
    // non-positive Re or roughness.
    double At(double Re, bool average);

  private:
    // The turbulent value at Re, iterated from the fully rough one.
    double Turbulent(double Re);

    double m_D, m_e;
    double m_c0 = 0;   // 1.737 ln(D/e) + 2.28, once m_bC0
    double m_fTop = 0; // the turbulent value at 3800, once m_bTop
    bool m_bC0 = false, m_bTop = false;
};
