#pragma once
#include "batch/FlowCase.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <string>
#include <vector>

// The keywords of solve_many() as rows of cases. Each keyword is a scalar
// (the same for every row) or an array (numbers in SI, or texts that may
// carry units); the arrays broadcast against each other as numpy does, and
// a NaN in a number array, or None / "" in a text array, is a blank cell:
// that input is not given in that row (so one call can mix input modes).
// A shape keyword (duct, annulus, part_full, trough) takes a tuple whose
// items are scalars or arrays. Each row is read by the core's table reader
// exactly as solve() reads its keywords.
class CCaseArrays {
  public:
    // Reads the keywords (with the GIL held); throws TypeError / ValueError
    // for unknown keywords or shapes that do not broadcast.
    explicit CCaseArrays(const pybind11::kwargs& keywords);

    // The broadcast shape of the rows and their count.
    const std::vector<pybind11::ssize_t>& Shape() const { return m_anShape; }
    std::int64_t Rows() const { return m_nRows; }

    // Row i's case; "" or the message of what is wrong with the row. Needs
    // no GIL; cells is the caller's scratch space (one per thread).
    std::string RowCase(std::int64_t i, std::vector<std::string>& cells, CFlowCase& flowCase) const;

  private:
    // One part of a cell: a fixed text, or a row's number or text.
    struct SPart {
        enum Kind { Fixed, Numbers, Texts } nKind = Fixed;
        std::string strText;
        std::vector<double> adNumbers;
        std::vector<std::string> astrTexts;
    };
    struct SColumn {
        int nColumn = 0;
        std::vector<SPart> aParts; // several for a shape's dimensions
    };
    // An array's part, once the broadcast shape is known.
    void FillPart(SPart& part, pybind11::handle array, int column) const;
    std::string PartText(const SPart& part, std::int64_t i) const;

    std::vector<SColumn> m_aColumns;
    std::vector<pybind11::ssize_t> m_anShape;
    std::int64_t m_nRows;
};
