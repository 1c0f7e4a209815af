#include "sheet/HeaderInput.h"

#include <cmath>

#include "base/TextCodes.h"

namespace sheet {

namespace header {

namespace {

// The leading number of the answer, rounded half to even to a whole number,
// when it lies strictly between the bounds both before and after rounding.
std::optional<int> accept(const QString& answer, double above, double below) {
    if (answer.isEmpty()) return std::nullopt;
    const double v = base::numericLiteral(answer);
    const double whole = std::nearbyint(v);
    if (!(v > above && v < below) || whole <= above || whole >= below) return std::nullopt;
    return static_cast<int>(whole);
}

std::optional<int> ask(ui::Dialogs& dialogs, const QString& prompt, const QString& title,
                       int current, std::optional<int> (*rule)(const QString&)) {
    for (;;) {
        const QString answer =
            dialogs.input(prompt, title, QString::number(current)).value_or(QString());
        if (const std::optional<int> v = rule(answer)) return v;
    }
}

}  // namespace

// The year must lie after 1970; it is kept to four digits.
std::optional<int> acceptYear(const QString& answer) {
    return accept(answer, 1970, 10000);
}
std::optional<int> acceptMonth(const QString& answer) {
    return accept(answer, 0, 13);
}
std::optional<int> acceptDay(const QString& answer) {
    return accept(answer, 0, 32);
}

void askYear(SheetModel& sheet, SheetDisplay& display, ui::Dialogs& dialogs) {
    sheet.SheetDate.year = *ask(dialogs, QStringLiteral("西暦年を入力してください"),
                                QStringLiteral("年入力"), sheet.SheetDate.year, acceptYear);
    display.year = base::signedForm(sheet.SheetDate.year);
}

void askMonth(SheetModel& sheet, SheetDisplay& display, ui::Dialogs& dialogs) {
    sheet.SheetDate.month = *ask(dialogs, QStringLiteral("月を入力してください"),
                                 QStringLiteral("月入力"), sheet.SheetDate.month, acceptMonth);
    display.month = base::signedForm(sheet.SheetDate.month);
}

void askDay(SheetModel& sheet, SheetDisplay& display, ui::Dialogs& dialogs) {
    sheet.SheetDate.day =
        static_cast<int16_t>(*ask(dialogs, QStringLiteral("日を入力してください"),
                                  QStringLiteral("日入力"), sheet.SheetDate.day, acceptDay));
    display.day = base::signedForm(sheet.SheetDate.day);
}

void askCenter(SheetModel& sheet, SheetDisplay& display, ui::Dialogs& dialogs,
               const QString& defaultCenter) {
    // The box opens with the name as the bowler sees it: the blanks that pad
    // the stored name to its field are not offered (nor selected).
    QString shown = defaultCenter;
    while (shown.endsWith(u' ') || shown.endsWith(u'\u3000')) shown.chop(1);
    sheet.sheetCenter = dialogs
                            .input(QStringLiteral("ボウリング場を入力してください"),
                                   QStringLiteral("センター入力"), shown)
                            .value_or(QString());
    display.center = sheet.sheetCenter;
}

}  // namespace header

}  // namespace sheet
