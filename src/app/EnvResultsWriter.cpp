/*
 * Gives the default results writer: true only when writing the results file reports no error.
 */
#include "app/EnvRegistration.h"
#include "results/ResultsFile.h"

namespace app {

ResultsWriter defaultResultsWriter() {
    return [](const QString& path, const results::ResultsStore& store) {
        return WriteResultsFile(path, store) == results::ResultsError::None;
    };
}

}  // namespace app
