#pragma once
#include "batch/CaseSolver.h"
#include "batch/FlowCase.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The keywords of solve_many() as rows of cases. Each keyword is a scalar
// (the same for every row) or an array (numbers in SI, or texts that may
// carry units); the arrays broadcast against each other as numpy does, and
// a NaN in a number array, or None / "" in a text array, is a blank cell:
// that input is not given in that row (so one call can mix input modes).
// A shape keyword (duct, annulus, part_full, trough) takes a tuple whose
// items are scalars or arrays.
//
// Every row is read by the core's table reader, as solve() reads its
// keywords. Rows that differ only in their numbers share that reading: the
// reader reads the row's pattern (which inputs are given, which texts) once
// per thread with a stand-in number, and finds the names it gives (pipe,
// material, fluid) once; each row then takes its own SI numbers into the
// fields the reader filled, exactly the values the reader would have stored
// from their shortest round-trip texts. Rows with an infinite number are
// read in full, so they get the reader's message.
class CCaseArrays {
  public:
    // Reads the keywords (with the GIL held); throws TypeError / ValueError
    // for unknown keywords or shapes that do not broadcast.
    explicit CCaseArrays(const pybind11::kwargs& keywords);
    ~CCaseArrays();
    CCaseArrays(const CCaseArrays&) = delete;
    CCaseArrays& operator=(const CCaseArrays&) = delete;

    // The broadcast shape of the rows and their count.
    const std::vector<pybind11::ssize_t>& Shape() const { return m_anShape; }
    std::int64_t Rows() const { return m_nRows; }

    // A reader of rows for one thread (needs no GIL).
    class CReader {
      public:
        // The cases get heatCapacityRatio (CFlowCase::m_dHeatCapacityRatio)
        // and their names are found in solver.
        CReader(const CCaseArrays& rows, const CCaseSolver& solver, double heatCapacityRatio);
        ~CReader();
        CReader(const CReader&) = delete;
        CReader& operator=(const CReader&) = delete;
        // Row i's case, owned by the reader and valid until the next call,
        // with known set to the names it gives as the solver finds them
        // (nullptr: not found yet); or nullptr, with message saying what is
        // wrong with the row.
        const CFlowCase* RowCase(std::int64_t i, std::string& message,
                                 const CCaseSolver::SLookups*& known);

      private:
        struct SState;
        std::unique_ptr<SState> m_pState;
    };

  private:
    // One part of a cell: a fixed text, a row's number, or a row's text
    // (an index into the distinct texts).
    struct SPart {
        enum Kind { Fixed, Numbers, Texts } nKind = Fixed;
        int nColumn = 0;        // the column and the dimension of a shape
        std::size_t nIndex = 0; // it is a part of
        std::string strText;
        // The row numbers: the caller's own array when it is already
        // float64 and contiguous at the broadcast shape (read in place,
        // without a copy), else a flat float64 copy; kept alive by oNumbers.
        pybind11::object oNumbers;
        const double* pdNumbers = nullptr;
        std::vector<std::string> astrTexts;
        std::vector<std::int32_t> anTextIndex;
    };
    struct SColumn {
        int nColumn = 0;
        std::vector<SPart> aParts; // several for a shape's dimensions
    };
    // An array's part, once the broadcast shape is known.
    void FillPart(SPart& part, pybind11::handle array, int column, std::size_t index) const;
    // The cell texts of row i; a stand-in number for the Numbers parts when
    // standIn is set.
    void RowCells(std::int64_t i, bool standIn, std::vector<std::string>& cells) const;
    // The field of a case the reader stores a number of `column` in (a
    // shape's dimension `part`); nullptr for columns that are not numbers.
    static double* NumberField(CFlowCase& flowCase, int column, std::size_t part);

    std::vector<SColumn> m_aColumns;
    // The parts that are not Fixed, in the order of the columns.
    std::vector<const SPart*> m_apVarying;
    std::vector<pybind11::ssize_t> m_anShape;
    std::int64_t m_nRows;
};
