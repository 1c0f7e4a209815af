#pragma once

#include <QByteArray>
#include <QString>

// The bytes of a file; "<missing>" when it cannot be read, so that a missing
// file never passes for an empty one.
QByteArray contentsOf(const QString& path);
