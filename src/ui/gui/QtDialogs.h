#pragma once

#include "ui/Dialogs.h"

namespace ui {

// The extension a save dialog adds to a name typed without one: that of the
// first filter when it names exactly one ("データ (*.dat);;..." gives "dat"),
// else none.
QString defaultSuffixOf(const QString& filter);

// The dialogs on Qt's message box, input dialog and standard dialogs.
class QtDialogs : public Dialogs {
  public:
    Answer message(const QString& text, const QString& title, Buttons buttons, Icon icon,
                   Answer defaultButton) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& defaultText) override;
    std::optional<QString> openFile(const FileRequest& request) override;
    std::optional<QString> saveFile(const FileRequest& request) override;
    std::optional<QStringList> openFiles(const FileRequest& request) override;
    std::optional<QFont> font(const QFont& initial) override;
    std::optional<QColor> colour(const QColor& initial) override;
    bool print(QPrinter& printer) override;
    bool printerSetup(QPrinter& printer) override;
};

}  // namespace ui
