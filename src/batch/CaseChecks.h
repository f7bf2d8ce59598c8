#pragma once
#include <string>

class CCaseResult;
class CFlowCase;
class CPipeDoc;

// The checks the batch front ends (command line, Python, line lists) make
// on a case before the calculator sees it, and their wording of the
// calculator's own codes. A script reads the status; a person reads one
// sentence that names the input ("length is negative", "roughness is
// missing: give roughness or material"), without the message-box framing
// the desktop shows.
class CCaseChecks {
  public:
    // The status of the first input no calculation can take (0 when all
    // can) and its message in message: a missing, zero or negative length,
    // diameter, density or viscosity; a negative roughness (zero is a
    // smooth wall); a temperature at or below 0 K; a pressure at or below
    // 0 Pa absolute; an input that is not a finite number; a zero or
    // negative given quantity.
    static int Check(const CFlowCase& flowCase, std::string& message);

    // A calculator status as one sentence: its text (string 10000 +
    // |code|) with the lines joined, "was" read as "is", starting in lower
    // case ("length is zero"). Warnings keep their code in front
    // ("warning 2106: ...").
    static std::string Sentence(int code);

    // After a solve that moved T, P or both into the record's range: the
    // warning naming each from what to what, and the status that says so
    // where the calculator's was clean.
    static void NoteRangeReset(CCaseResult& result);
    // The compressibility verdict as a field and a note (its words only
    // with notes); an outlet below zero fails a gas line.
    static void JudgeCompressibility(const CPipeDoc& doc, CCaseResult& result, bool notes = true);
};
