#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

class QPrinter;
class QWidget;

// Every message box, input box and standard dialog of the application goes
// through this interface, so that tests can script the answers and check
// exactly what was asked.
namespace ui {

enum class Icon { None, Information, Question, Warning, Critical };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct FileRequest {
    QString title;
    QString directory;
    QString fileName;  // suggested name
    QString filter;    // e.g. "スコアデータ (*.dat)"
    bool confirmOverwrite = true;
};

class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // A message box; the answer is the button pressed (Cancel or No when closed).
    // defaultButton is the button Enter presses: a question whose first
    // button deletes, overwrites or discards data names No or Cancel here; a
    // notice names its only (first) button.
    virtual Answer message(const QString& text, const QString& title, Buttons buttons, Icon icon,
                           Answer defaultButton) = 0;
    // An input box; nullopt when cancelled.
    virtual std::optional<QString> input(const QString& prompt, const QString& title,
                                         const QString& defaultText) = 0;
    // Open and save dialogs; nullopt when cancelled.
    virtual std::optional<QString> openFile(const FileRequest& request) = 0;
    virtual std::optional<QString> saveFile(const FileRequest& request) = 0;
    // An open dialog that takes several files at once; nullopt when
    // cancelled. A dialog set without one offers no choice.
    virtual std::optional<QStringList> openFiles(const FileRequest& request) {
        (void)request;
        return std::nullopt;
    }
    // The font dialog; nullopt when cancelled.
    virtual std::optional<QFont> font(const QFont& initial) = 0;
    // The colour dialog (the text colour that goes with a font); nullopt when
    // cancelled. A dialog set without one offers no colour choice.
    virtual std::optional<QColor> colour(const QColor& initial) {
        (void)initial;
        return std::nullopt;
    }
    // The print dialog and the printer-setup dialog; false when cancelled.
    virtual bool print(QPrinter& printer) = 0;
    virtual bool printerSetup(QPrinter& printer) = 0;

    // The window dialogs are shown over; may be null.
    void setParentWidget(QWidget* parent) { parent_ = parent; }
    QWidget* parentWidget() const { return parent_; }

  private:
    QWidget* parent_ = nullptr;
};

// The application's title, used where a message has no title of its own.
inline QString applicationTitle() {
    return QStringLiteral("Lanetally Manager");
}

}  // namespace ui
