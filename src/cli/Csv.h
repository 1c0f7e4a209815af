#pragma once

#include <QString>

namespace cli {

// A field as CSV needs it: quoted, with quotes doubled, when it holds a comma,
// a double quote or a line end.
inline QString csvField(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') &&
        !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

}  // namespace cli
