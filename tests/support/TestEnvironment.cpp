// Linked into every test program: tells the tests where the source tree and
// the build tree are, unless the caller's environment already says so.
#include <cstdlib>

namespace {
const bool g_bSet = [] {
    setenv("DRAVIK_SOURCE_DIR", DRAVIK_SOURCE_DIR_PATH, 0);
    setenv("DRAVIK_BINARY_DIR", DRAVIK_BINARY_DIR_PATH, 0);
    return true;
}();
} // namespace
