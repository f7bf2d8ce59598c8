#pragma once
#include <string>

class CPipeDoc;

// What the calculator's note beside the results says about a calculated
// document: the compressibility verdict of a gas line and the phase of the
// fluid record at the temperature and pressure the user gave, in that
// order. A phase warning means the answer is not a clean one: the
// calculator then does not call the calculation done.
class CLineNote {
  public:
    explicit CLineNote(const CPipeDoc& doc);

    std::string m_strText; // "" when there is nothing to say
    bool m_bWarning;       // the phase check warns
};
