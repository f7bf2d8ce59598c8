#pragma once
#include <string>

// Guarded mathematics for the fluid correlations.
//
// The correlations are fed whatever a fluids database holds, so a power, a
// logarithm or an exponential can fail (domain, pole, overflow, underflow).
// Such a failure never stops an evaluation and never leaks an infinity or a
// NaN: the guarded call returns 0.0 and the correlation tests for that value
// where it matters. The decision is taken from the arguments and the result
// bits alone, never from errno, the floating-point environment or any
// compiler flag, so it is the same in every build.
//
// The few other functions (the double square root and the long-double
// cosine) are not expected to fail; when one does, the failure is appended to
// g_strMathErr as " (name n) " and the whole text is shown in a message box.

// Failure numbers, as shown in the report of a failing function.
enum class MathFailure : int {
    none = 0,
    domain = 1,
    singularity = 2,
    overflow = 3,
    underflow = 4,
    totalLoss = 5,
    partialLoss = 6,
};

// Bit-level tests, unaffected by finite-math optimisation.
bool IsFiniteValue(double x);
bool IsFiniteValue(long double x);

// Silent family: 0.0 on any failure.
double MathPow(double x, double y);
double MathLog(double x);
double MathExp(double x);
long double MathPowL(long double x, long double y);
long double MathSqrtL(long double x);
long double MathAcosL(long double x);
// Real cube root (negative for a negative argument), 0.0 on failure.
long double MathCbrtL(long double x);

// Reporting family: a failure is reported, and its result is 0.0.
double MathSqrt(double x);
long double MathCosL(long double x);

// Appends " (name n) " to g_strMathErr and shows the text with an OK button.
void ReportMathFailure(const char* name, MathFailure failure);

// A correlation result narrowed to single precision. A value beyond the
// single-precision range counts as an overflow and gives 0.0, like the
// silent functions; so does a value that is not finite.
float NarrowResult(double x);
// True when x is finite and within the single-precision range.
bool FitsFloat(double x);
