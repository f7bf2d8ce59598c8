#pragma once
#include "fluids/FluProp.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CArchive;

// The fluids database: an owning, ordered list of records. Record 0 is the
// user-defined fluid. Only the first m_nStored records belong to the file;
// records beyond them (appended by the editor) are held but not written.
class CFluPropArray {
  public:
    static constexpr std::int16_t kVersion = 101;
    static constexpr const char* kHeader = "DenVisc#1.01,Quorvex";
    // The file counts its records in a signed 16-bit word.
    static constexpr int kMaxRecords = 32767;

    CFluPropArray();
    CFluPropArray(const CFluPropArray& src) : CFluPropArray() { *this = src; }
    // Grows (never shrinks) to src's size, then copies src's first m_nStored
    // records, its stored count, header and file name.
    CFluPropArray& operator=(const CFluPropArray& src);

    // Holds exactly n records (at most kMaxRecords): removes from the end or
    // appends defaults.
    void Resize(int n);
    CFluProp& GetFluid(int i) { return *m_records[static_cast<std::size_t>(i)]; }
    const CFluProp& GetFluid(int i) const { return *m_records[static_cast<std::size_t>(i)]; }
    int GetSize() const { return static_cast<int>(m_records.size()); }
    // Changes with every operation that replaces, adds or removes records
    // (assignment, Resize, a load), so a list of the records can tell
    // whether it must be filled again. Records are edited on a copy that is
    // then assigned back.
    std::uint32_t Revision() const { return m_nRevision; }

    // The whole file body in either direction.
    void Serialize(CArchive& ar);
    // Loads (bSave false) or saves the file; returns the stored count, -1 or -2.
    // A save whose records the format cannot represent (a stored count
    // outside 0..held, more than kMaxRecords, a text longer than 65,535
    // bytes) is refused with ": could not write" before anything is touched.
    int LoadSave(std::string& strFileName, bool bSave);
    bool CanStore() const;

    std::int16_t m_nStored;
    std::string m_strHeader;
    std::string m_strFileName;
    std::int16_t m_nFluids;

  private:
    int LoadFile(const std::string& strName, std::string& strCallerName);
    int SaveFile(const std::string& strName);
    // Replaces the held records by the n records just read (n >= 0).
    void TakeRecords(std::vector<std::unique_ptr<CFluProp>>& records);

    std::vector<std::unique_ptr<CFluProp>> m_records;
    bool m_bBadVersion = false; // set by the load that read a wrong version word
    std::uint32_t m_nRevision = 0;
};
