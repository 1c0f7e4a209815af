/*
 * Generates a year of league results that is the same on every run: one seeded QRandomGenerator
 * drives every score and counter. Each of the 52 records holds three games, and its counters add
 * up those of its three games.
 */
#include "SeasonFixture.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

results::ResultsStore leagueSeason(const QDate& lastNight, int maxData) {
    constexpr int kNights = 52;
    constexpr int kGames = 3;
    // Every draw below comes from this one sequence, so adding, removing or reordering a bounded()
    // call changes all later values.
    QRandomGenerator random(20240917u);
    results::ResultsStore store(maxData);
    for (int night = 0; night < kNights; ++night) {
        // Night 0 falls 357 days before lastNight and night 51 on it, each one week after the
        // last.
        const QDate date = lastNight.addDays(7 * (night - kNights + 1));
        results::ResultRecord r;
        r.year = date.year();
        r.month = date.month();
        r.day = date.day();
        // Rises from 150 on the first night to about 169.6 on the last.
        const double form = 150.0 + 20.0 * night / kNights;
        for (int g = 0; g < kGames; ++g) {
            // About 10 pins either way, now and then a good or a bad game.
            const double spread = random.bounded(-20, 21) + random.bounded(-12, 13);
            // The spread lies between -32 and 32, and the score is then held within 90 to 279.
            const int score = std::clamp(static_cast<int>(std::lround(form + spread)), 90, 279);
            // Strikes and spares that make such a score, the rest open.
            const int strikes = std::clamp((score - 110) / 22 + random.bounded(0, 2), 0, 10);
            // For a score of 160, strikes is 2 or 3 and spares 3 - 1 = 2, leaving 6 or 5 open; the
            // upper bound keeps open from going negative.
            const int spares = std::clamp((score - 60) / 30 - strikes / 2, 0, 10 - strikes);
            const int open = 10 - strikes - spares;
            r.scores[static_cast<size_t>(r.gameCount++)] = score;
            r.strikeCount += strikes;
            r.spareCount += spares;
            r.openFrameCount += open;
            r.splitCount = static_cast<int16_t>(r.splitCount + random.bounded(0, 3));
            const int pocket = std::min(10, strikes + random.bounded(1, 4));
            r.pocketCount += pocket;
            r.brooklynCount += random.bounded(0, 2);
            r.centerCount += random.bounded(0, 3);
            r.gutterFoulCount += random.bounded(0, 10) == 0 ? 1 : 0;
            r.noHeadCount = static_cast<int16_t>(r.noHeadCount + random.bounded(0, 2));
        }
        store.appendRecord(r);
    }
    return store;
}
