#include "results/ResultsHistory.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

#include "results/ResultsFile.h"
#include "results/ResultsFormat.h"

namespace results {

namespace {

const QString kNameFormat = QStringLiteral("yyyyMMdd-HHmmss-zzz");
const QString kSuffix = QStringLiteral(".dat");

const QRegularExpression& namePattern() {
    static const QRegularExpression pattern(QStringLiteral("^\\d{8}-\\d{6}-\\d{3}\\.dat$"));
    return pattern;
}

// Whether two names are links to one file.
bool sameFile(const QString& a, const QString& b) {
    struct stat sa {};
    struct stat sb {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

QString nameOf(const QDateTime& when) {
    return when.toString(kNameFormat) + kSuffix;
}

// The name of a new generation: the time of the replace, later than every
// generation there (a clock set back, or two replaces within a millisecond,
// never reorders them or takes another's name).
QString newName(const QString& folder, const QList<history::Generation>& kept) {
    QDateTime when = QDateTime::currentDateTime();
    if (!kept.isEmpty() && kept.first().saved >= when) when = kept.first().saved.addMSecs(1);
    while (QFileInfo::exists(QDir(folder).filePath(nameOf(when)))) when = when.addMSecs(1);
    return nameOf(when);
}

}  // namespace

QString history::folderOf(const QString& dataFilePath) {
    const QString backup = backupPath(dataFilePath);
    return backup.left(backup.size() - 4) + QStringLiteral(".history");
}

QList<history::Generation> history::generations(const QString& dataFilePath) {
    QList<Generation> list;
    const QDir folder(folderOf(dataFilePath));
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name | QDir::Reversed)) {
        if (!namePattern().match(name).hasMatch()) continue;
        const QDateTime saved = QDateTime::fromString(name.chopped(kSuffix.size()), kNameFormat);
        if (saved.isValid()) list.append({folder.filePath(name), saved});
    }
    return list;
}

history::GenerationSummary history::summarise(const Generation& generation) {
    GenerationSummary s;
    s.generation = generation;
    QByteArray data;
    const ResultsProblem read = readResultsBytes(generation.path, &data);
    if (!read.ok()) {
        s.problem = read.detail;
        return s;
    }
    const qint64 declared = declaredEntryCount(data);
    ResultsStore store(static_cast<int>(std::clamp<qint64>(declared, 0, 32767)));
    const ParsedResults parsed = parseResultsData(data, store);
    if (!parsed.problem.ok() || store.partial) {
        s.problem = parsed.problem.ok() ? QStringLiteral("more entries than can be kept")
                                        : parsed.problem.detail;
        return s;
    }
    s.readable = true;
    s.entries = store.RecordCount;
    for (int i = 0; i < store.RecordCount; ++i) s.games += std::max<int>(0, store.at(i).gameCount);
    if (store.RecordCount > 0) {
        const ResultRecord& last = store.at(store.RecordCount - 1);
        s.lastDate = StoredDate::of(last.year, last.month, last.day);
    }
    return s;
}

base::safefile::ReplaceResult history::replaceKeepingHistory(
    const QString& dataFilePath, const QByteArray& bytes, const QString& backupPath,
    const base::safefile::StepCheck& check) {
    const QString folder = folderOf(dataFilePath);
    const bool hasFile = QFileInfo(dataFilePath).isFile();
    QList<Generation> kept = generations(dataFilePath);
    // The newest generation may be the file itself: kept by a save that was
    // killed or failed before its new file took the name. It is not kept
    // twice, and is no earlier state yet.
    const bool keptAlready =
        hasFile && !kept.isEmpty() && sameFile(dataFilePath, kept.first().path);
    // More earlier states than are kept: a save was ended after its new file
    // took the name and before it let the oldest go. That is done now.
    for (qsizetype i = kept.size() - 1;
         i >= 0 && kept.size() - (keptAlready ? 1 : 0) > kKeptGenerations; --i) {
        QFile::remove(kept.at(i).path);
        kept.removeAt(i);
    }
    if (hasFile && !keptAlready) {
        if (!QDir().mkpath(folder)) {
            base::safefile::ReplaceResult r;
            r.error = QStringLiteral("cannot make the folder of earlier states %1")
                          .arg(QDir::toNativeSeparators(folder));
            return r;
        }
        base::safefile::removeLeftoverTemporaries(folder);
        const QString generation = QDir(folder).filePath(newName(folder, kept));
        const QString failed = base::safefile::keepCopy(dataFilePath, generation);
        if (!failed.isEmpty()) {
            base::safefile::ReplaceResult r;
            r.error = QStringLiteral("cannot keep the file as it was (%1): %2")
                          .arg(QDir::toNativeSeparators(generation), failed);
            return r;
        }
        kept = generations(dataFilePath);
    }
    const base::safefile::ReplaceResult replaced =
        base::safefile::replaceFile(dataFilePath, bytes, backupPath, check);
    // Only once the new file stands are the oldest generations let go.
    if (replaced.replaced) {
        for (qsizetype i = kKeptGenerations; i < kept.size(); ++i) QFile::remove(kept.at(i).path);
    }
    return replaced;
}

}  // namespace results
