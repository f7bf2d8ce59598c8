#pragma once
#include <string>

class QWidget;

// The text for a one-line label w (UTF-8): head followed by tail, where a
// head too wide for the label is cut short with an ellipsis so that the
// tail (a note that must stay in sight) still fits. Without a width to go
// by (no widget) the whole text.
std::string OneLineText(const QWidget* w, const std::string& head, const std::string& tail);
