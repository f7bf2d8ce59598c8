#pragma once
#include "conduits/ConduitShape.h"

#include <string>

class CPipeDoc;

// The choices a document holds that the pipes and fluids views make: the
// catalogue pipe, the shape of the Other Conduits dialog, the wall material
// and the fluid record, found by name and put back as choosing them in the
// views does. The document's catalogue and database must be loaded for the
// pipe, material and fluid. Names are Windows-1252 bytes, as in the files.
class CDocumentChoice {
  public:
    // Material names 1..7 (the keys of the settings file's MATERIALS).
    static const char* MaterialName(int nMaterial);
    // 1..7 for a name (without regard to case), -1 for none.
    static int FindMaterial(const std::string& name);

    // The catalogue pipe still in use: chosen (m_nPipe > 0), a full round
    // pipe, and the diameter still the catalogue's. -1 otherwise.
    static int PipeInUse(const CPipeDoc& doc);
    // Entry of that name (exactly, then with blanks around it ignored); -1.
    static int FindPipe(const CPipeDoc& doc, const std::string& name);
    // Chooses catalogue entry k (1..count-1) as the pipes view does.
    static void ApplyPipe(CPipeDoc& doc, int k);

    // The material still in use: chosen (m_nMaterial > 0) with the
    // catalogue's roughness. -1 otherwise.
    static int MaterialInUse(const CPipeDoc& doc);
    // Chooses material m (1..count-1) as the pipes view does.
    static void ApplyMaterial(CPipeDoc& doc, int m);

    // True when the document's conduit is the shape the Other Conduits
    // dialog accepted last (same hydraulic diameter and flow area); r then
    // holds it.
    static bool ShapeInUse(const CPipeDoc& doc, CConduitShape::SRemembered& r);
    // Makes shape r the document's conduit as accepting it in the dialog
    // does: hydraulic diameter, flow area and description, remembered for
    // the dialog's next opening. "" or the shape's own message (the
    // document is then unchanged).
    static std::string ApplyShape(CPipeDoc& doc, const CConduitShape::SRemembered& r);

    // The fluids list text of record i: its name followed by its state tag.
    static std::string FluidText(const CPipeDoc& doc, int i);
    // The record whose list text is text; else the first whose name is text
    // or text without its trailing "{..}" tag. -1 when none (record 0, the
    // user-defined fluid, is never found by name).
    static int FindFluid(const CPipeDoc& doc, const std::string& text);
    // Selects record i (1..count-1) and evaluates it, as leaving the fluids
    // view does; returns the evaluation's status.
    static int ApplyFluid(CPipeDoc& doc, int i);
};
