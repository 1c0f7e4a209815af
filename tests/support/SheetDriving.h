#pragma once

#include <QChar>
#include <QString>

// The objectName of the mark button that writes glyph g ("Label_st" for the
// strike, "Label_s4" for the 4-pin split, "Label_7" for seven pins, ...).
QString markButtonName(QChar g);
