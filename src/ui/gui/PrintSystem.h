#pragma once

#include <QString>
#include <memory>

class QPrinter;

// What the application asks of the platform's print system around a job.
namespace ui {

// The application's printer: pages are drawn in the printer's own dots (a
// printer in the screen's resolution would draw 1/96-inch lines and dots).
std::unique_ptr<QPrinter> newApplicationPrinter();

// Readies the printer chosen in the print dialog for a job: a print to a PDF
// file is made at kPdfDotsPerInch, as the command line makes its files; a
// printer keeps its own resolution.
void preparePrinter(QPrinter& printer);

// After the document has ended: why the print system refused or lost the job
// (the system's own words, or a plain reason); empty when it took the job or
// when the job went to a file.
QString printSystemRefusal(const QPrinter& printer);

// The name a message gives the printer: the file printed to, or the printer.
QString printTargetName(const QPrinter& printer);

// The message of a job the print system refused or lost, naming the printer.
QString refusedJobMessage(const QString& target, const QString& reason);

class Dialogs;
// After the document has ended: whether the print system took the job (or
// the job went to a file). A job it refused or lost is told through
// `dialogs` (when given), naming the printer, and gives false.
bool confirmJobTaken(const QPrinter& printer, Dialogs* dialogs);

}  // namespace ui
