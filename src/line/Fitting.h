#pragma once
#include <string>

// One named fitting of the fittings library: how its loss coefficient K is
// found and the published constants of that method. K is always referred to
// the velocity of the segment the fitting sits in, except for a contraction
// or an expansion, whose K is referred to the velocity in the smaller of the
// two conduits it joins.
//
// Friction factors: the calculator reports the Fanning factor f; the
// fittings literature uses the Darcy factor f_D = 4 f. The Crane method
// takes the fully turbulent Darcy factor f_T of the segment's own conduit
// and roughness: the Colebrook equation at an infinite Reynolds number,
// 1/sqrt(f_T) = -2 log10(e / (3.7 D)).
class CFitting {
  public:
    enum Method {
        Crane = 0,   // K = n f_T (Darcy); m_dC[0] = n
        ThreeK,      // K = K1/Re + Kinf (1 + Kd / D_in^0.3), D_in the diameter in inches
        PlainK,      // K = m_dC[0]
        Contraction, // from the two diameters; m_dC[0] = included angle, degrees (180 sudden)
        Expansion,   // from the two diameters; m_dC[0] = included angle, degrees (180 sudden)
        Cv,          // a valve's flow coefficient, US gal/min at 1 psi of water; m_dC[0] = Cv
        Kv,          // a valve's flow coefficient, m3/h at 1 bar of water; m_dC[0] = Kv
        MethodCount
    };

    CFitting();
    CFitting(std::string name, Method method, double c0, double c1 = 0, double c2 = 0,
             std::string source = {});

    // The method's name in the library file ("crane", "3k", "k",
    // "contraction", "expansion", "cv", "kv") and back (-1 when unknown;
    // without regard to case).
    static const char* MethodName(int method);
    static int FindMethod(const std::string& name);
    // How many constants the method takes (1 or 3).
    static int ConstantCount(int method);
    // "" or what is wrong with the constants (not finite, negative, a zero
    // Cv, an angle outside 0..180).
    std::string Check() const;

    // The fully turbulent Darcy friction factor of a conduit of hydraulic
    // diameter D and roughness e (both m): Colebrook at Re -> infinity.
    static double FullyTurbulentDarcy(double D, double e);

    // K of a fitting in a conduit of hydraulic diameter D (m) and flow area
    // A (m2) at Reynolds number Re, with fT the conduit's fully turbulent
    // Darcy factor. Not for Contraction and Expansion (see AreaChangeK).
    double K(double Re, double D, double A, double fT) const;
    // K of a contraction or an expansion between flow areas aSmall and
    // aLarge, referred to the velocity in the smaller area (Crane TP-410,
    // A-26, with beta^2 = aSmall / aLarge):
    //   contraction, angle <= 45 deg: 0.8 sin(angle/2) (1 - beta^2)
    //                        above: 0.5 (1 - beta^2) sqrt(sin(angle/2))
    //   expansion,   angle <= 45 deg: 2.6 sin(angle/2) (1 - beta^2)^2
    //                        above: (1 - beta^2)^2
    double AreaChangeK(double aSmall, double aLarge) const;
    bool IsAreaChange() const { return m_nMethod == Contraction || m_nMethod == Expansion; }

    std::string m_strName;   // as written in a line file: "elbow-90-lr"
    int m_nMethod;           // Method
    double m_dC[3];          // the constants, as the method says
    std::string m_strSource; // the publication the constants come from
    std::string m_strNote;   // what the fitting is, in words (may be empty)
    bool m_bUser;            // from the user's own fittings file
};
