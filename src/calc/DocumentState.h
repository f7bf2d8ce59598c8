#pragma once
#include <cstdint>

class CPipeDoc;

// The inputs and results of a calculation document as they stand, so that a
// calculation whose results cannot be used can put them back: the fifteen
// SI values, the range-reset flag and what evaluating the selected fluid
// writes into its record (the saturation-pressure estimate, constant A).
class CDocumentState {
  public:
    explicit CDocumentState(const CPipeDoc& doc);
    void Restore(CPipeDoc& doc) const;

    // The fields in the document's order, as member pointers.
    static constexpr int kValueCount = 15;
    static double CPipeDoc::*const kValues[kValueCount];

    double Value(int i) const { return m_adValue[i]; }

  private:
    double m_adValue[kValueCount];
    std::int16_t m_bRangeReset;
    std::int16_t m_nFluid;
    float m_fPsatEst = 0;
    float m_fDenConstA = 0;
};
