#pragma once
#include "framework/widgets/HelpFile.h"

#include <QWidget>

class QTextBrowser;
class QLabel;

// The help engine's window: shows one topic of a help file, follows
// "topic:" links, and has Contents and Back buttons. One window serves the
// whole run; WinHelp (CWinApp) opens it on a context number.
class CHelpWindow : public QWidget {
  public:
    CHelpWindow();
    ~CHelpWindow() override;

    // Opens the file (kept until another path is given) and shows the topic.
    // A missing file or topic shows a short note instead. Returns false then.
    bool ShowTopic(const std::string& helpPath, unsigned long context);

    // The context shown now (meaningful when ShowTopic returned true).
    unsigned long CurrentContext() const { return m_nContext; }
    const CHelpFile& File() const { return m_file; }
    std::string CurrentTitle() const;
    std::string CurrentText() const; // plain text of the page shown

  private:
    void Display(unsigned long context, bool bRemember);

    QTextBrowser* m_pBrowser;
    CHelpFile m_file;
    std::string m_strPath;
    bool m_bLoaded = false;
    unsigned long m_nContext = 0;
    std::vector<unsigned long> m_history;
};
