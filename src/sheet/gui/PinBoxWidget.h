#pragma once

#include <QImage>
#include <QWidget>

namespace sheet {

struct SheetGame;

// One remaining-pin box on the sheet: a picture box of 330 by 330 twips
// without border, showing its persistent bitmap of kPinBoxPixels square
// scaled to the box without smoothing. It has a single-line border while the
// remaining-pins dialog is open for it.
class PinBoxWidget : public QWidget {
    Q_OBJECT
  public:
    explicit PinBoxWidget(QWidget* parent = nullptr);

    // The box's bitmap, in box pixels.
    const QImage& image() const { return image_; }

    // Draws the dots of box b of `game` over what the box shows.
    void drawPins(const SheetGame& game, int b);
    // Hides the dots under white circles.
    void blank();

    void setBordered(bool bordered);
    bool bordered() const { return bordered_; }

    QSize sizeHint() const override;

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QImage image_;
    bool bordered_ = false;
};

}  // namespace sheet
