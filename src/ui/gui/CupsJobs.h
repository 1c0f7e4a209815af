#pragma once

#include <QString>
#include <QStringList>

// What the application reads back from the CUPS print system about its jobs,
// through the CUPS library that Qt's printer support has loaded (the
// application does not link it). Without that library, or without a
// scheduler that answers, nothing is known and every answer says so.
namespace ui {
namespace cups {

// The status of the print system's last request in this thread: the IPP
// status code (from 0x0400 on an error) and the system's words for it.
struct RequestStatus {
    int code = 0;
    QString text;
    bool failed() const { return code >= 0x0400; }
};
RequestStatus lastRequestStatus();

// The highest id of this user's jobs on `printer`, finished ones included;
// 0 when there are none, -1 when the print system cannot be asked.
int newestJobId(const QString& printer);

// IPP job states.
enum class JobStateCode {
    Unknown = 0,
    Pending = 3,
    Held = 4,
    Processing = 5,
    Stopped = 6,
    Canceled = 7,
    Aborted = 8,
    Completed = 9,
};

// A job as the print system tells it: its state, the keywords of why, and
// the printer's message about it (the system's own words, often empty).
struct JobState {
    JobStateCode state = JobStateCode::Unknown;
    QStringList reasons;
    QString message;
};
JobState jobState(const QString& printer, int jobId);

// The job's state and reasons in the bowler's words, the system's message
// first where there is one.
QString describeJob(const JobState& job);

}  // namespace cups
}  // namespace ui
