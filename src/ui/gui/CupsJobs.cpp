/*
 * Asks the CUPS print system about print jobs through the copy of its library already loaded in
 * the process, found with dlopen and dlsym rather than linked. Each public function makes its own
 * Library and builds an IPP request naming the printer's URI and this user. It then sends the
 * request, reads the attributes it needs from the response and deletes the response. newestJobId
 * finds the highest id among the user's jobs on a printer, jobState reads a job's state, reasons
 * and message, and describeJob turns those into a line for the bowler.
 */
#include "ui/gui/CupsJobs.h"

#include <dlfcn.h>

#include <QUrl>
#include <algorithm>

namespace ui {
namespace cups {

namespace {

// The parts of the CUPS interface used here, as the library exports them
// (ipp_t, ipp_attribute_t and http_t are opaque; enumerations are ints).
using Ipp = void;
using Attribute = void;
using NewRequest = Ipp* (*)(int);
using AddString = Attribute* (*)(Ipp*, int, int, const char*, const char*, const char*);
using AddStrings = Attribute* (*)(Ipp*, int, int, const char*, int, const char*,
                                  const char* const*);
using AddInteger = Attribute* (*)(Ipp*, int, int, const char*, int);
using AddBoolean = Attribute* (*)(Ipp*, int, const char*, char);
using DoRequest = Ipp* (*)(void*, Ipp*, const char*);
using FindAttribute = Attribute* (*)(Ipp*, const char*, int);
using GetInteger = int (*)(Attribute*, int);
using GetCount = int (*)(Attribute*);
using GetString = const char* (*)(Attribute*, int, const char**);
using Delete = void (*)(Ipp*);
using LastError = int (*)();
using LastErrorString = const char* (*)();
using User = const char* (*)();

constexpr int kOperationGetJobAttributes = 0x0009;
constexpr int kOperationGetJobs = 0x000A;
constexpr int kTagOperation = 0x01;
constexpr int kTagAny = 0x00;
constexpr int kTagInteger = 0x21;
constexpr int kTagName = 0x42;
constexpr int kTagKeyword = 0x44;
constexpr int kTagUri = 0x45;

// The library's functions, looked up in the copy the printer support loaded
// (its symbols are not global); all null when it is not loaded.
struct Library {
    void* handle = nullptr;
    NewRequest newRequest = nullptr;
    AddString addString = nullptr;
    AddStrings addStrings = nullptr;
    AddInteger addInteger = nullptr;
    AddBoolean addBoolean = nullptr;
    DoRequest doRequest = nullptr;
    FindAttribute findAttribute = nullptr;
    FindAttribute findNextAttribute = nullptr;
    GetInteger getInteger = nullptr;
    GetCount getCount = nullptr;
    GetString getString = nullptr;
    Delete deleteIpp = nullptr;
    LastError lastError = nullptr;
    LastErrorString lastErrorString = nullptr;
    User user = nullptr;

    Library() {
        // RTLD_NOLOAD gives a handle only when the library is already loaded; otherwise every
        // pointer stays null and canRequest() is false.
        handle = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
        if (!handle) return;
        load(newRequest, "ippNewRequest");
        load(addString, "ippAddString");
        load(addStrings, "ippAddStrings");
        load(addInteger, "ippAddInteger");
        load(addBoolean, "ippAddBoolean");
        load(doRequest, "cupsDoRequest");
        load(findAttribute, "ippFindAttribute");
        load(findNextAttribute, "ippFindNextAttribute");
        load(getInteger, "ippGetInteger");
        load(getCount, "ippGetCount");
        load(getString, "ippGetString");
        load(deleteIpp, "ippDelete");
        load(lastError, "cupsLastError");
        load(lastErrorString, "cupsLastErrorString");
        load(user, "cupsUser");
    }
    ~Library() {
        // Releases only the reference that this object's dlopen took.
        if (handle) dlclose(handle);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    template <typename F>
    void load(F& f, const char* name) {
        // A symbol that is not found leaves its pointer null, which canRequest() and the callers
        // check.
        f = reinterpret_cast<F>(dlsym(handle, name));
    }
    bool canRequest() const {
        // The two error functions are left out, since only lastRequestStatus uses them, and it
        // checks each one itself.
        return newRequest && addString && addStrings && addInteger && addBoolean && doRequest &&
               findAttribute && findNextAttribute && getInteger && getCount && getString &&
               deleteIpp && user;
    }
};

// The printer's name without an instance ("queue/instance").
QByteArray printerUri(const QString& printer) {
    const QString queue = printer.section(u'/', 0, 0);
    return QByteArrayLiteral("ipp://localhost/printers/") + QUrl::toPercentEncoding(queue);
}

// A request about `printer` on behalf of this user.
Ipp* newRequest(const Library& cups, int operation, const QString& printer) {
    Ipp* request = cups.newRequest(operation);
    // When the request cannot be made, nothing is added and null comes back.
    if (!request) return nullptr;
    cups.addString(request, kTagOperation, kTagUri, "printer-uri", nullptr,
                   printerUri(printer).constData());
    cups.addString(request, kTagOperation, kTagName, "requesting-user-name", nullptr, cups.user());
    return request;
}

}  // namespace

RequestStatus lastRequestStatus() {
    const Library cups;
    RequestStatus status;
    // Without the library, the status stays as RequestStatus makes it.
    if (!cups.lastError) return status;
    status.code = cups.lastError();
    if (cups.lastErrorString) {
        if (const char* s = cups.lastErrorString()) status.text = QString::fromLocal8Bit(s);
    }
    return status;
}

int newestJobId(const QString& printer) {
    const Library cups;
    // -1 means there is no answer: the library is missing or incomplete, no printer was named, or
    // the request failed.
    if (!cups.canRequest() || printer.isEmpty()) return -1;
    Ipp* request = newRequest(cups, kOperationGetJobs, printer);
    if (!request) return -1;
    // my-jobs together with which-jobs "all" asks for this user's jobs, finished ones included,
    // and only their ids.
    cups.addBoolean(request, kTagOperation, "my-jobs", 1);
    cups.addString(request, kTagOperation, kTagKeyword, "which-jobs", nullptr, "all");
    cups.addString(request, kTagOperation, kTagKeyword, "requested-attributes", nullptr, "job-id");
    // cupsDoRequest frees the request itself, so only the response is deleted here.
    Ipp* response = cups.doRequest(nullptr, request, "/");
    if (!response) return -1;
    // Starts at 0, so a printer with none of this user's jobs gives 0, not -1.
    int newest = 0;
    for (Attribute* id = cups.findAttribute(response, "job-id", kTagInteger); id;
         id = cups.findNextAttribute(response, "job-id", kTagInteger))
        newest = std::max(newest, cups.getInteger(id, 0));
    cups.deleteIpp(response);
    return newest;
}

JobState jobState(const QString& printer, int jobId) {
    const Library cups;
    JobState job;
    // A job id of zero or below is not asked about, and the default JobState comes back.
    if (!cups.canRequest() || jobId <= 0) return job;
    Ipp* request = newRequest(cups, kOperationGetJobAttributes, printer);
    if (!request) return job;
    cups.addInteger(request, kTagOperation, kTagInteger, "job-id", jobId);
    const char* const wanted[] = {"job-state", "job-state-reasons", "job-printer-state-message"};
    cups.addStrings(request, kTagOperation, kTagKeyword, "requested-attributes", 3, nullptr,
                    wanted);
    Ipp* response = cups.doRequest(nullptr, request, "/");
    if (!response) return job;
    if (Attribute* state = cups.findAttribute(response, "job-state", kTagAny)) {
        const int code = cups.getInteger(state, 0);
        // Only codes from Pending to Completed are taken; any other code leaves job.state as
        // JobState starts it.
        if (code >= int(JobStateCode::Pending) && code <= int(JobStateCode::Completed))
            job.state = static_cast<JobStateCode>(code);
    }
    if (Attribute* reasons = cups.findAttribute(response, "job-state-reasons", kTagAny)) {
        // Every value of the attribute is read, and a null string is skipped.
        for (int i = 0; i < cups.getCount(reasons); ++i) {
            if (const char* s = cups.getString(reasons, i, nullptr))
                job.reasons << QString::fromUtf8(s);
        }
    }
    if (Attribute* message = cups.findAttribute(response, "job-printer-state-message", kTagAny)) {
        // Only the first value is read, with its surrounding space trimmed.
        if (const char* s = cups.getString(message, 0, nullptr))
            job.message = QString::fromUtf8(s).trimmed();
    }
    cups.deleteIpp(response);
    return job;
}

// Builds the text from the printer's message, then from each reason in order, skipping three
// keywords that are left unsaid. A known keyword becomes its words, any other keyword stays as
// named, and a repeat is dropped. Example: the message "Out of paper" with the reasons
// "job-printing" and "none" gives the message, then "、", then the words for job-printing.
QString describeJob(const JobState& job) {
    // The keywords a bowler meets most, in words; the others as the system
    // names them.
    static const QList<std::pair<QString, QString>> kWords{
        {QStringLiteral("printer-stopped"), QStringLiteral("プリンターが停止しています")},
        {QStringLiteral("printer-stopped-partly"),
         QStringLiteral("プリンターが一部停止しています")},
        {QStringLiteral("job-hold-until-specified"), QStringLiteral("ジョブが保留されています")},
        {QStringLiteral("job-canceled-by-user"), QStringLiteral("ジョブが取り消されました")},
        {QStringLiteral("job-canceled-by-operator"),
         QStringLiteral("管理者がジョブを取り消しました")},
        {QStringLiteral("job-canceled-at-device"),
         QStringLiteral("プリンターでジョブが取り消されました")},
        {QStringLiteral("job-aborted-by-system"),
         QStringLiteral("印刷システムがジョブを中止しました")},
        {QStringLiteral("job-completed-with-errors"), QStringLiteral("エラーで終わりました")},
        {QStringLiteral("document-format-error"), QStringLiteral("文書の形式の誤りです")},
        {QStringLiteral("job-queued"), QStringLiteral("順番を待っています")},
        {QStringLiteral("job-incoming"), QStringLiteral("受け付け中です")},
        {QStringLiteral("job-printing"), QStringLiteral("印刷中です")},
    };
    QStringList words;
    if (!job.message.isEmpty()) words << job.message;
    for (const QString& reason : job.reasons) {
        if (reason == QStringLiteral("none") ||
            reason == QStringLiteral("job-completed-successfully") ||
            reason == QStringLiteral("processing-to-stop-point"))
            continue;
        QString word = reason;
        for (const auto& [keyword, text] : kWords) {
            // There is no break, so the last matching keyword would win; each keyword is listed
            // once, so at most one matches.
            if (keyword == reason) word = text;
        }
        if (!words.contains(word)) words << word;
    }
    // The words are joined with the ideographic comma.
    if (!words.isEmpty()) return words.join(QStringLiteral("、"));
    // With no message and no reason to tell, the state alone is described. Completed, and any
    // state not listed, gives an empty text.
    switch (job.state) {
        case JobStateCode::Pending:
            return QStringLiteral("順番を待っています");
        case JobStateCode::Held:
            return QStringLiteral("ジョブが保留されています");
        case JobStateCode::Processing:
            return QStringLiteral("処理中です");
        case JobStateCode::Stopped:
            return QStringLiteral("ジョブが停止しています");
        case JobStateCode::Canceled:
            return QStringLiteral("ジョブが取り消されました");
        case JobStateCode::Aborted:
            return QStringLiteral("印刷システムがジョブを中止しました");
        default:
            return {};
    }
}

}  // namespace cups
}  // namespace ui
