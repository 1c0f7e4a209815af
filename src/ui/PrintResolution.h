#pragma once

namespace ui {

// The resolution of every PDF file the application prints, from the command
// line and through the print dialog's print to a file, so that both give the
// same page.
inline constexpr int kPdfDotsPerInch = 600;

}  // namespace ui
