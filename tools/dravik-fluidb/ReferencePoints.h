#pragma once
#include <string>
#include <vector>

class CFluPropArray;

// Measured or reference values of density and viscosity at given states,
// against which the shipped records are checked. One line per point:
// fluid name, state number, T in K, P in Pa, density in kg/m3, viscosity in
// Pa s, source.
namespace refpoints {

struct Point {
    std::string fluid; // UTF-8, as in the fluids table
    int state = 0;
    float T = 0, P = 0;
    double density = 0, viscosity = 0;
    std::string source;
};

struct Result {
    int record = -1; // index in the database, -1 when no record matches
    float density = 0, viscosity = 0;
    int status = 0;          // g_nPropStatus after the viscosity
    double densityError = 0; // relative, signed
    double viscosityError = 0;
};

bool Read(const std::string& text, std::vector<Point>& points, std::string& error);
// Evaluates the matching record (by name and state) at the point, on a copy.
Result Evaluate(const CFluPropArray& db, const Point& p);

} // namespace refpoints
