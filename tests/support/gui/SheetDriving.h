#pragma once

#include <QChar>
#include <QString>

class QWidget;

// The objectName of the mark button that writes glyph g ("Label_st" for the
// strike, "Label_s4" for the 4-pin split, "Label_7" for seven pins, ...).
QString markButtonName(QChar g);

// Delivers a mark to a cell as a drag does: the cell must take the drag's
// entry before it gets the drop. False when the cell refuses the drag or the
// drop.
bool dropMark(QWidget* target, const QString& glyph);

class QDialog;

// Chooses option `option` (1 to 4) of the sheet's file dialog and presses OK.
void chooseFileOption(QDialog* dialog, int option);
