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
// row). The buffers are made with the GIL held; the rows are stored by
// writers, one per thread, without the GIL. A writer keeps each distinct
// text once and the rows only its number, so a million rows cost a few
// megabytes of text bookkeeping and one Python string per distinct text.
class CResultArrays {
  public:
    explicit CResultArrays(const std::vector<pybind11::ssize_t>& shape);
    ~CResultArrays();
    CResultArrays(const CResultArrays&) = delete;
    CResultArrays& operator=(const CResultArrays&) = delete;

    // Stores the rows of one thread (distinct rows from each writer).
    class CWriter {
      public:
        void Store(std::int64_t i, const CCaseResult& result);

      private:
        friend class CResultArrays;
        CWriter(CResultArrays& out, std::uint16_t id) : m_out(out), m_nId(id) {}
        // The number of text in the writer's list of column c's texts.
        std::uint32_t Intern(int c, const std::string& text);
        // CQuantityText::CleanSingle(v), remembered for the values met last:
        // a result that passed through single precision (a catalogue
        // diameter, a record's property) mostly repeats from row to row.
        double Clean(double v);

        struct SClean {
            std::uint64_t bits = 0;
            double value = 0;
            bool used = false;
        };
        static constexpr std::size_t kCleanSlots = 256;
        std::array<SClean, kCleanSlots> m_aClean{};

        CResultArrays& m_out;
        std::uint16_t m_nId;
        std::array<std::vector<std::string>, 3> m_aastrTexts;
        std::array<std::unordered_map<std::string, std::uint32_t>, 3> m_aSeen;
        std::array<std::uint32_t, 3> m_anLast{}; // most rows repeat the row before
        std::vector<std::pair<std::int64_t, std::vector<std::string>>> m_aWarnings;
    };
    // A new writer, owned by this object (safe from any thread). At most
    // kMaxWriters.
    CWriter& NewWriter();
    static constexpr std::size_t kMaxWriters = 4096;

    // The dict of arrays (GIL held, all writers done).
    pybind11::dict ToDict() const;

  private:
    enum TextColumn { Regime = 0, Message, FluidName };

    std::vector<pybind11::ssize_t> m_anShape;
    std::int64_t m_nRows;
    std::array<pybind11::array_t<double>, CResultFields::kNumberCount> m_aNumbers;
    std::array<double*, CResultFields::kNumberCount> m_apNumbers;
    pybind11::array_t<std::int32_t> m_aStatus;
    std::int32_t* m_pStatus;
    std::vector<std::uint8_t> m_anRangeReset;     // CCaseResult::m_nRangeReset
    std::vector<std::int8_t> m_anCompressibility; // CCaseResult::Compressibility
    pybind11::array_t<bool> m_aPressureIgnored;
    bool* m_pPressureIgnored;
    // Per row: its writer and the number of each of its texts there.
    std::vector<std::uint16_t> m_anWriter;
    std::array<std::vector<std::uint32_t>, 3> m_aanText;
    std::mutex m_lock;
    std::vector<std::unique_ptr<CWriter>> m_apWriters;
};
