#pragma once

#include <QDate>

#include "results/ResultsStore.h"

// A bowler's season: a league night of three games every week for a year,
// the last one on `lastNight`, with scores around 160 that improve slowly
// and the marks' counters that go with them. The same every time.
results::ResultsStore leagueSeason(const QDate& lastNight, int maxData = 1000);
