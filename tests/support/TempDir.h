/*
 * Gives a test its own scratch directory under the system's temporary path for the object's
 * lifetime, with helpers that move whole files as raw bytes.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

// A fresh folder for one test, removed afterwards.
class CTempDir {
  public:
    CTempDir() {
        std::random_device rd;
        const auto base = std::filesystem::temp_directory_path();
        for (;;) {
            m_path = base / ("dravik-test-" + std::to_string(rd()));
            // False means the name is already taken, so another number is drawn; other errors
            // throw and end the loop.
            if (std::filesystem::create_directory(m_path))
                break;
        }
    }
    ~CTempDir() {
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        // Files may have been marked read-only; removal only needs the folder writable.
        std::filesystem::remove_all(m_path, ec);
    }
    // A copy's destructor would remove the folder while the other object still uses it.
    CTempDir(const CTempDir&) = delete;
    CTempDir& operator=(const CTempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::string File(const std::string& name) const { return (m_path / name).string(); }

    static std::string Read(const std::string& file) {
        // A file that cannot be opened reads as an empty string.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const std::string& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

  private:
    std::filesystem::path m_path;
};
