/*
 * Builds a small modal dialog of three right-aligned line edits, each followed by its label in one
 * grid row, with an OK button centred below them. ask() is the usual entry: it makes the dialog on
 * the stack, seeds the boxes with setDefaults, runs it with exec and reads the values back through
 * date() only when the dialog was accepted. okClicked is the only path that accepts; input that
 * dateAccepted refuses brings up a warning through the injected dialogs object and leaves the
 * dialog open with what was typed.
 */
#include "records/gui/DateInput.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "records/RecordsRules.h"
#include "ui/Dialogs.h"

namespace records {

DateInput::DateInput(ui::Dialogs& dialogs, QWidget* parent) : QDialog(parent), dialogs_(dialogs) {
    setObjectName(QStringLiteral("DateInput"));
    setWindowTitle(msg::kDateCaption);
    setModal(true);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* layout = new QGridLayout(this);
    // Each box goes to the even grid column column * 2 and its label to column * 2 + 1, so the
    // three pairs fill grid columns 0 to 5; the month (column 1), for example, lands in grid
    // column 2 with its label in 3.
    const auto box = [this, layout](const char* name, const QString& label, int column) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setAlignment(Qt::AlignRight);
        edit->setMaxLength(8);
        layout->addWidget(edit, 0, column * 2);
        layout->addWidget(new QLabel(label, this), 0, column * 2 + 1);
        return edit;
    };
    year_ = box("Text1", QStringLiteral("年"), 0);
    month_ = box("Text2", QStringLiteral("月"), 1);
    day_ = box("Text3", QStringLiteral("日"), 2);
    // The widths fit five digits for the year and three for month and day, plus 8 pixels of
    // margin; the 8-character limit still lets longer text be typed than the box shows.
    year_->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 8);
    month_->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("000")) + 8);
    day_->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("000")) + 8);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    layout->addWidget(ok, 1, 0, 1, 6, Qt::AlignHCenter);
    // The dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(ok, &QPushButton::clicked, this, &DateInput::okClicked);
}

void DateInput::setDefaults(int year, int month, int day) {
    year_->setText(QString::number(year));
    month_->setText(QString::number(month));
    day_->setText(QString::number(day));
    // Focus and selection on the year let typing replace the default year at once.
    year_->setFocus();
    year_->selectAll();
}

EntryDate DateInput::date() const {
    return {leadingNumber(year_->text()), leadingNumber(month_->text()),
            leadingNumber(day_->text())};
}

void DateInput::okClicked() {
    // On refusal the function returns without accept(), so the dialog stays open after the
    // warning.
    if (dateAccepted(year_->text(), month_->text(), day_->text())) {
        accept();
        return;
    }
    dialogs_.message(msg::kBadDate, ui::applicationTitle(), ui::Buttons::Ok, ui::Icon::Warning,
                     ui::Answer::Ok);
}

std::optional<EntryDate> DateInput::ask(ui::Dialogs& dialogs, QWidget* parent, int year, int month,
                                        int day) {
    DateInput dialog(dialogs, parent);
    dialog.setDefaults(year, month, day);
    // Any close other than accept(), such as the frame's close button or Escape, gives nullopt.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.date();
}

}  // namespace records
