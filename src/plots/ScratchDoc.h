#pragma once
#include "calc/PipeDoc.h"

// A calculation document that holds a copy of another document's case: the
// inputs and results, the conduit, the transition-blend switch and the whole
// fluids database with its selection (run-time fields of the records
// included). Solving it through CPipeDoc::Calculate gives exactly what the
// original would give for the same inputs, while the original, its views
// and the settings file stay untouched. The catalogue is not copied (the
// solver does not read it).
class CScratchDoc : public CPipeDoc {
  public:
    explicit CScratchDoc(const CPipeDoc& source);

    // Copies source's inputs, results, conduit, selection and switches
    // again (not the database), undoing what a Calculate changed here. The
    // evaluation writes only run-time outputs into the records, which it
    // resets before use.
    void CopyCase(const CPipeDoc& source);
};
