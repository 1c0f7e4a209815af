#include "ui/gui/PrintSystem.h"

#include <dlfcn.h>

#include <QPrinter>

#include "ui/Dialogs.h"
#include "ui/PrintResolution.h"

namespace ui {

namespace {

// The status of the print system's last request in this thread, from the
// CUPS library the printer support has loaded (none: no CUPS, no status).
// IPP status codes from 0x0400 on are errors.
constexpr int kFirstIppError = 0x0400;

struct CupsStatus {
    int code = 0;
    QString text;
};

CupsStatus lastCupsStatus() {
    using LastError = int (*)();
    using LastErrorString = const char* (*)();
    CupsStatus status;
    // The library as the printer support loaded it (its symbols are not
    // global); not loaded: no job went to CUPS.
    void* cups = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!cups) return status;
    auto* code = reinterpret_cast<LastError>(dlsym(cups, "cupsLastError"));
    auto* text = reinterpret_cast<LastErrorString>(dlsym(cups, "cupsLastErrorString"));
    if (code) {
        status.code = code();
        if (text) {
            if (const char* s = text()) status.text = QString::fromLocal8Bit(s);
        }
    }
    dlclose(cups);
    return status;
}

}  // namespace

std::unique_ptr<QPrinter> newApplicationPrinter() {
    return std::make_unique<QPrinter>(QPrinter::HighResolution);
}

void preparePrinter(QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat) printer.setResolution(kPdfDotsPerInch);
}

QString printSystemRefusal(const QPrinter& printer) {
    if (printer.outputFormat() != QPrinter::NativeFormat || !printer.outputFileName().isEmpty())
        return {};
    // The job is handed to the print system when the document ends; the
    // printer support does not report what the system answered.
    const CupsStatus status = lastCupsStatus();
    if (status.code >= kFirstIppError)
        return status.text.isEmpty()
                   ? QStringLiteral("IPP 0x%1").arg(status.code, 4, 16, QChar(u'0'))
                   : status.text;
    if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
        return QStringLiteral("印刷システムがジョブを中止しました。");
    return {};
}

QString printTargetName(const QPrinter& printer) {
    return printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
}

QString refusedJobMessage(const QString& target, const QString& reason) {
    QString text =
        QStringLiteral("印刷ジョブがプリンター「%1」に受け付けられませんでした。").arg(target);
    if (!reason.isEmpty()) text += QStringLiteral("\r\n") + reason;
    return text;
}

bool confirmJobTaken(const QPrinter& printer, Dialogs* dialogs) {
    const QString refusal = printSystemRefusal(printer);
    if (refusal.isEmpty()) return true;
    if (dialogs) {
        dialogs->message(refusedJobMessage(printTargetName(printer), refusal), applicationTitle(),
                         Buttons::Ok, Icon::Critical, Answer::Ok);
    }
    return false;
}

}  // namespace ui
