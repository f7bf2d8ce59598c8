#pragma once
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

// Where the shipped data lives: the source tree (tables, settings file) and
// the build tree (the database built from the table).
// ctest sets the environment; a test run by hand falls back to the folders
// the test was built for.
inline std::string SourcePath(const std::string& rel) {
    const char* dir = std::getenv("DRAVIK_SOURCE_DIR");
    return std::string(dir ? dir : DRAVIK_TEST_SOURCE_DIR) + "/" + rel;
}
inline std::string BinaryPath(const std::string& rel) {
    const char* dir = std::getenv("DRAVIK_BINARY_DIR");
    return std::string(dir ? dir : DRAVIK_TEST_BINARY_DIR) + "/" + rel;
}
