/*
 * Drives the command-line program through the shell. Run quotes the folder, the program and the
 * arguments, redirects the three standard streams to files in the folder, waits for the end and
 * returns their contents as strings. Two runs at once in one folder would overwrite each other's
 * files.
 */
#pragma once
#include "support/TempDir.h"

#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

// Runs dravik-cli as a process in a folder, with standard input from a
// text, and collects its output, its messages and its exit code.
class CCliRunner {
  public:
    struct SResult {
        int nExit = -1;
        std::string strOut;
        std::string strErr;
    };

    explicit CCliRunner(std::string folder) : m_folder(std::move(folder)) {}

    // Single quotes make the shell take the text literally; a quote inside closes, escapes and
    // reopens them, so it's becomes 'it'\''s'.
    static std::string Quote(const std::string& s) {
        std::string q = "'";
        for (char c : s)
            q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return q + "'";
    }

    SResult Run(const std::vector<std::string>& args, const std::string& input = {}) const {
        const std::string in = m_folder + "/.stdin", out = m_folder + "/.stdout",
                          err = m_folder + "/.stderr";
        CTempDir::Write(in, input);
        std::string cmd = "cd " + Quote(m_folder) + " && " + Quote(DRAVIK_CLI_PATH);
        for (const std::string& a : args)
            cmd += " " + Quote(a);
        cmd += " <" + Quote(in) + " >" + Quote(out) + " 2>" + Quote(err);
        const int status = std::system(cmd.c_str());
        SResult r;
        // A shell that did not exit normally gives -1, which no exit code can equal.
        r.nExit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.strOut = CTempDir::Read(out);
        r.strErr = CTempDir::Read(err);
        return r;
    }

  private:
    std::string m_folder;
};
