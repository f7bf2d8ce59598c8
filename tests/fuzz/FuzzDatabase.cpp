// Fuzz target: the fluids database loader. Whatever the file holds, a load
// must end in a known result, keep at least one record, and after a
// successful load the records must survive a store and a second load.
#include "DatabaseInvariants.h"

#include "fluids/FluPropArray.h"
#include "framework/Archive.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/dravik-fuzz-db-" + std::to_string(::getpid()) + ".dat";
    ::unlink(path.c_str()); // the last load marked it read-only
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size)
            std::fwrite(data, 1, size, f);
        std::fclose(f);
    } else {
        return 0;
    }

    CFluPropArray db;
    db.Resize(2);
    db.GetFluid(1).m_strName = "held";
    db.m_nStored = 2;
    std::string name = path;
    const int result = db.LoadSave(name, false);
    fuzzcheck::Require(result >= -1, "load result");
    fuzzcheck::Require(db.GetSize() >= 1 && db.m_nFluids == db.GetSize(), "records held");
    if (result == -1) {
        // A damaged file leaves the database as it was.
        fuzzcheck::Require(db.GetSize() == 2 && db.m_nStored == 2 &&
                               db.GetFluid(1).m_strName == "held" && db.m_strFileName.empty(),
                           "damaged file changed memory");
    } else if (result > 0) {
        fuzzcheck::Require(db.m_nFluids == result && db.m_nStored == result, "counts");
        fuzzcheck::RequireRoundTrip(db);
    }
    ::unlink(path.c_str());
    return 0;
}
