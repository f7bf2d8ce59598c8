#pragma once
// Checks shared by the fuzz targets: a broken rule aborts, which the fuzzer
// reports as a crash with the input that caused it.
#include "fluids/FluPropArray.h"
#include "framework/Archive.h"
#include "support/StoredBytes.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace fuzzcheck {

inline void Require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

inline std::string Stored(CFluPropArray& db) {
    std::optional<std::string> bytes = StoredBytes(db);
    Require(bytes.has_value(), "tmpfile");
    return *bytes;
}

// What was loaded stores, loads again and stores to the same bytes.
inline void RequireRoundTrip(CFluPropArray& db) {
    const std::string first = Stored(db);
    std::FILE* f = std::tmpfile();
    Require(f != nullptr, "tmpfile");
    std::fwrite(first.data(), 1, first.size(), f);
    std::rewind(f);
    CFluPropArray again;
    {
        CArchive ar(f, CArchive::load);
        again.Serialize(ar); // must not throw: we wrote it ourselves
    }
    std::fclose(f);
    Require(again.m_nStored == db.m_nStored, "round trip count");
    Require(Stored(again) == first, "round trip bytes");
}

} // namespace fuzzcheck
