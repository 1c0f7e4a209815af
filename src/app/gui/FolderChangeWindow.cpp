/*
 * Merges the old data folder's results file into the new folder by building import inputs from it,
 * read with the mark codes of the current settings, and running the interactive import with the
 * results context.
 */
#include "app/gui/FolderChangeWindow.h"

#include "app/AppState.h"
#include "exchange/Import.h"
#include "exchange/gui/ImportWindow.h"
#include "sheet/OldMarks.h"

namespace app {

bool ImportingFolderChange::mergeResults(const QString& from, const QString& to) {
    const QList<exchange::importing::Input> inputs =
        exchange::importing::fileInputs(from, sheet::markCodesOf(state_.settings));
    return exchange::importInputs(state_.resultsContext(), dialogs_, parent_, inputs, to);
}

}  // namespace app
