#pragma once

class QListWidget;

// Lays a list out in columns of equal width, entries running down each
// column and on into the next, the list scrolling sideways when there are
// more. The width is that of the list's client area (the control less its
// frame), known even before the list has been shown and laid out.
void SetListColumns(QListWidget* list, int columns);
