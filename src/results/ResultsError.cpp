#include "results/ResultsError.h"

QString ResultsErrorMessage(ResultsError error) {
    switch (error) {
        case ResultsError::None:
        case ResultsError::NotFound:
            return {};
        case ResultsError::InvalidName:
            return resultsmsg::InvalidName;
        case ResultsError::DeviceNotAvailable:
            return resultsmsg::DeviceNotAvailable;
        case ResultsError::DriveNotReady:
            return resultsmsg::DriveNotReady;
        case ResultsError::PathOrAccess:
            return resultsmsg::PathOrAccess;
        case ResultsError::Malformed:
            return resultsmsg::Malformed;
        case ResultsError::Unreadable:
            return resultsmsg::Unreadable;
        case ResultsError::NoAccess:
            return resultsmsg::NoAccess;
        case ResultsError::StoreFull:
            return resultsmsg::WriteOverCapacity;
    }
    return {};
}
