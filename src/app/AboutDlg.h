#pragma once
#include "framework/widgets/Dialog.h"

#include <string>

// The About box (template 100): the program's name and its version text.
class CAboutDlg : public CDialog {
  public:
    CAboutDlg();
    void DoDataExchange(CDataExchange& dx) override;

    // The file version of the executable at path, "Unknown" when there is none.
    static std::string VersionOf(const std::string& exePath);

    std::string m_strVersion;
};
