#pragma once
#include "framework/MessageBoxService.h"

// The message-box service on real windows: caption string 57344, an
// exclamation icon for OK boxes and a question icon for Yes/No questions,
// owned by the active window. Installed at start-up:
//
//     static CQtMessageBox box; CMessageBoxService::Install(&box);
class CQtMessageBox : public CMessageBoxService {
  public:
    int Show(const std::string& text, unsigned style) override;
};
