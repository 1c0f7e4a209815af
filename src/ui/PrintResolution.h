#pragma once

namespace ui {

// The resolution of every PDF file the application prints, from the command
// line and through the print dialog's print to a file, so that both give the
// same page.
inline constexpr int kPdfDotsPerInch = 600;

// Widths on paper (lines, dots, small offsets) are designed in dots of a page
// of this resolution and drawn at that physical width on every device: five
// dots are 5/600 inch on a 600 dpi file and ten dots on a 1,200 dpi printer.
inline constexpr int kDesignDotsPerInch = 600;

// `dots` designed dots in the dots of a device of `deviceDotsPerInch`.
constexpr double designDots(double dots, double deviceDotsPerInch) {
    return dots * deviceDotsPerInch / kDesignDotsPerInch;
}

}  // namespace ui
