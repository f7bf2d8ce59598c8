/*
 * Holds the option switches and copies two of them to where the evaluation reads them; an index
 * outside the database skips only the first.
 */
#include "views/OptionFlags.h"

#include "calc/PipeDoc.h"
#include "fluids/PropGlobals.h"

std::int16_t g_bVaporTest = 0;
std::int16_t g_bAvgFanningMenu = 1;
std::int16_t g_bDisableJst = 1;
std::int16_t g_bNoJstError = 0;
std::int16_t g_bKFactorOpen = 0;

void ApplyOptionFlags(CPipeDoc& doc, int nFluid) {
    if (nFluid >= 0 && nFluid < doc.m_Fluids.GetSize())
        doc.m_Fluids.GetFluid(nFluid).m_bTestState = g_bVaporTest;
    g_bJstOff = g_bDisableJst;
}
