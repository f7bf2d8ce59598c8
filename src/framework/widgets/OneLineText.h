#pragma once
#include <string>

class QWidget;

// The text for a one-line label w (UTF-8): head followed by tail, where a
// head too wide for the label is cut short with an ellipsis so that the
// tail (a note that must stay in sight) still fits. The whole text becomes
// the label's tooltip. A label that already shows the fitted form of the
// same text at the same width keeps it without measuring again (the call
// comes with every update of its view). Without a widget, the whole text.
std::string OneLineText(QWidget* w, const std::string& head, const std::string& tail);
