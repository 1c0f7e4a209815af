/*
 * Asks for the year of a one-year graph through the dialogs, repeating until the answer names a
 * year some record holds; with no records nothing is offered.
 */
#include "graphs/YearPrompt.h"

#include <cmath>
#include <limits>

#include "graphs/DataWindow.h"

namespace graphs {

namespace {
void tell(ui::Dialogs& dialogs, const QString& text) {
    dialogs.message(text, ui::applicationTitle(), ui::Buttons::Ok, ui::Icon::None, ui::Answer::Ok);
}
}  // namespace

std::optional<int> askGraphYear(const results::ResultsStore& store, ui::Dialogs& dialogs) {
    const QString offered =
        store.RecordCount > 0 ? QString::number(store.at(store.RecordCount - 1).year) : QString();
    for (;;) {
        const std::optional<QString> answer =
            dialogs.input(yeartext::kPrompt, yeartext::kTitle, offered);
        if (!answer || answer->isEmpty()) return std::nullopt;
        bool isNumber = false;
        // The trimmed answer is read as a number, so "2023.6" is accepted and later rounded to
        // 2024.
        const double value = answer->trimmed().toDouble(&isNumber);
        // An answer that is no number, or no 16-bit year, is asked again.
        if (!isNumber || !std::isfinite(value) || value < std::numeric_limits<int16_t>::min() ||
            value > std::numeric_limits<int16_t>::max()) {
            tell(dialogs, yeartext::kInvalid);
            continue;
        }
        if (value < 1990 || value > 2099) tell(dialogs, yeartext::kInvalid);
        const int year = static_cast<int>(std::nearbyint(value));
        if (hasYear(store, year)) return year;
        // A readable year that no record holds is told as not found and asked again.
        tell(dialogs, yeartext::kNotFound);
    }
}

}  // namespace graphs
