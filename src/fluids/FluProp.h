#pragma once
#include <cstdint>
#include <string>

class CArchive;

// One fluid of the fluids database: identity, critical data, the density and
// viscosity methods with five constants each, and the range where they hold.
// Strings hold Windows-1252 bytes, as in the file.
class CFluProp {
  public:
    enum State : std::int16_t { undefined = 0, gas = 1, liquid = 2, satVapour = 3, satLiquid = 4 };

    CFluProp();
    CFluProp(const CFluProp& other) : CFluProp() { *this = other; }
    // Copies identity, method data and range; never the run-time fields
    // m_fPsatEst and m_bTestState.
    CFluProp& operator=(const CFluProp& src);
    // True when every field operator= copies is the same in both (floats
    // compared bit for bit): an evaluation of either gives the same numbers.
    bool SameData(const CFluProp& other) const;

    void UpdateStateTag();
    static const char* StateTagOf(int state);

    // Stores (normalising reversed ranges first) or loads one record.
    // A load past the end of the file throws CArchiveException.
    void Serialize(CArchive& ar);

    std::string m_strName;
    std::string m_strSymbol;
    std::string m_strStateTag; // derived from m_nState, never stored
    std::string m_strReference;
    std::int16_t m_nState;
    std::int16_t m_nDenMethod;
    std::int16_t m_nDenConstCount;
    std::int16_t m_nVisMethod;
    std::int16_t m_nVisConstCount;
    float m_fMolWt;       // kg/kmol
    float m_fTc;          // K
    float m_fPc;          // bar
    float m_fVc;          // cm3/mol
    std::int16_t m_nTMin; // K
    std::int16_t m_nTMax;
    std::int16_t m_nPMin; // kPa absolute
    std::int16_t m_nPMax;
    float m_fDenConst[5];
    float m_fVisConst[5];
    // Run-time state: set by the last density evaluation / by the calculator.
    float m_fPsatEst;
    std::int16_t m_bTestState;

  private:
    void NormaliseRanges();
};
