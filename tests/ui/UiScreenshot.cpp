// Renders the calculator after a real calculation into a PNG (for the docs):
//   QT_QPA_PLATFORM=offscreen dravik_screenshot docs/calculator.png
// The program runs in a fresh temporary folder, so no settings are touched.
#include "support/ScreenshotRun.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: dravik_screenshot OUTPUT.png\n");
        return 2;
    }
    const std::string out = std::filesystem::absolute(argv[1]).string();
    CScreenshotRun run(argv[0]);
    if (!run.Start())
        return 1;
    CFlowView* v = run.Calculator();
    CScreenshotRun::TypeAirLine(v);
    CScreenshotRun::Calculate(v);
    if (!CScreenshotRun::Save(run.Frame(), out)) {
        std::fprintf(stderr, "could not write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
