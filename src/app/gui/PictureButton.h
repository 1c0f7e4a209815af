#pragma once

#include <QIcon>
#include <QWidget>

namespace app {

// A clickable picture of the toolbar strip: draws its icon over the whole
// control and reports clicks and the mouse coming over it.
class PictureButton : public QWidget {
    Q_OBJECT
  public:
    explicit PictureButton(const QIcon& icon, QWidget* parent = nullptr);

  signals:
    void clicked();
    void entered();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

  private:
    QIcon icon_;
    bool pressed_ = false;
};

}  // namespace app
