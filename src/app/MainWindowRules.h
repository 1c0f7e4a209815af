#pragma once

#include <QString>
#include <optional>

#include "ui/Dialogs.h"

// The questions, placements and texts of the main window, apart from any
// widget so that they can be checked directly.
namespace mainrules {

struct Question {
    QString text;
    ui::Buttons buttons = ui::Buttons::Ok;
    ui::Icon icon = ui::Icon::None;
};

// The question of the quit command for a PendingChanges value; none when the
// application ends at once.
std::optional<Question> quitQuestion(int pendingChanges);

// The question asked when the user closes the main window; none when nothing
// is pending. Yes registers first; every answer ends the application.
std::optional<Question> closeQuestion(int pendingChanges);

// Asked before the sheet is cleared while its entries are not registered.
Question sheetClearQuestion();

// Asked by the preview button when a later game than the one shown exists.
Question previewLastGameQuestion(int currentGame);

// Asked when the results grid has to be laid out again with edits unwritten.
Question gridRelayoutQuestion();

// The message for an unexpected error, with or without its description.
QString unexpectedErrorText(int number, const QString& description = QString());

// A number with a blank before it in place of a plus sign (" 3", "-3").
QString signedForm(long long n);

// A rectangle in twips.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// A screen placed in the middle of the screen when the main window is
// maximised: width factor x the initial client width, 1.1 x the initial
// client height, centred across and 800 twips above the middle; left and top
// never negative.
TwipsRect centredScreenPlacement(double widthFactor, int initialClientWidth,
                                 int initialClientHeight, int screenWidth, int screenHeight);
inline constexpr double kSheetWidthFactor = 1.02;
inline constexpr double kGraphWidthFactor = 1.01;

// The splash's top left corner when the main window is maximised.
TwipsRect centredSplashPlacement(int splashWidth, int splashHeight, int screenWidth,
                                 int screenHeight);

// The version box: its title and its text, lines joined by LF.
QString versionBoxTitle();
QString versionBoxText(const QString& executableName);

}  // namespace mainrules
