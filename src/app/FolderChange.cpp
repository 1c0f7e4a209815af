/*
 * Default folder-change services: an empty results file is written directly, and a copy runs under
 * the destination folder's lock.
 */
#include "app/EnvRegistration.h"
#include "base/FolderLock.h"
#include "results/ResultsFile.h"
#include "results/ResultsFileOps.h"

namespace app {

bool FolderChangeServices::writeEmptyResults(const QString& path,
                                             const results::ResultsStore& store) {
    return WriteResultsFile(path, store) == results::ResultsError::None;
}

QString FolderChangeServices::copyResults(const QString& from, const QString& to) {
    base::FolderLock lock(results::dataFolderOf(to));
    // Only a busy lock stops the copy; a lock that fails for another reason lets it go on.
    if (!lock.lock() && lock.busy()) return lock.error();
    const results::ResultsSave copied = results::copyResultsFile(from, to);
    // Empty means the copy replaced the target.
    return copied.replaced ? QString() : copied.reason;
}

}  // namespace app
