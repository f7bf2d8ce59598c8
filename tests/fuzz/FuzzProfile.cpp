// Fuzz target: the settings-file reader and the catalogue built from it.
// Any file must read without fault; values are cut to the buffer size; the
// catalogue stays within its bounds; and writing one key changes no other.
#include "DatabaseInvariants.h"

#include "calc/PipeDoc.h"
#include "conduits/PipeCatalogue.h"
#include "framework/Profile.h"
#include "settings/Settings.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

const char* const kProbes[][2] = {
    {"OPTIONS", "VALUES"},
    {"OPTIONS", "UNITS"},
    {"OPTIONS", "FFAVG"},
    {"options", "fluidb"},
    {"PIPES", "Pipe1"},
    {"PIPES", "Pipe2"},
    {"MATERIALS", "CS"},
    {"MATERIALS", "User1"},
    {"", ""},
    {"A", "B"},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/dravik-fuzz-ini-" + std::to_string(::getpid()) + ".ini";
    // One document for the whole run: its destructor would write the file.
    static CPipeDoc* doc = [] {
        CSettings::SetPath(path);
        // Each input is written once; it need not reach the disk.
        CProfile::SetSyncToDisk(false);
        return new CPipeDoc;
    }();
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size)
            std::fwrite(data, 1, size, f);
        std::fclose(f);
    } else {
        return 0;
    }

    std::string before[std::size(kProbes)];
    for (std::size_t i = 0; i < std::size(kProbes); ++i) {
        before[i] = CProfile::GetString(path, kProbes[i][0], kProbes[i][1], "\x01missing");
        fuzzcheck::Require(before[i].size() < CProfile::kBufferSize, "value longer than buffer");
        (void)CProfile::GetInt(path, kProbes[i][0], kProbes[i][1], -7);
    }

    CPipeCatalogue::Load(*doc);
    fuzzcheck::Require(doc->m_nPipeCount >= 1 && doc->m_nPipeCount <= CPipeCatalogue::kMaxPipes,
                       "pipe count");
    fuzzcheck::Require(doc->m_astrPipeNames.size() == static_cast<std::size_t>(doc->m_nPipeCount),
                       "pipe names");
    fuzzcheck::Require(doc->m_nMaterialCount >= 6 && doc->m_nMaterialCount <= 8, "materials");
    fuzzcheck::Require(doc->m_pPipeDiameters[0] == CPipeCatalogue::kUserPipeDiameter, "user pipe");

    // A write of a new key leaves every other key readable as before.
    if (CProfile::WriteString(path, "FUZZ-SECTION", "FuzzKey", "written value")) {
        fuzzcheck::Require(CProfile::GetString(path, "FUZZ-SECTION", "FuzzKey", "") ==
                               "written value",
                           "written value not read back");
        for (std::size_t i = 0; i < std::size(kProbes); ++i)
            fuzzcheck::Require(
                CProfile::GetString(path, kProbes[i][0], kProbes[i][1], "\x01missing") == before[i],
                "a write changed another key");
    }
    ::unlink(path.c_str());
    return 0;
}
