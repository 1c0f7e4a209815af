#include "app/EnvRegistration.h"
#include "results/ResultsFile.h"

ResultsWriter defaultResultsWriter() {
    return [](const QString& path, const ResultsStore& store) {
        return WriteResultsFile(path, store) == ResultsError::None;
    };
}
