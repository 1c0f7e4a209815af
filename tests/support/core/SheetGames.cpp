/*
 * Builds sheet games from compact lists for tests; entries past the game's cell counts are cut
 * off, and cells not given stay as a new SheetGame has them.
 */
#include "SheetGames.h"

sheet::SheetGame sheetGame(const QStringList& marks, const QStringList& hits,
                           const QStringList& boxes) {
    sheet::SheetGame g;
    for (int c = 0; c < marks.size() && c < sheet::kThrowCells; ++c)
        g.MarkCell[static_cast<size_t>(c)] = marks[c];
    for (int h = 0; h < hits.size() && h < sheet::kHitCells; ++h)
        g.HitCell[static_cast<size_t>(h)] = hits[h];
    for (const QString& box : boxes) {
        // Each box string needs all three parts or parts[1] and parts[2] index past the list;
        // "3:7-10:2" sets pinState[6][3] and pinState[9][3] to 2.
        const QStringList parts = box.split(u':');
        const auto b = static_cast<size_t>(parts[0].toInt());
        for (const QString& pin : parts[1].split(u'-'))
            g.pinState[static_cast<size_t>(pin.toInt() - 1)][b] =
                static_cast<int16_t>(parts[2].toInt());
    }
    return g;
}

QStringList nineFramesThen(const QStringList& frame, const QStringList& tenth) {
    QStringList m;
    for (int f = 0; f < 9; ++f) m << frame;
    return m + tenth;
}
