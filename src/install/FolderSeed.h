#pragma once
#include <string>

// The first start in a working folder without a settings file: the folder
// gets a copy of the shipped settings template, and of the shipped fluids
// database unless it already holds one, so that the program opens with
// the shipped pipe catalogue and fluids wherever it is started.
//
// Nothing that exists is ever replaced: a file, a folder or a symbolic
// link (even a dangling one) of either name keeps the folder as it is. A
// folder that cannot be written, or a template that cannot be read, leaves
// the folder untouched and the program starts as it would without the
// copies; a copy that fails half way is removed again.
class CFolderSeed {
  public:
    struct Result {
        bool bSettings = false; // DRAVIK.INI was copied
        bool bDatabase = false; // DVFLUDB0.DAT was copied
    };

    // Seeds folder from dataFolder (see CSharedData::DataFolderFor). An
    // empty dataFolder seeds nothing.
    static Result Seed(const std::string& dataFolder, const std::string& folder);

    // Copies from to a new file to; false, leaving no file, when to exists
    // in any form or the copy fails.
    static bool CopyNew(const std::string& from, const std::string& to);
};
