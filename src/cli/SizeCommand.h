#pragma once
#include "cli/CaseOptions.h"
#include "line/PipeSizer.h"

#include <string>

namespace CLI {
class App;
}
class CCliContext;

// dravik-cli size: the smallest pipe of a catalogue family that meets the
// sizing criteria, for one case given by its options (without a pipe) or
// for every segment of the lines of a line file, with the table of the
// candidate sizes.
class CSizeCommand {
  public:
    explicit CSizeCommand(CCliContext& context);
    void AddTo(CLI::App& parent);
    bool Chosen() const;
    int Run();

  private:
    // The criteria from the options; "" or the message.
    std::string Criteria(CPipeSizer::SCriteria& criteria) const;
    int RunCase(const CPipeSizer::SCriteria& criteria);
    int RunLineFile(const CPipeSizer::SCriteria& criteria);

    CCliContext& m_context;
    CLI::App* m_pApp;
    CCaseOptions m_options;
    std::string m_strLineFile;
    std::string m_strTag;
    std::string m_strFamily;
    std::string m_strMaxVelocity;
    std::string m_strMaxDrop;
    std::string m_strMinVelocity;
    bool m_bJson;
};
