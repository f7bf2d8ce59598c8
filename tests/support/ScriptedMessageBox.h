#pragma once
#include "framework/MessageBoxService.h"

#include <deque>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Records every box the program shows and answers from a script. A box that
// the script did not expect fails the test (unless the test allows it).
class CScriptedMessageBox : public CMessageBoxService {
  public:
    struct Box {
        std::string text;
        unsigned style;
    };

    CScriptedMessageBox() { m_pPrevious = CMessageBoxService::Install(this); }
    ~CScriptedMessageBox() override { CMessageBoxService::Install(m_pPrevious); }

    // Queue the answer for the next box (IDOK, IDYES, IDNO or IDCANCEL).
    void Expect(int answer) { m_answers.push_back(answer); }
    void AllowUnexpected(bool allow = true) { m_bAllowUnexpected = allow; }

    int Show(const std::string& text, unsigned style) override {
        m_boxes.push_back({text, style});
        if (m_answers.empty()) {
            if (!m_bAllowUnexpected)
                ADD_FAILURE() << "unexpected message box: " << text;
            return (style & 0x0F) == MB_YESNO         ? IDNO
                   : (style & 0x0F) == MB_YESNOCANCEL ? IDCANCEL
                                                      : IDOK;
        }
        int a = m_answers.front();
        m_answers.pop_front();
        return a;
    }

    const std::vector<Box>& Boxes() const { return m_boxes; }
    std::vector<std::string> Texts() const {
        std::vector<std::string> t;
        for (const auto& b : m_boxes)
            t.push_back(b.text);
        return t;
    }
    std::size_t Pending() const { return m_answers.size(); }
    void Clear() {
        m_boxes.clear();
        m_answers.clear();
    }

  private:
    CMessageBoxService* m_pPrevious = nullptr;
    std::deque<int> m_answers;
    std::vector<Box> m_boxes;
    bool m_bAllowUnexpected = false;
};
