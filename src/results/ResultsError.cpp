/*
 * Maps each read or write failure to the message the user sees.
 */
#include "results/ResultsError.h"

namespace results {

// None and NotFound give an empty string, so callers show nothing for them. The final return
// covers a value outside the enumeration.
QString resultsErrorMessage(ResultsError error) {
    switch (error) {
        case ResultsError::None:
        case ResultsError::NotFound:
            return {};
        case ResultsError::InvalidName:
            return resultsmsg::kInvalidName;
        case ResultsError::DeviceNotAvailable:
            return resultsmsg::kDeviceNotAvailable;
        case ResultsError::DriveNotReady:
            return resultsmsg::kDriveNotReady;
        case ResultsError::PathOrAccess:
            return resultsmsg::kPathOrAccess;
        case ResultsError::Malformed:
            return resultsmsg::kMalformed;
        case ResultsError::Unreadable:
            return resultsmsg::kUnreadable;
        case ResultsError::NoAccess:
            return resultsmsg::kNoAccess;
        case ResultsError::StoreFull:
            return resultsmsg::kWriteOverCapacity;
    }
    return {};
}

}  // namespace results
