#pragma once
#include <cstdint>

class CPipeDoc;

// The switches of the Options menu and the K-factor dialog's open flag
// (user-interface thread only). The calculator view toggles them and copies
// them into the document's evaluation at every transfer.
extern std::int16_t g_bVaporTest;      // "&Test State": compare P with the estimated Psat
extern std::int16_t g_bAvgFanningMenu; // "&Avg fanning": the menu's check mark only
extern std::int16_t g_bDisableJst;     // "Disable JST": no dense-fluid viscosity correction
extern std::int16_t g_bNoJstError;     // "No JST Error": warning 2115 is not shown
extern std::int16_t g_bKFactorOpen;    // the K-factor dialog is open (F1 picks its topic)

// Hands "&Test State" to fluid record nFluid (none when outside the
// database) and "Disable JST" to the property routines, for the next evaluation.
void ApplyOptionFlags(CPipeDoc& doc, int nFluid);
