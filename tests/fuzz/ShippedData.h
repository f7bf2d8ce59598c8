#pragma once
// The shipped settings, fluids database and fittings library, read once per
// fuzz run from the source tree and the fluids database built into this
// tree (the paths come from the build).
#include "DatabaseInvariants.h"

#include "batch/CaseSolver.h"
#include "line/FittingLibrary.h"

#include <cstdio>
#include <string>

namespace fuzzdata {

struct SShipped {
    CCaseSolver solver;
    CFittingLibrary library;
};

inline const SShipped& Shipped() {
    static const SShipped* shipped = [] {
        auto* s = new SShipped;
        const std::string source = DRAVIK_SOURCE_DIR_PATH, binary = DRAVIK_BINARY_DIR_PATH;
        const std::string solverMessage =
            s->solver.Load(source + "/data/DRAVIK.INI", binary + "/data/DVFLUDB0.DAT");
        if (!solverMessage.empty())
            std::fprintf(stderr, "%s\n", solverMessage.c_str());
        fuzzcheck::Require(solverMessage.empty(), "the shipped settings and database load");
        const std::string libraryMessage = s->library.Load(source + "/data/fittings.csv");
        if (!libraryMessage.empty())
            std::fprintf(stderr, "%s\n", libraryMessage.c_str());
        fuzzcheck::Require(libraryMessage.empty(), "the shipped fittings library loads");
        return s;
    }();
    return *shipped;
}

} // namespace fuzzdata
