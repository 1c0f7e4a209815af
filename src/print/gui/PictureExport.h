#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include "base/ScreenKind.h"

namespace ui {
class Dialogs;
}

namespace print {

// The notice "ClipCopy" shown after a copy to the clipboard; it closes itself
// after half a second.
class ClipCopyNotice : public QWidget {
    Q_OBJECT
  public:
    explicit ClipCopyNotice(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// Puts a screen's picture on the clipboard: a graph's picture is added beside
// what the clipboard holds, the preview's page replaces it. Then the notice
// shows. Returns the notice (it deletes itself when it closes).
ClipCopyNotice* copyPictureToClipboard(const QImage& picture, base::ScreenKind kind,
                                       QWidget* parent = nullptr);

// The bitmap save: the save dialog "ビットマップとして保存" starting in
// `dataDirectory`, then the picture written as a BMP file under exactly the
// name chosen (no extension added). False when cancelled or not written.
bool savePictureAsBitmap(const QImage& picture, ui::Dialogs& dialogs, const QString& dataDirectory);

}  // namespace print
