#pragma once
#include "batch/FlowCase.h"

#include <cstdint>
#include <string>

class CCaseSolver;
class CPipeDoc;

// The desktop's document as a case of the table format and back. A shape of
// the Other Conduits dialog is written as that shape in metres (as the
// dialog hands it to the document), so that solving the file elsewhere
// computes the same hydraulic diameter and area.
class CDesktopCase {
  public:
    // The case doc holds, with the Options menu's "Test State" and
    // "Disable JST" switches as given.
    static CFlowCase FromDocument(const CPipeDoc& doc, std::int16_t bTestState,
                                  std::int16_t bDisableJst);

    // The same inputs: texts equal, numbers within a relative 1e-6 (the
    // calculator holds single precision in its own units, so handing its
    // fields to the document moves a value by a few parts in 1e8; a change
    // the calculator takes is at least 5 parts in 1e5).
    // relative: the tolerance of the numbers (1e-5 matches a case whose
    // values went through the settings file's six digits).
    static bool Same(const CFlowCase& a, const CFlowCase& b, double relative = 1e-6);

    // Puts the case into doc as the views would (catalogue pipe, shape,
    // material and fluid record by name in doc's own catalogue and
    // database), after checking the whole case on a scratch document
    // through solver (the command-line program's rules and messages):
    // "" or the message, doc unchanged then. doc's catalogue must be
    // loaded for a pipe or material, its database for a fluid record.
    static std::string ToDocument(const CFlowCase& flowCase, CPipeDoc& doc,
                                  const CCaseSolver& solver);

    // The document's defaults (a new document before the settings file is
    // read); the catalogue and the database stay as they are.
    static void ApplyDefaults(CPipeDoc& doc);
};
