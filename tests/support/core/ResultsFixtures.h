#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "results/ResultsStore.h"

// Small results stores for registration tests.
struct Entry {
    int year;
    int month;
    int day;
    QList<int> scores;
};

results::ResultRecord record(const Entry& e);
results::ResultsStore storeOf(const QList<Entry>& entries, int maxData = 1000);

// Sets the marks' counters of an entry, in the order of the results file:
// strikes, spares, open frames, splits, pocket, Brooklyn, centre and no-head
// hits, gutters and fouls; those not given are 0.
void setCounters(results::ResultRecord& r, QList<int> counters);
// An entry with the marks' counters `counters` (in the order of setCounters).
results::ResultRecord counted(const Entry& e, const QList<int>& counters);

// Twelve entries: seven before May 2003, May 2003 at 7 to 9, June at 10 and 11.
QList<Entry> mayJuneEntries();

// The bytes of a file; empty when it cannot be read.
QByteArray bytesOf(const QString& path);
