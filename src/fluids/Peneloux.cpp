#include "fluids/Peneloux.h"

#include "fluids/FluProp.h"
#include "fluids/PropGlobals.h"

#include <cmath>

double PenelouxShift(const CFluProp& rec, float c) {
    if (c == 0 || !(rec.m_fTc > 0) || !(rec.m_fPc > 0)) {
        g_nPropStatus = 2103;
        return 0.0;
    }
    const double s = c >= 0 ? 1e-5 : -1e-5;
    // 3389.614592 = 0.40768 * 8314.4; with Pc in bar the shift is in m3/kmol.
    return s * 3389.614592 * rec.m_fTc * (0.29441 - std::fabs(static_cast<double>(c))) / rec.m_fPc;
}
