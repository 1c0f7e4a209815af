#pragma once

#include <QImage>
#include <QStringList>
#include <QWidget>

#include "base/AppSettings.h"
#include "results/LeavesRenderer.h"
#include "sheet/SheetModel.h"
#include "ui/Dialogs.h"
#include "ui/gui/Screen.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace results {

// What the leave analysis window works on.
struct LeavesWindowContext {
    ui::Dialogs* dialogs = nullptr;
    // The current sheet, the sheet window's model.
    const sheet::SheetModel* sheet = nullptr;
    // The data directory (where the file dialog starts), the results data
    // files (never read as sheets) and the mark codes of the old sheet layout.
    const base::AppSettings* settings = nullptr;
};

// The screen "ピン残り分析": the leaves recorded in the pin boxes of the
// current sheet, or of sheet files the bowler picks, with their conversion,
// the first-ball average and the strike rate by hit position. Above the page
// two buttons choose what is analysed; the page itself (LeavesPage) is the
// window's picture, printed on one page by the print command and taken by
// the clipboard and the bitmap save.
class LeavesWindow : public QWidget, public ui::Screen {
    Q_OBJECT
  public:
    explicit LeavesWindow(LeavesWindowContext context, QWidget* parent = nullptr);

    base::ScreenKind screenKind() const override { return base::ScreenKind::Leaves; }
    ui::ScreenPlacement placement() const override;
    QImage picture() const override { return picture_; }
    bool canPrint() const override { return true; }
    // Asks for the printer in the print dialog, then prints the page.
    void print(QPrinter& printer) override;
    // Prints the page on `printer` as the print dialog left it (the page and
    // the resolution set for this job); whatever kept it from printing (the
    // file not saved, the print system refusing or failing the job, the job
    // still queued) is told, naming the printer or the file and the reason.
    ui::PrintOutcome printPage(QPrinter& printer);

    // Analyses games 1 to the current game of the current sheet.
    void analyseCurrentSheet();
    // Asks for sheet files and analyses those that can be read; the ones
    // that cannot are told in one message. False when the dialog was
    // cancelled or no file could be read (the page stays as it was).
    bool pickFiles();
    bool analyseFiles(const QStringList& paths);

    const LeavesPage& page() const { return page_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void showAnalysis(const LeaveAnalysis& analysis, const QString& source);
    void drawPicture();

    LeavesWindowContext context_;
    LeavesPage page_;
    QImage picture_;
    QPushButton* currentSheet_ = nullptr;
    QPushButton* files_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* sheetLabel_ = nullptr;
};

}  // namespace results
