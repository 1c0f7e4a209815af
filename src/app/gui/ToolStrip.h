#pragma once

#include <QWidget>

#include "app/MenuState.h"

class QPushButton;

namespace app {

class PictureButton;

// The toolbar strip along the top of the main window: the screen buttons
// `Command1` to `Command4` and the pictures of the commands, each at its fixed
// place (positions and sizes in twips).
class ToolStrip : public QWidget {
    Q_OBJECT
  public:
    explicit ToolStrip(QWidget* parent = nullptr);

    QPushButton* command(int number) const;  // 1 to 4
    PictureButton* picture(const QString& name) const;
    // The control of a state item; null for menu items.
    QWidget* control(StateItem item) const;

    static constexpr int kHeight = 555;

  private:
    QPushButton* addCommand(const QString& name, int x, const QColor& background,
                            const QString& tooltip, const QIcon& icon);
    PictureButton* addPicture(const QString& name, int x, const QString& tooltip,
                              const QIcon& icon);
    int px(int twips) const;
};

}  // namespace app
