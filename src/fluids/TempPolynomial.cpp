/*
 * Sums powers of T by nesting; b / T needs non-zero T.
 */
#include "fluids/TempPolynomial.h"

double TempPolynomial(const float c[5], double T) {
    const double a = c[0], b = c[1], cc = c[2], d = c[3], e = c[4];
    return ((e * T + d) * T + cc) * T + b / T + a;
}
