#pragma once
#include <string>

// The one place where the program asks the user for a file name. The user
// interface installs an implementation with the platform's file dialogs;
// tests install a scripted one. Names are UTF-8 paths.
class CFileNameService {
  public:
    // What the name is for (the dialog's caption and whether the file must
    // exist follow from it).
    enum Purpose { OpenCase, SaveCase, SaveResults, OpenLine, SaveLine, SavePicture, SaveTable };

    virtual ~CFileNameService() = default;
    // The file the user chose, starting from suggested; "" when cancelled.
    virtual std::string Ask(Purpose purpose, const std::string& suggested) = 0;

    // Installs a service (nullptr: the default, which answers every question
    // as cancelled) and returns the previous one.
    static CFileNameService* Install(CFileNameService* service);
    static CFileNameService* Current();
};

// Asks the installed service.
std::string AfxAskFileName(CFileNameService::Purpose purpose, const std::string& suggested = {});
