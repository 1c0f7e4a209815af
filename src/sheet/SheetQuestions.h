#pragma once

#include <QString>

namespace sheet {

namespace sheetmsg {

// Asked (OK/Cancel, warning icon) before the sheet's games are thrown away
// while they are not yet registered: by the clear command and by reading a
// sheet file over the sheet.
inline const QString kClearUnregistered =
    QStringLiteral("入力されたデータの登録が行われていません。\nシートデータをクリアしますか？");

}  // namespace sheetmsg

}  // namespace sheet
