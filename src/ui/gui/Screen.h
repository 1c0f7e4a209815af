#pragma once

#include <QImage>

#include "base/ScreenKind.h"

class QPrinter;

namespace ui {

// How the main window places a screen's window, when it opens and when the
// main window is resized.
struct ScreenPlacement {
    enum class Rule {
        // Stays where it opened; repainted when the main window is resized.
        Kept,
        // Maximised inside the main window; when the main window itself is
        // maximised, in normal state at placement::centredScreenPlacement with
        // the width factor (base/Placement.h).
        Centred,
        // Maximised; built anew when the main window is maximised.
        Rebuilt,
    };
    Rule rule = Rule::Kept;
    // Centred: the width as a factor of the main window's initial client
    // width.
    double widthFactor = 1.0;
};

// A child window of the main window. The main window knows a screen by its
// kind and places it by its placement; it dispatches its commands (next,
// previous, file, print, clipboard, switching editing off) to the active
// child through this interface; a command a screen has no part in does
// nothing there.
class Screen {
  public:
    virtual ~Screen() = default;

    virtual base::ScreenKind screenKind() const = 0;
    virtual ScreenPlacement placement() const = 0;

    // Next and previous: the sheet's games, the preview's pages.
    virtual void nextCommand() {}
    virtual void previousCommand() {}
    // The file command: the sheet's file dialog, the grid's write-back, a
    // picture's bitmap file.
    virtual void fileCommand() {}
    // What the clipboard and the bitmap file take; null when the screen has
    // no picture.
    virtual QImage picture() const { return {}; }
    // Whether the print command acts on this screen.
    virtual bool canPrint() const { return false; }
    // The print command on the given printer (the one chosen in the printer
    // setup); the screen asks its own questions and shows the print dialog.
    virtual void print(QPrinter& printer) { (void)printer; }
    // The sheet-clear command: empties the sheet's games.
    virtual void clearCommand() {}
    // Ends the results grid's editing (its edit switch goes off).
    virtual void switchEditOff() {}
    // The results store holds the results file anew (after an import or a
    // restore): a screen that shows the results shows them again.
    virtual void resultsChanged() {}
    // Closes the tool dialogs the screen opened (the sheet's remaining-pins
    // dialog), as the application ends.
    virtual void closeToolDialogs() {}
};

}  // namespace ui
