/*
 * Builds a fixed-size grey dialog with two rows, one for the high game and one for the low game,
 * plus an OK button that closes it. Each row has a yellow caption, a centred score box, and year,
 * month and day boxes, each followed by its unit label. The `box` helper makes a numbered line
 * edit sized for a given count of digits. `part` picks one field of a stored date for those boxes.
 */
#include "graphs/gui/HighLowDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "graphs/GraphValues.h"
#include "ui/Fonts.h"

namespace graphs {

namespace {

// The object name is "Text" followed by the number. The width is that of `characters` + 2 zeros in
// the box's own font, so a year box (4 characters) is as wide as six zeros.
QLineEdit* box(QWidget* parent, int number, Qt::Alignment alignment, const QString& text,
               int characters) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(QStringLiteral("Text%1").arg(number));
    e->setAlignment(alignment);
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QString(characters + 2, u'0')));
    return e;
}

// `which` 0 gives the year and 1 the month; any other value gives the day. An unset date leaves
// all three boxes empty.
QString part(const results::StoredDate& date, int which) {
    if (!date.isSet) return {};
    return QString::number(which == 0 ? date.year : which == 1 ? date.month : date.day);
}

}  // namespace

HighLowDialog::HighLowDialog(const GraphValues& values, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HL_Record"));
    setWindowTitle(QStringLiteral("High Game/Low Game 記録"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(ui::fonts::font(ui::fonts::Role::ProportionalSans, 11.25));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);

    auto* grid = new QGridLayout(this);
    // Row `r` holds the caption in column 0 and the score in column 1. The year, month and day
    // boxes go in columns 2, 4 and 6, with their unit labels in 3, 5 and 7.
    const auto row = [&](int r, const QString& caption, int score, const results::StoredDate& date,
                         int first) {
        auto* label = new QLabel(caption, this);
        label->setAutoFillBackground(true);
        QPalette lp = label->palette();
        lp.setColor(QPalette::Window, QColor(255, 255, 192));
        label->setPalette(lp);
        grid->addWidget(label, r, 0);
        grid->addWidget(box(this, first, Qt::AlignCenter, QString::number(score), 3), r, 1);
        const QStringList units{QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日")};
        for (int i = 0; i < 3; ++i) {
            // The high row (`first` 1) numbers its boxes 1 for the score and 3, 4, 5 for the date.
            // The low row (`first` 2) uses 2 and 6, 7, 8.
            const int number = first == 1 ? 3 + i : 6 + i;
            grid->addWidget(
                box(this, number, Qt::AlignRight | Qt::AlignVCenter, part(date, i), i == 0 ? 4 : 2),
                r, 2 + 2 * i);
            grid->addWidget(new QLabel(units[i], this), r, 3 + 2 * i);
        }
    };
    row(0, QStringLiteral("High Game"), values.HighGame, values.HighGameDate, 1);
    row(1, QStringLiteral("Low Game"), values.LowGame, values.LowGameDate, 2);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    // The OK button spans all eight columns of the two rows above it.
    grid->addWidget(ok, 2, 0, 1, 8, Qt::AlignHCenter);
    connect(ok, &QPushButton::clicked, this, &QDialog::close);
    // The size is fixed to the size hint only after every widget is in the grid, so the size hint
    // covers them all.
    setFixedSize(sizeHint());
}

}  // namespace graphs
