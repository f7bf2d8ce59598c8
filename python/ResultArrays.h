#pragma once
#include "ResultFields.h"
#include "batch/CaseResult.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// The results of many cases as numpy arrays of one shape: every number of
// CResultFields in SI (NaN in a row whose case failed), `status` (int32),
// `pressure_ignored` (bool), `range_reset` and `compressibility` (None or a
// text, as the result's attributes), and object arrays of texts
// `regime`, `message`, `fluid_name` and `warnings` (a tuple of texts per
// row). Every array is made with the GIL held, at its final size; the rows
// are stored straight into them by writers, one per thread, without the
// GIL. The texts most rows have (the regimes, an empty message, the user's
// fluid, no warnings, the verdict names) are Python objects made
// beforehand, so a row takes them by their address; a writer keeps each
// other text once, with the rows that have it, and those rows get their
// Python string (one per distinct text) at the end.
class CResultArrays {
  public:
    explicit CResultArrays(const std::vector<pybind11::ssize_t>& shape);
    // GIL held.
    ~CResultArrays();
    CResultArrays(const CResultArrays&) = delete;
    CResultArrays& operator=(const CResultArrays&) = delete;

    // The object arrays; the first three hold texts.
    enum Column { Regime = 0, Message, FluidName, RangeReset, Compressibility, Warnings };
    static constexpr std::size_t kTextColumns = 3;
    static constexpr std::size_t kObjectColumns = 6;
    // Objects made beforehand, at most, per column.
    static constexpr std::size_t kMaxKnown = 4;

    // Stores the rows of one thread (distinct rows from each writer).
    class CWriter {
      public:
        void Store(std::int64_t i, const CCaseResult& result);

      private:
        friend class CResultArrays;
        explicit CWriter(CResultArrays& out) : m_out(out) {}
        // Row k's slot of column c: a known object, or the text kept for
        // the end.
        void Put(std::size_t c, std::size_t k, const std::string& text);
        // CQuantityText::CleanSingle(v) of field f, remembered for the
        // values met last: a result that passed through single precision (a
        // catalogue diameter, a record's property) mostly repeats from row
        // to row, most of all in its own field.
        double Clean(std::size_t f, double v);

        struct SClean {
            std::uint64_t bits = 0;
            double value = 0;
            bool used = false;
        };
        static constexpr std::size_t kCleanSlots = 256;
        std::array<SClean, kCleanSlots> m_aClean{};
        std::array<SClean, CResultFields::kNumberCount> m_aLastClean{};

        CResultArrays& m_out;
        // Rows given each known object, per column.
        std::array<std::array<std::size_t, kMaxKnown>, kObjectColumns> m_aanKnown{};
        // The other texts of each text column, and the rows that have them.
        std::array<std::vector<std::string>, kTextColumns> m_aastrTexts;
        std::array<std::unordered_map<std::string, std::uint32_t>, kTextColumns> m_aSeen;
        std::array<std::uint32_t, kTextColumns> m_anLast{}; // most rows repeat the row before
        std::array<std::vector<std::pair<std::int64_t, std::uint32_t>>, kTextColumns> m_aaRows;
        std::vector<std::pair<std::int64_t, std::vector<std::string>>> m_aWarnings;
    };
    // A new writer, owned by this object (safe from any thread). At most
    // kMaxWriters.
    CWriter& NewWriter();
    static constexpr std::size_t kMaxWriters = 4096;

    // Brings share `part` of `parts` of the arrays' memory into the process
    // (no GIL needed), so the threads that store the rows do not all wait
    // on the same new pages: each 2 MiB stretch of addresses is touched by
    // one thread. Only before any row is stored. Nothing to do for one part.
    void Touch(int part, int parts);

    // The dict of arrays (GIL held, all writers done).
    pybind11::dict ToDict();

  private:
    // The references of the slots that hold known objects, added once
    // (GIL held): before, those slots borrow the objects this holds.
    void Settle();

    std::vector<pybind11::ssize_t> m_anShape;
    std::int64_t m_nRows;
    std::array<pybind11::array_t<double>, CResultFields::kNumberCount> m_aNumbers;
    std::array<double*, CResultFields::kNumberCount> m_apNumbers;
    pybind11::array_t<std::int32_t> m_aStatus;
    std::int32_t* m_pStatus;
    pybind11::array_t<bool> m_aPressureIgnored;
    bool* m_pPressureIgnored;
    // The object arrays (made with every slot empty) and their slots.
    std::array<pybind11::array, kObjectColumns> m_aObjects;
    std::array<PyObject**, kObjectColumns> m_appSlots;
    // Per column the known objects and, for texts, their texts.
    std::array<std::vector<pybind11::object>, kObjectColumns> m_aaKnown;
    std::array<std::vector<std::string>, kTextColumns> m_aastrKnown;
    bool m_bSettled = false;
    std::mutex m_lock;
    std::vector<std::unique_ptr<CWriter>> m_apWriters;
};
