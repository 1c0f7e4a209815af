#pragma once

#include <optional>

#include "results/ResultsStore.h"
#include "ui/Dialogs.h"

namespace graphs {

// The year prompt of the one-year period, offering the last record's year and
// asking again until a year of some record is given. nullopt when the answer
// is left empty or the prompt is cancelled.
std::optional<int> askGraphYear(const results::ResultsStore& store, ui::Dialogs& dialogs);

namespace yeartext {
inline const QString kPrompt = QStringLiteral("年度を指定してください。");
inline const QString kTitle = QStringLiteral("年度指定");
inline const QString kInvalid = QStringLiteral("指定年度が不正です。");
inline const QString kNotFound = QStringLiteral("記録データ中に指定年度がありません。");
}  // namespace yeartext

}  // namespace graphs
