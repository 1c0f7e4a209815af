/*
 * Builds the page layout of a print job, makes PDF documents in memory and tells whether a
 * document file can be saved under a path. A PdfDocument writes through a QBuffer into its own
 * byte array. take() must come last, since it destroys the writer.
 */
#include "ui/PrintPage.h"

#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <algorithm>

#include "ui/PrintResolution.h"

namespace ui {

QPageLayout jobPageLayout(const QPageSize& size, const QMarginsF& minimumMargins) {
    // Each side is the larger of kPageMarginMillimetres and the device's minimum: a device minimum
    // of 4 mm gives 10 mm, and one of 12.7 mm keeps 12.7 mm.
    const auto side = [](double minimum) { return std::max(kPageMarginMillimetres, minimum); };
    const QMarginsF margins(side(minimumMargins.left()), side(minimumMargins.top()),
                            side(minimumMargins.right()), side(minimumMargins.bottom()));
    // An invalid size falls back to A4, and the device minimums go into the layout as its limits.
    return QPageLayout(size.isValid() ? size : QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       margins, QPageLayout::Millimeter, minimumMargins);
}

// buffer_ is declared after bytes_, so the buffer is built over an array that already exists.
PdfDocument::PdfDocument(const QPageLayout& layout) : buffer_(&bytes_) {
    buffer_.open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(&buffer_);
    writer_->setResolution(kPdfDotsPerInch);
    writer_->setPageLayout(layout);
    writer_->setCreator(QStringLiteral("Lanetally Manager"));
}

PdfDocument::~PdfDocument() = default;

QByteArray PdfDocument::take() {
    // The writer is destroyed before the buffer closes, so whatever it writes as it goes lands in
    // bytes_.
    writer_.reset();
    buffer_.close();
    return bytes_;
}

QString documentFileRefusal(const QString& path) {
    // The checks run in this order, so the reason given is the first one found.
    if (path.isEmpty()) return QStringLiteral("no file name");
    const QFileInfo target(path);
    if (!target.absoluteDir().exists()) return QStringLiteral("no such folder");
    if (target.isDir()) return QStringLiteral("is a folder");
    if (target.exists() && !target.isFile()) return QStringLiteral("not a regular file");
    return {};
}

}  // namespace ui
