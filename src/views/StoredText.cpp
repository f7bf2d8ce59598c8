/*
 * Converts field text between the UTF-8 of the controls and the Windows-1252 bytes of the fluids
 * file. DDX_StoredText shows the stored bytes, and on reading back refuses text that is too long
 * or has a character the code page lacks. A refusal tells the user why, fails the exchange and
 * leaves the caller's string unchanged.
 */
#include "views/StoredText.h"

#include "framework/MessageBoxService.h"
#include "framework/NumberText.h"
#include "framework/Win1252.h"
#include "framework/widgets/DataExchange.h"
#include "framework/widgets/DialogBase.h"

#include <algorithm>

namespace {

// Length of the UTF-8 sequence that starts with byte b (1 for a stray byte,
// which then counts as one unstorable character).
std::size_t SequenceLength(unsigned char b) {
    if ((b & 0xE0) == 0xC0)
        return 2;
    if ((b & 0xF0) == 0xE0)
        return 3;
    if ((b & 0xF8) == 0xF0)
        return 4;
    return 1;
}

} // namespace

bool ToStoredText(const std::string& utf8, std::string& bytes, std::string& unstorable) {
    bytes.clear();
    unstorable.clear();
    std::string one;
    for (std::size_t i = 0; i < utf8.size();) {
        // "é" is C3 A9 in UTF-8: C3 masked with E0 gives C0, so two bytes are taken and become the
        // single byte E9. The minimum keeps a sequence cut off at the end within the string.
        const std::size_t len =
            std::min(SequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
        const std::string ch = utf8.substr(i, len);
        if (!Utf8ToWin1252(ch, one)) {
            unstorable = ch;
            // Leaves the caller no half-converted text.
            bytes.clear();
            return false;
        }
        bytes += one;
        i += len;
    }
    return true;
}

std::string UnstorableCharMessage(const std::string& character) {
    return FormatPrompt("The character \"%1\" cannot be stored in the fluids database file.\n"
                        "Please use another character.",
                        character);
}

void DDX_StoredText(CDataExchange& dx, int nID, std::string& bytes, int nMaxChars) {
    if (dx.Failed())
        return;
    dx.m_idLastControl = nID;
    if (!dx.m_bSaveAndValidate) {
        dx.m_pDlgWnd->SetDlgItemText(nID, Win1252ToUtf8(bytes));
        return;
    }
    std::string stored, bad;
    if (!ToStoredText(dx.m_pDlgWnd->GetDlgItemText(nID), stored, bad)) {
        AfxMessageBox(UnstorableCharMessage(bad), MB_OK);
        dx.Fail(nID);
        return;
    }
    // One byte per character in the file.
    if (stored.size() > static_cast<std::size_t>(nMaxChars)) {
        AfxMessageBox(FormatPrompt(kPromptMaxChars, std::to_string(nMaxChars)), MB_OK);
        dx.Fail(nID);
        return;
    }
    bytes = stored;
}
