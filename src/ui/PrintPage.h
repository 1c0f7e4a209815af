#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <memory>

class QPdfWriter;

namespace ui {

// The page of every print job, from the window to a printer or a file and
// from the command line: upright, A4 unless the bowler chose another size, and
// margins of kPageMarginMillimetres on every side, or the device's own where
// they are larger. `minimumMargins` are the device's, in millimetres.
inline constexpr double kPageMarginMillimetres = 10;
QPageLayout jobPageLayout(const QPageSize& size = QPageSize(QPageSize::A4),
                          const QMarginsF& minimumMargins = {});

// A PDF document made in memory at kPdfDotsPerInch on the page `layout`: its
// painter draws on writer(); take() ends it and gives its bytes, which the
// caller saves whole (base::safefile::replaceFile), so that a file that cannot
// be written never holds a part of a document.
class PdfDocument {
  public:
    explicit PdfDocument(const QPageLayout& layout);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    QPdfWriter& writer() { return *writer_; }
    // The document as drawn; the writer is gone afterwards.
    QByteArray take();

  private:
    QByteArray bytes_;
    QBuffer buffer_;
    std::unique_ptr<QPdfWriter> writer_;
};

// Why a printed document cannot be saved under `path`, in plain words ("no
// file name", "no such folder", "is a folder", "not a regular file"); empty
// when the save can be tried. Asked before anything is drawn.
QString documentFileRefusal(const QString& path);

}  // namespace ui
