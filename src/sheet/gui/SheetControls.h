#pragma once

#include <QObject>
#include <QRect>
#include <array>
#include <vector>

#include "sheet/SheetDisplay.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace sheet {

class ClickLabel;
class DropCell;
class MarkButton;

// The controls of the score sheet "Lanetally", laid out in twips: the header,
// the history and entry rows and the entry palette. Index 0 of each row pair
// is the entry row, the second half the history row.
class SheetControls {
  public:
    explicit SheetControls(QWidget* sheet);

    // Shows every caption of the display.
    void show(const SheetDisplay& display);
    // Every mark button back to its resting colours.
    void resetMarkButtons();
    // Places pin box b along the top of the entry row's frames.
    void placePinBox(QWidget* box, int b) const;
    // A rectangle in twips as pixels of the sheet.
    QRect twips(int left, int top, int width, int height) const;

    std::array<QLabel*, 2> game{};
    std::array<DropCell*, 2 * kOpenFrames> first{};
    std::array<DropCell*, 2 * kOpenFrames> second{};
    std::array<DropCell*, 2 * kTenthCells> tenth{};
    std::array<DropCell*, 2 * kHitCells> hit{};
    std::array<QLabel*, kFrames> frameScore{};
    std::array<QLabel*, kFrames> historyFrameScore{};
    QLabel* total = nullptr;
    QLabel* historyTotal = nullptr;
    ClickLabel* year = nullptr;
    ClickLabel* month = nullptr;
    ClickLabel* day = nullptr;
    ClickLabel* yearUnit = nullptr;   // 年
    ClickLabel* monthUnit = nullptr;  // 月
    ClickLabel* dayUnit = nullptr;    // 日
    ClickLabel* center = nullptr;
    QLineEdit* remarks = nullptr;
    std::vector<MarkButton*> markButtons;
    QPushButton* memo = nullptr;

  private:
    void buildHeader();
    void buildRows();
    void buildRow(int row, int top);
    void buildPalette();
    QLabel* text(const QString& caption, int left, int top, int width, int height,
                 const char* objectName = nullptr);

    QWidget* sheet_;
};

}  // namespace sheet
