#pragma once
#include <string>

class CFlowCase;
class CCaseResult;

// One solved case as a JSON object: the inputs and results under the
// command-line option names in snake case, values in SI, with status,
// message, regime, reynolds, fanning, warning (all warnings in one text)
// and warnings (the list).
class CResultJson {
  public:
    static std::string Object(const CFlowCase& flowCase, const CCaseResult& result);
};
