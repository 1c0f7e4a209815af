#pragma once

#include <QString>
#include <optional>

#include "base/PendingChanges.h"
#include "ui/Dialogs.h"

namespace app {

// The questions, placements and texts of the main window, apart from any
// widget so that they can be checked directly.
namespace mainrules {

struct Question {
    QString text;
    ui::Buttons buttons = ui::Buttons::Ok;
    ui::Icon icon = ui::Icon::None;
    // The button Enter presses.
    ui::Answer defaultButton = ui::Answer::Ok;
};

// The question of the quit command for a PendingChanges value; none when the
// application ends at once.
std::optional<Question> quitQuestion(base::PendingChanges pending);

// The question asked when the user closes the main window; none when nothing
// is pending. Yes registers first and No ends without registering; Cancel
// keeps the application running with everything as it was.
std::optional<Question> closeQuestion(base::PendingChanges pending);

// Asked before a command replaces the results grid (the sheet, a graph, the
// preview, the settings dialog, the restore) while its edits are not written.
// Yes writes them back first, No drops them, Cancel stays on the grid.
Question leavingGridQuestion();
QString leavingGridTitle();

// Asked before the sheet is cleared while its entries are not registered.
Question sheetClearQuestion();

// Asked by the preview button when a later game than the one shown exists.
Question previewLastGameQuestion(int currentGame);

// Asked when the results grid has to be laid out again with edits unwritten.
Question gridRelayoutQuestion();

// The message for an unexpected error, with or without its description.
QString unexpectedErrorText(int number, const QString& description = QString());

// The version box: its title and its text, lines joined by LF.
QString versionBoxTitle();
QString versionBoxText(const QString& executableName);

}  // namespace mainrules

}  // namespace app
