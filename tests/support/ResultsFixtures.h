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

ResultRecord record(const Entry& e);
ResultsStore storeOf(const QList<Entry>& entries, int maxData = 1000);

// Twelve entries: seven before May 2003, May 2003 at 7 to 9, June at 10 and 11.
QList<Entry> mayJuneEntries();

// The bytes of a file; empty when it cannot be read.
QByteArray bytesOf(const QString& path);
