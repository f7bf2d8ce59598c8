#pragma once
#include <string>
#include <vector>

class CPipeDoc;

// The line under the calculator's form: every warning that stands against
// the last results, in words, in the order they were added. A warning says
// whether the answer still holds with it (advice such as "use the mean
// density") or not (the line is not incompressible, the outlet pressure
// would be below zero, the fluid is not in the phase it was solved as);
// while one that the answer does not hold stands, the results are not
// called done.
class CFlowNote {
  public:
    struct SWarning {
        std::string strText;
        bool bAnswerHolds;
    };

    // The warnings that stand against the document's results now.
    static CFlowNote For(const CPipeDoc& doc);

    // A warning; an empty text adds nothing.
    void Add(const std::string& text, bool bAnswerHolds);
    void Clear() { m_aWarnings.clear(); }

    bool Empty() const { return m_aWarnings.empty(); }
    // True unless a warning that the answer does not hold stands.
    bool AnswerHolds() const;
    // Every warning, one after the other, separated by a blank.
    std::string Text() const;
    const std::vector<SWarning>& Warnings() const { return m_aWarnings; }

  private:
    std::vector<SWarning> m_aWarnings;
};
