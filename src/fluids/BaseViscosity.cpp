/*
 * Evaluates one of five viscosity correlations from the record's viscosity constants and reports
 * trouble through the shared g_nPropStatus. Unusable constants or a non-positive density set a
 * negative status and return false, while a power law without a positive result only warns and
 * still returns true.
 */
#include "fluids/BaseViscosity.h"

#include "fluids/ChapmanEnskog.h"
#include "fluids/FluProp.h"
#include "fluids/MathGuard.h"
#include "fluids/PropGlobals.h"
#include "fluids/TempPolynomial.h"

bool BaseViscosity(const CFluProp& rec, int base, double T, double density, double& mu) {
    const float* c = rec.m_fVisConst;
    switch (base) {
    case 0:
        mu = c[0];
        if (!(c[0] > 0)) {
            g_nPropStatus = -2000;
            return false;
        }
        return true;
    case 1:
        if (!(c[0] > 0) || !(c[1] > 0)) {
            g_nPropStatus = -2000;
            mu = kSafeViscosity;
            return false;
        }
        mu = ChapmanEnskogViscosity(rec, static_cast<float>(T));
        return true;
    case 2:
        mu = MathExp(TempPolynomial(c, T));
        return true;
    case 3:
        if (!(density > 0)) {
            g_nPropStatus = -2003;
            mu = kSafeViscosity;
            return false;
        }
        mu = MathExp(TempPolynomial(c, T)) * density;
        return true;
    default:
        // Any base outside 0 to 3 lands here, not just 4. The negated test also catches NaN, which
        // mu <= 0 would let through.
        mu = c[0] * MathPow(T, c[1]);
        if (!(mu > 0)) {
            g_nPropStatus = 2004;
            mu = kSafeViscosity;
        }
        return true;
    }
}
