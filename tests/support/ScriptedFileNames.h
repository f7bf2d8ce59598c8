#pragma once
#include "casefile/FileNameService.h"

#include <deque>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Answers the program's file-name questions from a script, with no dialog:
// each Expect queues the answer ("" = the user cancels) for the next
// question, which must be of the purpose given. A question the script did
// not expect fails the test and is answered as cancelled.
class CScriptedFileNames : public CFileNameService {
  public:
    struct Question {
        Purpose purpose;
        std::string suggested;
    };

    CScriptedFileNames() { m_pPrevious = CFileNameService::Install(this); }
    ~CScriptedFileNames() override { CFileNameService::Install(m_pPrevious); }

    void Expect(Purpose purpose, const std::string& answer) {
        m_answers.push_back({purpose, answer});
    }

    std::string Ask(Purpose purpose, const std::string& suggested) override {
        m_questions.push_back({purpose, suggested});
        if (m_answers.empty()) {
            ADD_FAILURE() << "unexpected file-name question (purpose " << purpose << ")";
            return {};
        }
        const Question a = m_answers.front();
        m_answers.pop_front();
        EXPECT_EQ(a.purpose, purpose) << "file-name question of another purpose";
        return a.suggested;
    }

    const std::vector<Question>& Questions() const { return m_questions; }
    std::size_t Pending() const { return m_answers.size(); }

  private:
    CFileNameService* m_pPrevious = nullptr;
    std::deque<Question> m_answers; // purpose and the answer
    std::vector<Question> m_questions;
};
