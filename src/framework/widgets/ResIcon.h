#pragma once
#include <QIcon>
#include <QPixmap>

// The program's icons by resource number (2: the window, 106: the pipe
// shown in the About box and on the calculator), drawn at run time.
class CResIcon {
  public:
    static QPixmap Pixmap(int nID, QSize size);
    static QIcon Icon(int nID);
};
