#pragma once
#include <string>

class CSystemCurve;

// A system curve as CSV text: a header line
//   volume_flow [<unit>],pressure_drop [<unit>],velocity [m/s],reynolds,fanning,regime,status
// and one line per point, flow and pressure drop in the units given (unit
// indices of the volume-flow and pressure lists). Numbers are written with
// '.' whatever the locale, in the shortest form that reads back to the same
// double; lines end with "\n".
std::string SystemCurveCsv(const CSystemCurve& curve, int nUnitVolumeFlow, int nUnitPressureDrop);
