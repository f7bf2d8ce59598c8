#pragma once
#include <string>

class CDataExchange;

// Text typed on the screen (UTF-8) on its way into the fluids database file,
// whose strings are Windows-1252 bytes. A character that has no byte there is
// refused rather than written as something else.

// The Windows-1252 bytes of utf8. False when a character cannot be stored;
// unstorable then holds the first such character (UTF-8) and bytes is empty.
bool ToStoredText(const std::string& utf8, std::string& bytes, std::string& unstorable);

// The refusal shown for a character that cannot be stored.
std::string UnstorableCharMessage(const std::string& character);

// Data exchange of a stored string with an edit: shown as UTF-8; read back
// into Windows-1252 bytes, refusing an unstorable character and a text of
// more than nMaxChars characters ("Please enter no more than %1
// characters."). The edit itself does not cut typing off at the limit, so a
// longer text (typed, pasted or loaded from the file) is refused with the
// message instead of being shortened without a word.
void DDX_StoredText(CDataExchange& dx, int nID, std::string& bytes, int nMaxChars);
