// Loading and saving a large fluids database.
#include "fluids/FluPropArray.h"
#include "framework/Archive.h"

#include <benchmark/benchmark.h>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Builds a 10,000-record array in memory and times LoadSave on it in both directions. The two load
// benchmarks read a temporary file that BenchFile writes before timing starts and deletes at
// program exit, while the save benchmark writes the array to a new file on each pass. File names
// carry the process id, so concurrent runs don't collide.
constexpr int kRecords = 10000;

// prefix followed by n in decimal, into buf; returns the length.
std::size_t Text(char* buf, const char* prefix, int n) {
    std::size_t len = std::strlen(prefix);
    std::memcpy(buf, prefix, len);
    // No terminator is written, so callers must use the returned length. The longest text here,
    // "Fluid number 9999", takes 17 of the 40 bytes.
    return static_cast<std::size_t>(std::to_chars(buf + len, buf + 39, n).ptr - buf);
}

CFluPropArray MakeDatabase() {
    CFluPropArray db;
    db.Resize(kRecords);
    // Record 0 stays as Resize left it. The remainders vary the rest: record 1234 gets symbol C14,
    // reference "Bench 234", density method 2, viscosity method 12 and m_fTc 334.
    for (int i = 1; i < kRecords; ++i) {
        CFluProp& r = db.GetFluid(i);
        char text[40];
        r.m_strName.assign(text, Text(text, "Fluid number ", i));
        r.m_strSymbol.assign(text, Text(text, "C", i % 20));
        r.m_strReference.assign(text, Text(text, "Bench ", i % 1000));
        r.m_nState = static_cast<std::int16_t>(i % 5);
        r.m_nDenMethod = static_cast<std::int16_t>(i % 22);
        r.m_nVisMethod = static_cast<std::int16_t>(i % 13);
        r.m_fTc = 300.0f + static_cast<float>(i % 300);
        for (int k = 0; k < 5; ++k)
            r.m_fDenConst[k] = r.m_fVisConst[k] = static_cast<float>(k * i) * 1e-3f;
    }
    db.m_nStored = kRecords;
    return db;
}

struct BenchFile {
    BenchFile()
        : path(std::filesystem::temp_directory_path() /
               ("dravik-bench-" + std::to_string(::getpid()) + ".dat")) {
        CFluPropArray db = MakeDatabase();
        std::string name = path.string();
        db.LoadSave(name, true);
    }
    ~BenchFile() {
        std::filesystem::remove(path);
        // replace_extension changes the path it is called on, hence the copy. Removing a file that
        // doesn't exist is not an error.
        std::filesystem::path old = path;
        std::filesystem::remove(old.replace_extension(".old"));
    }
    std::filesystem::path path;
};

void BM_LoadDatabase10000(benchmark::State& state) {
    // Static, so repeated calls of this function while the iteration count is being settled reuse
    // one file.
    static BenchFile file;
    for (auto _ : state) {
        CFluPropArray db;
        db.Resize(1);
        std::string name = file.path.string();
        const int n = db.LoadSave(name, false);
        if (n != kRecords)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(db.GetFluid(n - 1).m_fTc);
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file.path));
}
BENCHMARK(BM_LoadDatabase10000)->Unit(benchmark::kMillisecond);

// Loading again into an array that already holds the records: they are
// overwritten in place.
void BM_ReloadDatabase10000(benchmark::State& state) {
    static BenchFile file;
    CFluPropArray db;
    std::string name = file.path.string();
    // Untimed, so the first timed pass already finds the array filled.
    db.LoadSave(name, false);
    for (auto _ : state) {
        name = file.path.string();
        benchmark::DoNotOptimize(db.LoadSave(name, false));
    }
}
BENCHMARK(BM_ReloadDatabase10000)->Unit(benchmark::kMillisecond);

void BM_SaveDatabase10000(benchmark::State& state) {
    CFluPropArray db = MakeDatabase();
    const auto dir = std::filesystem::temp_directory_path() /
                     ("dravik-bench-save-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // A name without a '.' asks no backup question only if the file is new:
    // save to a fresh name each time.
    int round = 0;
    for (auto _ : state) {
        std::string name = (dir / ("db" + std::to_string(round++) + ".dat")).string();
        benchmark::DoNotOptimize(db.LoadSave(name, true));
    }
    // round restarts at 0 on every call, so the names are new again only because the directory is
    // emptied here.
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveDatabase10000)->Unit(benchmark::kMillisecond);

} // namespace
