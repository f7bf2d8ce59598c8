#pragma once
#include <string>

class QPrinter;
class QWidget;

// The two modal choices the report window asks the user for: a file to save
// under and a printer. The program installs nothing and gets the toolkit's
// file and print dialogs; a test installs its own answers, so that no real
// modal dialog is ever left open.
class CReportDialogs {
  public:
    virtual ~CReportDialogs() = default;

    // The file to save to, UTF-8; "" when the user cancels. suggested is the
    // proposed name, filter the toolkit's filter text ("PDF files (*.pdf)"),
    // suffix the extension added to a name typed without one ("pdf").
    virtual std::string SaveFileName(QWidget* parent, const std::string& caption,
                                     const std::string& suggested, const std::string& filter,
                                     const std::string& suffix);
    // Lets the user set up printer; false when the user cancels.
    virtual bool ChoosePrinter(QPrinter& printer, QWidget* parent);

    // Installs a service (nullptr: the toolkit's dialogs) and returns the
    // previous one.
    static CReportDialogs* Install(CReportDialogs* dialogs);
    static CReportDialogs& Current();
};
