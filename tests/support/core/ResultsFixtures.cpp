/*
 * Builds result records and stores for tests from plain Entry values: record copies the date and
 * scores, setCounters fills the nine marks' counters, and storeOf appends records in list order to
 * a store built with maxData.
 */
#include "ResultsFixtures.h"

#include <QFile>

results::ResultRecord record(const Entry& e) {
    results::ResultRecord r;
    r.year = e.year;
    r.month = e.month;
    r.day = e.day;
    // Each score goes into the next slot, gameCount rising by one per score.
    for (int s : e.scores) r.scores[static_cast<size_t>(r.gameCount++)] = s;
    return r;
}

void setCounters(results::ResultRecord& r, QList<int> counters) {
    // The list is a copy, so padding it with zeros or cutting it to nine leaves the caller's list
    // alone; {5, 3} sets 5 strikes, 3 spares and zero for the rest.
    counters.resize(9);
    r.strikeCount = counters[0];
    r.spareCount = counters[1];
    r.openFrameCount = counters[2];
    r.splitCount = static_cast<int16_t>(counters[3]);
    r.pocketCount = counters[4];
    r.brooklynCount = counters[5];
    r.centerCount = counters[6];
    r.noHeadCount = static_cast<int16_t>(counters[7]);
    r.gutterFoulCount = counters[8];
}

results::ResultRecord counted(const Entry& e, const QList<int>& counters) {
    results::ResultRecord r = record(e);
    setCounters(r, counters);
    return r;
}

results::ResultsStore storeOf(const QList<Entry>& entries, int maxData) {
    results::ResultsStore store(maxData);
    for (const Entry& e : entries) store.appendRecord(record(e));
    return store;
}

QList<Entry> mayJuneEntries() {
    // One game each, 150 to 161 in date order, so a score tells which entry it came from.
    return {{2002, 10, 5, {150}}, {2002, 11, 2, {151}}, {2002, 12, 1, {152}}, {2003, 1, 10, {153}},
            {2003, 2, 3, {154}},  {2003, 3, 13, {155}}, {2003, 4, 1, {156}},  {2003, 5, 2, {157}},
            {2003, 5, 9, {158}},  {2003, 5, 30, {159}}, {2003, 6, 6, {160}},  {2003, 6, 20, {161}}};
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
