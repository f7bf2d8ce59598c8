#pragma once
#include "casefile/FileNameService.h"

// The file-name service on the platform's file dialogs (case files and
// results tables are comma-separated text, "*.csv"), owned by the active
// window. Installed at start-up beside the message-box service.
class CQtFileNames : public CFileNameService {
  public:
    std::string Ask(Purpose purpose, const std::string& suggested) override;
};
