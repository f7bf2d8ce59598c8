#pragma once
// Checks shared by the fuzz targets: a broken rule aborts, which the fuzzer
// reports as a crash with the input that caused it.
#include "fluids/FluPropArray.h"
#include "framework/Archive.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzzcheck {

inline void Require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

inline std::string Stored(CFluPropArray& db) {
    std::FILE* f = std::tmpfile();
    Require(f != nullptr, "tmpfile");
    {
        CArchive ar(f, CArchive::store);
        db.Serialize(ar);
    }
    std::string out;
    std::rewind(f);
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, n);
    std::fclose(f);
    return out;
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
