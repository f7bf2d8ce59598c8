#pragma once
#include <QComboBox>

// A drop-down list control: white like lists and edits, not the form's grey
// of buttons, also when open. Its open list is a window of its own, made on
// first use, which takes no colours from the control; it gets them as it
// opens.
class CDropList : public QComboBox {
  public:
    explicit CDropList(QWidget* parent);

    void showPopup() override;
};
