#include "ui/gui/QtDialogs.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <algorithm>

namespace ui {

namespace {

QMessageBox::StandardButtons standardButtons(Buttons b) {
    switch (b) {
        case Buttons::Ok:
            return QMessageBox::Ok;
        case Buttons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case Buttons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case Buttons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case Buttons::RetryCancel:
            return QMessageBox::Retry | QMessageBox::Cancel;
        case Buttons::AbortRetryIgnore:
            return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon messageIcon(Icon i) {
    switch (i) {
        case Icon::None:
            return QMessageBox::NoIcon;
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::Question:
            return QMessageBox::Question;
        case Icon::Warning:
            return QMessageBox::Warning;
        case Icon::Critical:
            return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton standardButton(Answer a) {
    switch (a) {
        case Answer::Ok:
            return QMessageBox::Ok;
        case Answer::Cancel:
            return QMessageBox::Cancel;
        case Answer::Yes:
            return QMessageBox::Yes;
        case Answer::No:
            return QMessageBox::No;
        case Answer::Retry:
            return QMessageBox::Retry;
        case Answer::Abort:
            return QMessageBox::Abort;
        case Answer::Ignore:
            return QMessageBox::Ignore;
    }
    return QMessageBox::NoButton;
}

Answer answerOf(int button, Buttons buttons) {
    switch (button) {
        case QMessageBox::Ok:
            return Answer::Ok;
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Retry:
            return Answer::Retry;
        case QMessageBox::Abort:
            return Answer::Abort;
        case QMessageBox::Ignore:
            return Answer::Ignore;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        default:
            break;
    }
    // Closed without a button: the escape answer of the box.
    if (buttons == Buttons::YesNo) return Answer::No;
    if (buttons == Buttons::Ok) return Answer::Ok;
    return Answer::Cancel;
}

// Sizes the box to its text: the label is made wide enough for the text's
// longest line, so that no line is wrapped; the box's own limit (the screen's
// width less room for the icon and the margins) still holds, and only a line
// longer than that is wrapped.
void fitToText(QMessageBox& box) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label) return;
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\r|\\n"));
    const QFontMetrics fm(label->font());
    int widest = 0;
    for (const QString& line : box.text().split(lineBreak))
        widest = std::max(widest, fm.horizontalAdvance(line));
    const QScreen* screen = box.screen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 0;
    const int boxLimit = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
    label->setMinimumWidth(std::clamp(widest + 2, 0, std::max(0, boxLimit - 160)));
}

}  // namespace

QString defaultSuffixOf(const QString& filter) {
    // The first filter of "Name (*.ext);;..." decides; only a single "*.ext"
    // pattern gives a suffix.
    static const QRegularExpression single(QStringLiteral(R"(\(\s*\*\.([^\s*.;()]+)\s*\))"));
    const QRegularExpressionMatch m = single.match(filter.section(QStringLiteral(";;"), 0, 0));
    return m.hasMatch() ? m.captured(1) : QString();
}

Answer QtDialogs::message(const QString& text, const QString& title, Buttons buttons, Icon icon,
                          Answer defaultButton) {
    QMessageBox box(messageIcon(icon), title.isEmpty() ? applicationTitle() : title, text,
                    standardButtons(buttons), parentWidget());
    // A button the box does not show is left alone: the box keeps its own.
    if (standardButtons(buttons).testFlag(standardButton(defaultButton)))
        box.setDefaultButton(standardButton(defaultButton));
    fitToText(box);
    return answerOf(box.exec(), buttons);
}

std::optional<QString> QtDialogs::input(const QString& prompt, const QString& title,
                                        const QString& defaultText) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(parentWidget(), title.isEmpty() ? applicationTitle() : title, prompt,
                              QLineEdit::Normal, defaultText, &ok);
    if (!ok) return std::nullopt;
    return text;
}

std::optional<QString> QtDialogs::openFile(const FileRequest& r) {
    const QString start =
        r.fileName.isEmpty() ? r.directory : QDir(r.directory).filePath(r.fileName);
    const QString f = QFileDialog::getOpenFileName(parentWidget(), r.title, start, r.filter);
    if (f.isEmpty()) return std::nullopt;
    return f;
}

std::optional<QStringList> QtDialogs::openFiles(const FileRequest& r) {
    const QStringList files =
        QFileDialog::getOpenFileNames(parentWidget(), r.title, r.directory, r.filter);
    if (files.isEmpty()) return std::nullopt;
    return files;
}

std::optional<QString> QtDialogs::saveFile(const FileRequest& r) {
    const QString start =
        r.fileName.isEmpty() ? r.directory : QDir(r.directory).filePath(r.fileName);
    QFileDialog dialog(parentWidget(), r.title, QString(), r.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!r.confirmOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // A name typed without an extension gets the one the filter names, so
    // that the file is written where the user expects it (and the overwrite
    // question is about that file).
    dialog.setDefaultSuffix(defaultSuffixOf(r.filter));
    const QFileInfo startInfo(start);
    if (startInfo.isDir() || start.isEmpty()) {
        dialog.setDirectory(start);
    } else {
        dialog.setDirectory(startInfo.absolutePath());
        dialog.selectFile(startInfo.fileName());
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.first().isEmpty()) return std::nullopt;
    return files.first();
}

std::optional<QFont> QtDialogs::font(const QFont& initial) {
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, initial, parentWidget());
    if (!ok) return std::nullopt;
    return f;
}

std::optional<QColor> QtDialogs::colour(const QColor& initial) {
    const QColor c = QColorDialog::getColor(initial, parentWidget());
    if (!c.isValid()) return std::nullopt;
    return c;
}

bool QtDialogs::print(QPrinter& printer) {
    QPrintDialog dialog(&printer, parentWidget());
    // No selection and no page range; printing to a PDF file stays offered
    // (a machine may have no printer).
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
}

bool QtDialogs::printerSetup(QPrinter& printer) {
    QPageSetupDialog dialog(&printer, parentWidget());
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace ui
