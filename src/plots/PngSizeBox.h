#pragma once
#include <QSize>
#include <QWidget>

class QSpinBox;

// The size of the PNG picture a graph window exports, in pixels: two
// fields, "PNG" width by height, kDefault to start with.
class CPngSizeBox : public QWidget {
  public:
    static constexpr QSize kDefault{1600, 1000};
    static constexpr int kSmallest = 320;
    static constexpr int kLargest = 8000;

    explicit CPngSizeBox(QWidget* parent = nullptr);
    QSize Size() const;
    QSpinBox* WidthBox() const { return m_pWidth; }
    QSpinBox* HeightBox() const { return m_pHeight; }

  private:
    QSpinBox* m_pWidth;
    QSpinBox* m_pHeight;
};
